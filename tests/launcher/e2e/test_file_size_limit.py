"""The installed launcher and editor started on a fresh home under a small
file-size limit (`ulimit -f`), then without one: both starts run, and no
file is left cut. A file that a write stopped at the limit is exactly as
long as the limit; Qt's caches and settings would be read as whole at the
next start."""

import os
import unittest

import launcher_session
from launcher_session import Session, start_logged, wait_for

# One block of `ulimit -f`.
ONE_BLOCK = 1024
# The editor writes only its settings, about 200 bytes on closing: one block
# holds them, this does not.
BELOW_THE_EDITOR_SETTINGS = 128


def files_reaching(folder, limit):
    """The files under that folder that reach the limit: cut by it."""
    found = []
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            if os.path.isfile(path) and not os.path.islink(path) and os.path.getsize(path) >= limit:
                found.append("%s (%d bytes)" % (path, os.path.getsize(path)))
    return found


class FileSizeLimitTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf")
        self.addCleanup(self.session.close)

    def close_and_wait(self, process, window_id, log):
        s = self.session
        s.close_politely(window_id)
        wait_for(lambda: process.poll() is not None, "the program to end")
        self.assertEqual(process.returncode, 0, log())

    def test_launcher_under_one_block_then_without_a_limit(self):
        s = self.session
        for limit in (ONE_BLOCK, None):
            launcher = s.start_launcher(file_size_limit=limit)
            s.wait_for_window(launcher)
            self.close_and_wait(launcher, int(s.window()["winId"]), lambda: s.log_of(launcher))
            if limit:
                self.assertEqual(files_reaching(s.home, limit), [])

    def test_editor_under_a_limit_below_its_settings_then_without_a_limit(self):
        s = self.session
        settings = os.path.join(s.config, "Velkor community", "Rovix Pivra.conf")
        for run, limit in enumerate((BELOW_THE_EDITOR_SETTINGS, None)):
            log_path = os.path.join(s.work, "editor-%d.log" % run)
            with open(log_path, "wb") as log_file:
                editor = start_logged([s.editor()], s.environment(False), log_file, limit)

            def log():
                with open(log_path, "rb") as f:
                    return f.read().decode(errors="replace")

            def window():
                if editor.poll() is not None:
                    raise AssertionError("the editor ended with %d:\n%s" % (editor.returncode, log()))
                return s.windows_of(editor.pid)
            window_id = wait_for(window, "the editor's window")[0]
            # Closing writes the window's place into the settings.
            self.close_and_wait(editor, window_id, log)
            if editor.copier:
                editor.copier.wait(timeout=launcher_session.TIMEOUT)
            if limit:
                self.assertEqual(files_reaching(s.home, limit), [])
                self.assertFalse(os.path.exists(settings), "settings left where none could be written")
                self.assertIn("File too large", log())
        with open(settings) as f:
            self.assertRegex(f.read(), r"\ngeometry=@ByteArray\(.*\)\n")


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
