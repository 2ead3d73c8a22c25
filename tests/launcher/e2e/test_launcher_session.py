"""The window tests' own set-up, without a launcher: where no private
namespaces can be made, a test says in its log that it shares this
machine's port 8596 and X socket folder."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
NOTE = "run without network and mount namespaces of their own"


def isolate_with(unshare):
    """Runs launcher_session.isolate() with a search path that holds only
    this `unshare` script (none for None); what it printed."""
    with tempfile.TemporaryDirectory() as programs:
        if unshare is not None:
            path = os.path.join(programs, "unshare")
            with open(path, "w") as script:
                script.write(unshare)
            os.chmod(path, 0o755)
        env = {k: v for k, v in os.environ.items() if k != "ROVIX_E2E_ISOLATED"}
        env.update(PATH=programs, PYTHONPATH=HERE)
        # Whether port 8596 is free decides what follows the note, not the note.
        return subprocess.run([sys.executable, "-c", "import launcher_session; launcher_session.isolate()"],
                              env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              timeout=60).stderr


class WithoutNamespaces(unittest.TestCase):

    def test_says_so_and_why(self):
        cases = [
            ("no unshare", None, "unshare is not installed"),
            ("user namespaces off",
             "#!/bin/sh\necho 'unshare: write failed /proc/self/uid_map: Operation not permitted' >&2\nexit 1\n",
             "unshare -rnm: unshare: write failed /proc/self/uid_map: Operation not permitted"),
            ("unshare failing without a word", "#!/bin/sh\nexit 3\n", "unshare -rnm: exit status 3"),
        ]
        for name, unshare, reason in cases:
            with self.subTest(name):
                output = isolate_with(unshare)
                notes = [line for line in output.splitlines() if NOTE in line]
                self.assertEqual(len(notes), 1, output)
                for part in ("(%s)" % reason, "port 8596", "/tmp/.X11-unix"):
                    self.assertIn(part, notes[0])


if __name__ == "__main__":
    unittest.main()
