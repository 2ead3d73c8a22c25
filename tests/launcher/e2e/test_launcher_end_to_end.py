"""A user's way through the installed launcher: home screen, "Pivra", a
robot, and the editor connected to it; robot names shown as typed; a launch
that fails tells the user."""

import os
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
MARKUP = "{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21}"
MARKUP_NAME = "<b>x</b>"
PASSWORD = "K7Q2ZP"


def proc_file(pid, name):
    with open("/proc/%d/%s" % (pid, name), "rb") as f:
        return f.read().split(b"\0")


class LauncherEndToEndTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf --password %s --robot '%s,type=usb,name=Blue Rovix' "
                               "--robot '%s,type=simulated,name=%s'" % (PASSWORD, BLUE, MARKUP, MARKUP_NAME))
        self.addCleanup(self.session.close)

    def names(self):
        return {i["props"]["text"]: i for i in self.session.find("robotName", ["text", "contentWidth"])}

    def open_environment(self, app_id):
        s = self.session
        s.click(wait_for(lambda: s.find("appIcon_" + app_id), "the icon of " + app_id)[0])
        wait_for(lambda: s.settled("selectionView"), "the selection screen in place")
        return wait_for(lambda: len(self.names()) == 2 and self.names(), "both robots in the grid")

    def launch_button(self):
        return self.session.find("launchButton", ["opacity"])[0]

    def test_pivra_with_a_robot(self):
        s = self.session
        launcher = s.start_launcher()
        s.wait_for_window(launcher)
        cards = self.open_environment("pivraClassic")

        # Its help page is one of the install tree's own (in English).
        help_page = s.find("selectionView", ["helpPage"])[0]["props"]["helpPage"]
        page = os.path.join(s.root, "share", "doc", "rovix-suite", "en", "pivra.en.html")
        self.assertEqual(help_page, "file://" + page)
        self.assertTrue(os.path.isfile(page))

        # A robot's name is shown as it is, never read as markup: all eight
        # characters are drawn, not one bold "x".
        markup = cards[MARKUP_NAME]
        one_letter = 12
        self.assertGreater(markup["props"]["contentWidth"], 4 * one_letter)

        # Choose the robot on its USB cable, then "Program with Pivra".
        self.assertLess(self.launch_button()["props"]["opacity"], 1.0)
        s.click(cards["Blue Rovix"])
        wait_for(lambda: self.launch_button()["props"]["opacity"] == 1.0, "the launch button to be usable")
        s.click(self.launch_button())

        # Right after exec, /proc already names the new program while its
        # command line and environment are still empty: wait for them.
        def editor_started():
            pids = s.pids_of(s.editor())
            return pids if pids and all(proc_file(pid, "cmdline")[0] for pid in pids) else None
        editor = wait_for(editor_started, "the editor to run")
        self.assertEqual(len(editor), 1)
        arguments = proc_file(editor[0], "cmdline")
        self.assertIn(BLUE.encode(), arguments)
        self.assertIn(b"tcp://127.0.0.1:8596", arguments)
        self.assertNotIn(b"--password", arguments)
        self.assertFalse([a for a in arguments if PASSWORD.encode() in a], arguments)
        self.assertIn(b"ROVIX_DM_PASSWORD=" + PASSWORD.encode(), proc_file(editor[0], "environ"))

        # Connected: the editor holds the robot (its log says it is ready,
        # after the device manager granted it the lock).
        def editor_ready():
            log = s.log_of(launcher)
            return any(BLUE in line and "status" in line and "Ready" in line
                       for line in log.splitlines() if line.startswith("rovix.editor.program"))
        wait_for(editor_ready, "the editor connected to the robot")
        self.assertIn("sent LockNode", s.log_of(launcher))
        self.assertEqual(s.find("launchError"), [])

    def test_failed_launch_is_shown(self):
        s = self.session
        # A text IDE that is there but cannot be started.
        studio = os.path.join(s.root, "bin", "velkorstudio")
        with open(studio, "w") as f:
            f.write("#!/nonexistent/interpreter\n")
        os.chmod(studio, 0o755)

        launcher = s.start_launcher()
        s.wait_for_window(launcher)
        cards = self.open_environment("studio")
        s.click(cards["Blue Rovix"])
        wait_for(lambda: self.launch_button()["props"]["opacity"] == 1.0, "the launch button to be usable")
        self.assertEqual(s.find("launchError"), [])
        s.click(self.launch_button())

        shown = wait_for(lambda: s.find("launchError", ["text"]), "the launch error")
        self.assertIn("Velkor Studio could not be started", shown[0]["props"]["text"])
        self.assertIn("could not launch", s.log_of(launcher))


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
