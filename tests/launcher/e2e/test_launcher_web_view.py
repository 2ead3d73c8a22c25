"""The installed launcher starts without its web engine and loads it when a
web application first opens: the web view then works as before."""

import os
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
TITLE = "Web application page"
ENGINE = "libQt5WebEngineCore"


def maps_of(pid):
    with open("/proc/%d/maps" % pid) as f:
        return f.read()


class LauncherWebViewTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf --robot '%s,type=usb,name=Blue Rovix'" % BLUE)
        self.addCleanup(self.session.close)
        # A stand-in for the Scratch web application, where the launcher
        # looks for it.
        folder = os.path.join(self.session.root, "Resources", "scratch")
        os.makedirs(folder)
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write("<html><head><title>%s</title></head><body>page</body></html>" % TITLE)

    def web_view_window(self):
        s = self.session
        main = int(s.window()["winId"])
        for child in s.x.screen().root.query_tree().children:
            try:
                if child.id != main and child.get_attributes().map_state == 2 and child.get_wm_name() == TITLE:
                    return child
            except Exception:
                # A window that went away meanwhile.
                pass
        return None

    def test_engine_loaded_when_a_web_view_opens(self):
        s = self.session
        launcher = s.start_launcher()
        s.wait_for_window(launcher)
        self.assertFalse(ENGINE in maps_of(launcher.pid), "the web engine was loaded at start")

        s.click(wait_for(lambda: s.find("appIcon_scratch"), "the Scratch icon")[0])
        wait_for(lambda: s.settled("selectionView"), "the selection screen in place")
        s.click(wait_for(lambda: s.find("robotName"), "the robot")[0])
        button = lambda: s.find("launchButton", ["opacity"])[0]
        wait_for(lambda: button()["props"]["opacity"] == 1.0, "the launch button to be usable")
        s.click(button())

        # The page loads in the web view and gives the window its title.
        wait_for(self.web_view_window, "the web view showing the page")
        self.assertTrue(ENGINE in maps_of(launcher.pid), "no web engine in the web view")
        log = s.log_of(launcher)
        self.assertNotIn("initialized from a plugin", log)
        self.assertNotIn("could not launch", log)
        self.assertIsNone(launcher.poll(), log)


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
