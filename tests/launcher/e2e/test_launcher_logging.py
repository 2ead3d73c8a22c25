"""The installed launcher as scripts/run starts it: its terminal, which also
shows what its device manager writes, holds no debug line unless
QT_LOGGING_RULES asks for one; information lines stay."""

import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
# Every line starts with its level and category.
PATTERN = "%{type} %{category}: %{message}"


class TerminalSession(Session):
    """A session whose launchers run with the given logging rules (none:
    what a user's terminal gets)."""

    def __init__(self, sim_options, rules):
        self.rules = rules
        super().__init__(sim_options)

    def environment(self, probe):
        env = super().environment(probe)
        env.pop("QT_LOGGING_RULES", None)
        if self.rules:
            env["QT_LOGGING_RULES"] = self.rules
        env["QT_MESSAGE_PATTERN"] = PATTERN
        return env


class LauncherLoggingTest(unittest.TestCase):
    def run_until_connected(self, rules):
        """The launcher's output from its start until it has reached its
        device manager and listed its robot, and then closed."""
        s = TerminalSession("--no-zeroconf --robot '%s,type=usb,name=Blue Rovix'" % BLUE, rules)
        self.addCleanup(s.close)
        launcher = s.start_connected()
        s.close_politely(int(s.window()["winId"]))
        wait_for(lambda: launcher.poll() is not None, "the launcher to end")
        return s.log_of(launcher).splitlines()

    def test_no_debug_lines_unless_asked_for(self):
        lines = self.run_until_connected(None)
        log = "\n".join(lines)
        self.assertEqual([line for line in lines if line.startswith("debug ")], [], log)
        # The supervisor's and the device manager's information lines stay.
        self.assertIn("info default: rovix-device-manager started", log)
        self.assertTrue([line for line in lines if line.startswith("info rovix.tools.device-manager-sim: ")], log)

    def test_debug_lines_when_asked_for(self):
        lines = self.run_until_connected("rovix.*.debug=true")
        log = "\n".join(lines)
        for category in ("rovix.dmclient.connection", "rovix.tools.device-manager-sim", "rovix.launcher.utils"):
            self.assertTrue([line for line in lines if line.startswith("debug %s: " % category)], category + "\n" + log)


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
