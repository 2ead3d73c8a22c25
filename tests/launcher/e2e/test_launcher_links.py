"""The installed launcher's help button without the desktop's opener: the
browser the user names opens the help page; with nothing on the computer
to open it, a message box tells the user."""

import os
import unittest

import launcher_session
from launcher_session import Session, wait_for

from Xlib import X, Xatom

# Writes its arguments, one a line, to the report once it ran.
RECORDER = """#!/bin/sh
printf '%s\\n' "$@" > "$ROVIX_OPENER_REPORT.partial"
/bin/mv "$ROVIX_OPENER_REPORT.partial" "$ROVIX_OPENER_REPORT"
"""


class LauncherLinksTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf")
        s = self.session
        self.addCleanup(s.close)
        # A search path of programs of the test's own, and no opener the
        # user's session names.
        self.path = os.path.join(s.work, "path")
        os.makedirs(self.path)
        self.report = os.path.join(s.work, "opened")
        environment = s.environment

        def without_openers(probe):
            env = {k: v for k, v in environment(probe).items() if k not in ("BROWSER", "DEFAULT_BROWSER")}
            return dict(env, PATH=self.path, ROVIX_OPENER_REPORT=self.report)
        s.environment = without_openers

    def click_help(self):
        s = self.session
        launcher = s.start_launcher(variables={"BROWSER": "help-reader --page %s"})
        s.wait_for_window(launcher)
        s.click(wait_for(lambda: s.find("helpButton"), "the help button")[0])
        return launcher

    def window_names(self, pid):
        names = []
        for window_id in self.session.windows_of(pid):
            window = self.session.x.create_resource_object("window", window_id)
            name = window.get_full_property(self.session.x.intern_atom("_NET_WM_NAME"), X.AnyPropertyType) \
                or window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
            value = name.value if name else b""
            names.append(value.decode(errors="replace") if isinstance(value, bytes) else value)
        return names

    def test_the_browser_the_user_names_opens_the_help_page(self):
        with open(os.path.join(self.path, "help-reader"), "w") as f:
            f.write(RECORDER)
        os.chmod(os.path.join(self.path, "help-reader"), 0o755)
        self.click_help()
        wait_for(lambda: os.path.exists(self.report), "the browser to run")
        with open(self.report) as f:
            arguments = f.read().splitlines()
        self.assertEqual(arguments[0], "--page")
        self.assertRegex(arguments[1], r"^file:///.*/share/doc/rovix-suite/en/index\.html$")

    def test_nothing_to_open_the_help_page_is_told(self):
        launcher = self.click_help()
        wait_for(lambda: "Link not opened" in self.window_names(launcher.pid), "the message box")
        if os.environ.get("ROVIX_E2E_KEEP"):
            self.session.screenshot(os.path.join(self.session.work, "link-not-opened.png"))


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
