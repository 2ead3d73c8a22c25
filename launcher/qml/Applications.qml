import QtQuick 2.15

// The programming environments the launcher offers, and how each one is
// started for a chosen robot. Every launch function returns true when the
// environment was started.
Item {
    id: applications

    // Where this installation keeps its help pages (set by the program; empty
    // in tests). "%1" in a help address stands for the interface language.
    property string helpBase: typeof helpBaseUrl !== "undefined" ? helpBaseUrl : ""

    property ListModel model: ListModel {
        id: table
    }

    readonly property var launch_functions: ({
        "pivraClassic": launch_pivraClassic,
        "pivra3": launch_pivra3,
        "scratch": launch_scratch,
        "blockly": launch_blockly,
        "studio": launch_studio,
        "thonny": launch_thonny
    })

    function launch_function(app) {
        console.log(app.appId);
        return launch_functions[app.appId];
    }

    function helpPage(folder) {
        return helpBase.length ? helpBase + "/" + folder + ".%1.html" : "";
    }

    // Values put into a web application's address are percent-encoded, so a
    // password or address holding "&", "#" or "=" cannot change the address.
    function encoded(value) {
        return encodeURIComponent(String(value));
    }

    function webAppUrl(name, pattern, values) {
        var base = Utils.webapp_base_url(name).toString();
        if (!base.length)
            return "";
        var url = pattern.arg(base);
        for (var i = 0; i < values.length; ++i)
            url = url.arg(encoded(values[i]));
        return url;
    }

    function openWebApp(url) {
        return url.length ? Utils.openUrl(url) : false;
    }

    function launch_blockly(robot) {
        var languages = ["de", "en", "es", "fr", "it", "pl", "zh-cn"];
        var language = Utils.uiLanguage;
        if (languages.indexOf(language) < 0)
            language = "en";
        return openWebApp(webAppUrl("blockly", "%1/rovix_blockly.%2.html#device=%3&ws=%4&pass=%5",
                                    [language, robot.id, robot.websocketEndpoint(), "%1".arg(robot.password())]));
    }

    function launch_scratch(robot) {
        return openWebApp(webAppUrl("scratch", "%1/index.html?device=%2&ws=%3&pass=%4",
                                    [robot.id, robot.websocketEndpoint(), "%1".arg(robot.password())]));
    }

    function launch_pivra3(robot) {
        return openWebApp(webAppUrl("pivra3",
                                    "%1/index.html?robot=rovix-rdm&role=teacher&uilanguage=%2#uuid=%3&w=%4&pass=%5",
                                    [Utils.uiLanguage, robot.id, robot.websocketEndpoint(), "%1".arg(robot.password())]));
    }

    // The editor and the text IDE get the robot's id, address and password
    // (which the utilities object hands over through the environment).
    function launchConnected(bundle, programName, robot) {
        if (Utils.platformIsOsX())
            return Utils.launchOsXBundle(bundle, {
                "uuid": robot.id,
                "endpoint": robot.tcpEndpoint(),
                "password": "%1".arg(robot.password())
            });
        var program = Utils.search_program(programName);
        if (!program.length)
            return false;
        return Utils.launch_process(program, ["--uuid", "%1".arg(robot.id), "--endpoint", "%1".arg(robot.tcpEndpoint()),
                                              "--password", "%1".arg(robot.password())]);
    }

    function launch_pivraClassic(robot) {
        return launchConnected("RovixPivraClassic", "rovixpivraclassic", robot);
    }

    function launch_studio(robot) {
        return launchConnected("VelkorStudio", "velkorstudio", robot);
    }

    // Thonny gets no connection data: it finds the robots by itself.
    function launch_thonny(robot) {
        if (Utils.platformIsOsX())
            return Utils.launchOsXBundle("Thonny", {});
        var program = Utils.search_program("thonny");
        return program.length ? Utils.launch_process(program) : false;
    }

    // A catalogue without the install-page entry leaves the identifier
    // itself, which is no address.
    function installUrlOfThonny() {
        var id = Utils.platformIsOsX() ? "url-install-thonny-mac" : Utils.platformIsLinux() ? "url-install-thonny-linux" : "";
        if (!id.length)
            return "";
        var url = Utils.platformIsOsX() ? qsTr("url-install-thonny-mac") : qsTr("url-install-thonny-linux");
        return url === id ? "" : url;
    }

    function record(appId, name, folder, icon, groups, watch, nonRovix, ios, android) {
        var base = "qrc:/apps/" + folder + "/";
        return {
            "appId": appId,
            "name": name,
            "animatedIcon": base + folder + "-animated-icon.webp",
            "icon": base + icon,
            "descriptionImage": base + "description.jpg",
            "descriptionTextFile": base + "desc.%1.html",
            "supportsGroups": groups,
            "supportsWatchMode": watch,
            "supportsNonRovixDevices": nonRovix,
            "helpUrl": helpPage(folder),
            "installUrl": appId === "thonny" ? installUrlOfThonny() : "",
            "isIosSupported": ios,
            "isAndroidSupported": android
        };
    }

    Component.onCompleted: {
        var records = [
            record("pivraClassic", "Pivra", "pivra", "launcher-icon-pivra.svg", false, false, false, false, false),
            record("pivra3", "Pivra 3", "pivra3", "pivra_img.png", false, false, false, true, true),
            record("scratch", "Scratch", "scratch", "launcher-icon-scratch.svg", false, false, false, true, true),
            record("blockly", "Blockly", "blockly", "blockly-icon.svg", false, false, false, false, false),
            record("studio", "Velkor Studio", "studio", "launcher-icon-studio.svg", true, true, true, false, false),
            record("thonny", "Thonny Python", "thonny", "launcher-icon-thonny-python.svg", true, false, true, false, false)
        ];
        for (var i = 0; i < records.length; ++i) {
            var r = records[i];
            if (Utils.platformIsIos() && !r.isIosSupported)
                continue;
            if (Utils.platformIsAndroid() && !r.isAndroidSupported)
                continue;
            table.append(r);
        }
    }
}
