"""The installed launcher as a user meets it: its window, its device
manager with the simulator's robots, a second start, and a polite close."""

import os
import time
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
SIM = "{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21}"


class LauncherWindowTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf --robot '%s,type=usb,name=Blue Rovix' "
                               "--robot '%s,type=simulated,name=Sim'" % (BLUE, SIM))
        self.addCleanup(self.session.close)

    def test_start_second_start_and_polite_close(self):
        s = self.session
        launcher = s.start_launcher()
        s.wait_for_window(launcher)
        window = s.window()
        window_id = int(window["winId"])

        # A window that fits the screen, at least as large as the minimum.
        self.assertGreaterEqual(window["w"], 1024)
        self.assertGreaterEqual(window["h"], 640)
        self.assertLessEqual(window["w"], launcher_session.SCREEN[0])
        self.assertLessEqual(window["h"], launcher_session.SCREEN[1])

        # It starts the device manager (remote connections allowed by
        # default) and reaches it on loopback.
        manager = wait_for(lambda: s.pids_of(s.device_manager()), "the device manager")
        self.assertEqual(len(manager), 1)
        with open("/proc/%d/cmdline" % manager[0], "rb") as f:
            self.assertIn(b"--allow-remote-connections", f.read().split(b"\0"))
        wait_for(s.local_connection_shown, "the footer to show the local connection")

        # The simulator's robots reach the grid of a selection screen.
        s.click(s.find("appIcon_pivraClassic")[0])
        wait_for(lambda: s.settled("selectionView"), "the selection screen in place")
        names = lambda: sorted(i["props"]["text"] for i in s.find("robotName", ["text"]))
        wait_for(lambda: names() == ["Blue Rovix", "Sim"], "both robots in the grid")

        # A second launcher hands over to the first: it ends with
        # code 0, and the first window comes to the front.
        s.second_start_raises(window_id)
        self.assertIsNone(launcher.poll())
        self.assertEqual(len(s.pids_of(s.device_manager())), 1, "the second start ran a device manager")

        # Closing the window as a window manager would: the device manager
        # is asked to shut down and ends normally, the settings are
        # written, and the launcher ends about one second later.
        settings = os.path.join(s.config, "RovixSuite", "Tovra.conf")
        self.assertFalse(os.path.exists(settings))
        closed = time.monotonic()
        s.close_politely(window_id)
        wait_for(lambda: launcher.poll() is not None, "the launcher to end")
        ended = time.monotonic() - closed
        log = s.log_of(launcher)
        self.assertEqual(launcher.returncode, 0, log)
        self.assertGreaterEqual(ended, 0.95, log)
        self.assertLess(ended, 10.0, log)
        self.assertIn("shutdown requested by", log)
        self.assertIn("rovix-device-manager stopped with exit code 0", log)
        self.assertEqual(s.pids_of(s.device_manager()), [])
        with open(settings) as f:
            text = f.read()
        self.assertIn("allowRemoteConnections=true", text)
        self.assertIn("mainwindowuseLocalBrowser3=false", text)


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
