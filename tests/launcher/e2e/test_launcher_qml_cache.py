"""The installed launcher leaves nothing behind that could crash a later
start, whatever stopped its writes: a home on a small file system that
fills while the launcher starts, then copied to a roomy disk and started
twice more; starts under a file-size limit whatever the user's QML cache
switches say. No start ends by a signal, and no QML disk cache is made. The
programs the launcher starts get the user's switches as they were."""

import os
import shutil
import signal
import subprocess
import unittest

import launcher_session
from launcher_session import Session, skip_or_fail_in_ci, wait_for

# The small file system that holds the home, and what is left free on it
# before the first start, in KiB: where the disk fills decides which file is
# cut, so several amounts are tried.
SMALL_DISK_KIB = 8 * 1024
FREE_KIB = (8, 40, 120, 160)
# One block of `ulimit -f`.
ONE_BLOCK = 1024
SWITCHES = ("QML_DISABLE_DISK_CACHE", "QML_FORCE_DISK_CACHE")


def environ_of(pid):
    with open("/proc/%d/environ" % pid, "rb") as f:
        entries = [entry.decode(errors="replace") for entry in f.read().split(b"\0") if entry]
    return dict(entry.split("=", 1) for entry in entries)


class LauncherQmlCacheTest(unittest.TestCase):
    def setUp(self):
        self.session = Session("--no-zeroconf")
        self.addCleanup(self.session.close)

    def run_once(self, what, file_size_limit=None, variables=None):
        """One start of the launcher, its window shown, then closed as a user
        closes it: it must end by itself with status 0."""
        s = self.session
        launcher = s.start_launcher(file_size_limit=file_size_limit, variables=variables)
        try:
            s.wait_for_window(launcher)
        except AssertionError as failure:
            raise AssertionError("%s: %s" % (what, failure))
        s.close_politely(int(s.window()["winId"]))
        wait_for(lambda: launcher.poll() is not None, "the launcher to end")
        ending = ("signal %s" % signal.Signals(-launcher.returncode).name if launcher.returncode < 0
                  else "status %d" % launcher.returncode)
        self.assertEqual(launcher.returncode, 0, "%s: the launcher ended by %s:\n%s"
                         % (what, ending, s.log_of(launcher)))
        return launcher

    def assert_no_qml_cache(self, what):
        cache = os.path.join(self.session.home, ".cache", "Rovix Suite", "qmlcache")
        self.assertFalse(os.path.exists(cache) and os.listdir(cache), "%s: a QML disk cache in %s" % (what, cache))

    def use_home(self, home):
        s = self.session
        s.home = home
        s.config = os.path.join(home, ".config")
        os.makedirs(s.config, exist_ok=True)

    def test_a_home_on_a_full_disk_then_on_a_roomy_one(self):
        if os.environ.get("ROVIX_E2E_ISOLATED") != "1":
            skip_or_fail_in_ci(self, "a small file system for the home needs a mount namespace of its own")
        s = self.session
        for free in FREE_KIB:
            with self.subTest(free_kib=free):
                small = os.path.join(s.work, "small-%d" % free)
                os.makedirs(small)
                subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dk,mode=0700" % SMALL_DISK_KIB, "tmpfs",
                                small], check=True)
                try:
                    self.use_home(os.path.join(small, "home"))
                    room = os.statvfs(small)
                    filler = room.f_bavail * room.f_frsize - free * 1024
                    with open(os.path.join(small, "filler"), "wb") as f:
                        os.posix_fallocate(f.fileno(), 0, filler)
                    self.run_once("%d KiB free, first start" % free)
                    self.assert_no_qml_cache("%d KiB free" % free)
                    roomy = os.path.join(s.work, "roomy-%d" % free)
                    shutil.copytree(small, roomy, symlinks=True, ignore=shutil.ignore_patterns("filler"))
                finally:
                    subprocess.run(["umount", "--lazy", small], check=True)
                self.use_home(os.path.join(roomy, "home"))
                for start in (1, 2):
                    self.run_once("%d KiB free, then start %d on a roomy disk" % (free, start))

    def test_a_limit_whatever_the_switches_say(self):
        s = self.session
        for variables in ({"QML_DISABLE_DISK_CACHE": ""}, {"QML_FORCE_DISK_CACHE": "1"},
                          {"QML_DISABLE_DISK_CACHE": "0", "QML_FORCE_DISK_CACHE": "true"}):
            with self.subTest(variables=variables):
                self.use_home(os.path.join(s.work, "home-%d" % len(s.launchers)))
                for limit in (ONE_BLOCK, None):
                    what = "%s, %s" % (variables, "under a limit" if limit else "then without a limit")
                    self.run_once(what, file_size_limit=limit, variables=variables)
                    self.assert_no_qml_cache(what)

    def test_started_programs_get_the_switches_as_the_user_had_them(self):
        s = self.session
        for variables in ({}, {"QML_DISABLE_DISK_CACHE": ""}, {"QML_FORCE_DISK_CACHE": "1"}):
            with self.subTest(variables=variables):
                launcher = s.start_launcher(variables=variables)
                s.wait_for_window(launcher)
                # Its device manager, started again once the window is up.
                first = wait_for(lambda: s.pids_of(s.device_manager()), "the device manager")[0]
                os.kill(first, signal.SIGKILL)
                again = wait_for(lambda: [p for p in s.pids_of(s.device_manager()) if p != first],
                                 "the device manager started again")[0]
                found = environ_of(again)
                self.assertEqual({name: found[name] for name in SWITCHES if name in found}, variables)
                s.close_politely(int(s.window()["winId"]))
                wait_for(lambda: launcher.poll() is not None, "the launcher to end")
                wait_for(lambda: not s.pids_of(s.device_manager()), "its device manager to end")


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
