.pragma library
.import org.tovra 1.0 as Tovra

// The rules of the robot selection screen, kept apart from the views so that
// they read the same everywhere: which robot an application may use, what
// the launch button says, and the addresses that open a web application on
// a robot. `app` is a record of the application table; `robot` is a robot
// object (or anything with its status, type, isInGroup, name and endpoint).

// Languages that the Blockly pages exist in; others get the English page.
var blocklyLanguages = ["de", "en", "es", "fr", "it", "pl", "zh-cn"]

// Fills the markers %1 to %9 of a text in one pass, so that a value that
// itself holds a marker (a robot's name, a folder with "%20" in it) is left
// as it is.
function fill(text, values) {
    return text.replace(/%([1-9])/g, function(marker, number) {
        return number <= values.length ? String(values[number - 1]) : marker
    })
}

function isRovix(type) {
    return type === Tovra.RovixNode.Rovix2 || type === Tovra.RovixNode.Rovix2Wireless
            || type === Tovra.RovixNode.SimulatedRovix2
}

// Whether the robot's card can be chosen for the application.
function isSelectable(app, robot) {
    return (robot.status === Tovra.RovixNode.Available || !!app.supportsWatchMode)
            && (!robot.isInGroup || !!app.supportsGroups)
            && (!!app.supportsNonRovixDevices || isRovix(robot.type))
}

// Whether the launch button may start the application with the robot.
function isSelectedDeviceReady(app, robot) {
    if (!robot)
        return false
    if (app.supportsWatchMode && robot.status === Tovra.RovixNode.Busy)
        return true
    return robot.status === Tovra.RovixNode.Available || robot.status === Tovra.RovixNode.Ready
}

function launchButtonText(app, robot, installed) {
    if (!installed)
        return fill(qsTranslate("RovixSelectionView", "Install %1"), [app.name])
    if (app.supportsWatchMode && robot && robot.status === Tovra.RovixNode.Busy)
        return fill(qsTranslate("RovixSelectionView", "Watch with %1"), [app.name])
    return fill(qsTranslate("RovixSelectionView", "Program with %1"), [app.name])
}

// After a launch the selection is cleared when the robot is now taken by
// the application (it was not merely available, nor watched) and it could
// be chosen at all.
function clearsSelectionAfterLaunch(app, robot) {
    return (robot.status !== Tovra.RovixNode.Available && !app.supportsWatchMode)
            && (!robot.isInGroup || !!app.supportsGroups)
            && (isRovix(robot.type) || !!app.supportsNonRovixDevices)
}

// The card's tooltip: where the robot is, and why it cannot be chosen.
// Robot names come from any device manager: views show this as plain text.
function deviceTooltip(app, robot) {
    var endpoint = robot.endpoint
    var text
    if (endpoint && endpoint.isLocalhostPeer) {
        text = fill(qsTranslate("RovixSelectionDeviceDelegate", "%1 on this computer"), [robot.name])
    } else {
        var host = endpoint ? String(endpoint.hostName) : ""
        if (host.endsWith(".local"))
            host = host.slice(0, -".local".length)
        text = fill(qsTranslate("RovixSelectionDeviceDelegate", "%1 on %2"), [robot.name, host])
    }
    if (isSelectable(app, robot))
        return text
    if (robot.isInGroup && !app.supportsGroups)
        return text + "\n" + qsTranslate("RovixSelectionDeviceDelegate",
                                         "This device cannot be selected because it is in a group")
    if (!isRovix(robot.type) && !app.supportsNonRovixDevices)
        return text + "\n" + fill(qsTranslate("RovixSelectionDeviceDelegate",
                                              "This device is not compatible with %1"), [app.name])
    return text + "\n" + qsTranslate("RovixSelectionDeviceDelegate",
                                     "This device cannot be selected because it is already being used")
}

// The WebSocket address and the password go into the addresses
// percent-encoded, so that a "&", "#" or "=" in them cannot end their field
// or add another one.
function encoded(value) {
    return encodeURIComponent(String(value))
}

function blocklyUrl(base, language, robotId, websocket, password) {
    var page = blocklyLanguages.indexOf(language) >= 0 ? language : "en"
    return fill("%1/rovix_blockly.%2.html#device=%3&ws=%4&pass=%5",
                [base, page, robotId, encoded(websocket), encoded(password)])
}

function scratchUrl(base, robotId, websocket, password) {
    return fill("%1/index.html?device=%2&ws=%3&pass=%4", [base, robotId, encoded(websocket), encoded(password)])
}

function pivra3Url(base, language, robotId, websocket, password) {
    return fill("%1/index.html?robot=rovix-rdm&role=teacher&uilanguage=%2#uuid=%3&w=%4&pass=%5",
                [base, language, robotId, encoded(websocket), encoded(password)])
}
