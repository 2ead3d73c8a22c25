import QtQuick 2.15
import "SelectionRules.js" as Rules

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

    function webAppBase(name) {
        return Utils.webapp_base_url(name).toString();
    }

    function openWebApp(url) {
        return Utils.openUrl(url);
    }

    function launch_blockly(robot) {
        var base = webAppBase("blockly");
        if (!base.length)
            return false;
        return openWebApp(Rules.blocklyUrl(base, Utils.uiLanguage, robot.id, robot.websocketEndpoint(), robot.password()));
    }

    function launch_scratch(robot) {
        var base = webAppBase("scratch");
        if (!base.length)
            return false;
        return openWebApp(Rules.scratchUrl(base, robot.id, robot.websocketEndpoint(), robot.password()));
    }

    function launch_pivra3(robot) {
        var base = webAppBase("pivra3");
        if (!base.length)
            return false;
        return openWebApp(Rules.pivra3Url(base, Utils.uiLanguage, robot.id, robot.websocketEndpoint(), robot.password()));
    }

    // The editor and the text IDE get the robot's id, address and password
    // (which the utilities object hands over through the environment).
    function launchConnected(bundle, programName, robot) {
        if (Utils.platformIsOsX())
            return Utils.launchOsXBundle(bundle, {
                "uuid": robot.id,
                "endpoint": robot.tcpEndpoint(),
                "password": robot.password()
            });
        var program = Utils.search_program(programName);
        if (!program.length)
            return false;
        return Utils.launch_process(program, ["--uuid", String(robot.id), "--endpoint", String(robot.tcpEndpoint()),
                                              "--password", robot.password()]);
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

    // The catalogues name the install page of Thonny, as a page of the
    // suite's help (a relative address) or a full address. A catalogue
    // without the entry leaves the identifier itself, which is no address.
    function installUrlOfThonny() {
        var id = Utils.platformIsOsX() ? "url-install-thonny-mac" : Utils.platformIsLinux() ? "url-install-thonny-linux" : "";
        if (!id.length)
            return "";
        var url = Utils.platformIsOsX() ? qsTr("url-install-thonny-mac") : qsTr("url-install-thonny-linux");
        if (!url.length || url === id)
            return "";
        if (/^[a-z][a-z0-9+.-]*:/i.test(url))
            return url;
        return helpBase.length ? helpBase + "/" + url : "";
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
