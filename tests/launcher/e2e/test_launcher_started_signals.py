"""What the installed launcher starts (its device manager, an environment,
the desktop's opener for a help page) begins with the system's default
signal dispositions and no signal blocked, whatever the launcher inherited
or its libraries chose (Qt's network module ignores SIGPIPE on its first
write to the device manager)."""

import os
import shutil
import signal
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
PROBE = os.environ["ROVIX_SIGNAL_PROBE"]
DEFAULTS = ["SigBlk:\t0000000000000000", "SigIgn:\t0000000000000000"]


def like_a_loaded_library():
    """The launcher begins with a signal ignored and one blocked, as a
    program that its parent's libraries set so would."""
    signal.signal(signal.SIGUSR2, signal.SIG_IGN)
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGUSR1})


class LauncherStartedSignalsTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf --robot '%s,type=usb,name=Blue Rovix'" % BLUE)
        s = self.session
        self.addCleanup(s.close)
        self.reports = os.path.join(s.work, "signals")
        os.makedirs(self.reports)
        # The probe stands in front of the device manager, is the text IDE
        # and the desktop's opener.
        self.device_manager = s.device_manager() + ".real"
        shutil.move(s.device_manager(), self.device_manager)
        os.symlink(PROBE, s.device_manager())
        os.symlink(PROBE, os.path.join(s.root, "bin", "velkorstudio"))
        path = os.path.join(s.work, "path")
        os.makedirs(path)
        os.symlink(PROBE, os.path.join(path, "xdg-open"))
        environment = s.environment
        s.environment = lambda probe: dict(environment(probe), ROVIX_SIGNAL_PROBE_REPORT=self.reports,
                                           PATH=path + os.pathsep + os.environ["PATH"])

    def report(self, program):
        path = os.path.join(self.reports, program)
        wait_for(lambda: os.path.exists(path), program + " to run")
        with open(path) as f:
            return f.read().splitlines()

    def test_started_programs_begin_with_the_defaults(self):
        s = self.session
        launcher = s.start_launcher(preexec_fn=like_a_loaded_library)
        s.wait_for_window(launcher)
        wait_for(s.local_connection_shown, "the footer to show the local connection")
        self.assertEqual(self.report("rovix-device-manager"), DEFAULTS)

        s.click(wait_for(lambda: s.find("appIcon_studio"), "the icon of the text IDE")[0])
        wait_for(lambda: s.settled("selectionView"), "the selection screen in place")
        s.click(wait_for(lambda: s.find("helpButton"), "the help button")[0])
        self.assertEqual(self.report("xdg-open"), DEFAULTS)

        card = wait_for(lambda: [i for i in s.find("robotName", ["text"]) if i["props"]["text"] == "Blue Rovix"],
                        "the robot in the grid")[0]
        s.click(card)
        button = lambda: s.find("launchButton", ["opacity"])[0]
        wait_for(lambda: button()["props"]["opacity"] == 1.0, "the launch button to be usable")
        s.click(button())
        self.assertEqual(self.report("velkorstudio"), DEFAULTS)


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
