"""The installed launcher's one instance and its device manager over the
launcher's life: a flood of connections to its single-instance socket, its
end on SIGTERM, SIGINT and SIGHUP, the device manager that a killed
launcher leaves behind, a start beside a launcher that does not answer, and
a start while one is ending."""

import os
import resource
import signal
import socket
import subprocess
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
SIM_OPTIONS = "--no-zeroconf --robot '%s,type=usb,name=Blue Rovix'" % BLUE
# More connections than the launcher has descriptors.
FLOOD = 1100
LAUNCHER_FILES = 1024


def parent_of(pid):
    with open("/proc/%d/stat" % pid) as f:
        return int(f.read().rsplit(")", 1)[1].split()[1])


def alive(pid):
    return os.path.exists("/proc/%d" % pid) and not Session.is_zombie(pid)


def closed_by_other_end(sock):
    try:
        return sock.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b""
    except BlockingIOError:
        return False
    except OSError:
        return True


class LauncherInstanceTest(unittest.TestCase):
    def setUp(self):
        self.session = Session(SIM_OPTIONS)
        self.addCleanup(self.session.close)
        self.settings = os.path.join(self.session.config, "RovixSuite", "Tovra.conf")

    def own_device_managers(self, launcher):
        s = self.session
        return [pid for pid in s.pids_of(s.device_manager()) if parent_of(pid) == launcher.pid]

    def test_flood_of_connections_keeps_one_instance(self):
        s = self.session
        # The launcher gets the usual 1,024 descriptors, whatever this
        # process has.
        saved = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (LAUNCHER_FILES, saved[1]))
        try:
            launcher = s.start_connected()
        finally:
            resource.setrlimit(resource.RLIMIT_NOFILE, saved)
        path = os.path.join(s.runtime, "rovix-launcher")
        self.assertTrue(os.path.exists(path))
        descriptors = len(os.listdir("/proc/%d/fd" % launcher.pid))

        flood = []
        try:
            for _ in range(FLOOD):
                peer = socket.socket(socket.AF_UNIX)
                peer.setblocking(False)
                flood.append(peer)
                # The queue may be full for a moment while the launcher
                # works through it.
                wait_for(lambda: self.try_connect(peer, path), "a place in the queue")
            wait_for(lambda: sum(closed_by_other_end(p) for p in flood) >= FLOOD - 16 or
                     not os.path.exists(path), "the flood to be dealt with")
            self.assertTrue(os.path.exists(path), "the single-instance socket went away")
        finally:
            for peer in flood:
                peer.close()
        wait_for(lambda: len(os.listdir("/proc/%d/fd" % launcher.pid)) <= descriptors + 4,
                 "the launcher's descriptors back to what they were")

        # A second start still hands over to the first and raises it.
        window_id = int(s.window()["winId"])
        s.second_start_raises(window_id)
        self.assertIsNone(launcher.poll())

    @staticmethod
    def try_connect(peer, path):
        try:
            peer.connect(path)
            return True
        except BlockingIOError:
            return False
        except (ConnectionRefusedError, FileNotFoundError):
            # Nobody listens any more: the flood is over.
            return True

    def test_signals_end_the_launcher_like_a_window_close(self):
        s = self.session
        for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=number.name):
                if os.path.exists(self.settings):
                    os.remove(self.settings)
                launcher = s.start_connected()
                manager = wait_for(lambda: self.own_device_managers(launcher), "its device manager")
                launcher.send_signal(number)
                wait_for(lambda: launcher.poll() is not None, "the launcher to end")
                log = s.log_of(launcher)
                self.assertEqual(launcher.returncode, 0, log)
                self.assertIn("shutdown requested by", log)
                self.assertIn("rovix-device-manager stopped with exit code 0", log)
                self.assertFalse(alive(manager[0]))
                self.assertEqual(s.pids_of(s.device_manager()), [])
                with open(self.settings) as f:
                    self.assertIn("allowRemoteConnections=true", f.read())

    def test_device_manager_left_by_a_killed_launcher_is_replaced(self):
        s = self.session
        killed = s.start_connected()
        left = wait_for(lambda: self.own_device_managers(killed), "its device manager")[0]
        killed.kill()
        killed.wait()
        self.assertTrue(alive(left), "the device manager went with the launcher")

        launcher = s.start_connected()
        wait_for(lambda: not alive(left), "the device manager left behind to end")
        own = wait_for(lambda: self.own_device_managers(launcher), "a device manager of its own")
        self.assertEqual(s.pids_of(s.device_manager()), own)
        self.assertIn("left behind", s.log_of(launcher))

        # The new one is the launcher's own: a close stops it.
        s.close_politely(int(s.window()["winId"]))
        wait_for(lambda: launcher.poll() is not None, "the launcher to end")
        self.assertEqual(s.pids_of(s.device_manager()), [])

    def test_launcher_that_does_not_answer_keeps_its_device_manager(self):
        s = self.session
        first = s.start_connected()
        manager = wait_for(lambda: self.own_device_managers(first), "its device manager")[0]
        # Busy: it holds its place and takes no message.
        first.send_signal(signal.SIGSTOP)
        try:
            code, output = s.run_launcher()
        finally:
            first.send_signal(signal.SIGCONT)
        self.assertEqual(code, 1, output)
        self.assertIn("does not answer", output)
        self.assertNotIn("left behind", output)
        self.assertTrue(alive(manager), "the busy launcher's device manager was ended")
        self.assertEqual(s.pids_of(s.device_manager()), [manager])
        # Once it answers again, a start hands over to it.
        s.second_start_raises(int(s.window()["winId"]))
        self.assertIsNone(first.poll())

    def test_start_right_after_a_close_runs(self):
        s = self.session
        first = s.start_connected()
        old_manager = wait_for(lambda: self.own_device_managers(first), "its device manager")[0]
        window_id = int(s.window()["winId"])
        s.close_politely(window_id)
        # Its window gone, the first launcher is ending: it quits a second
        # later.
        wait_for(lambda: window_id not in s.windows_of(first.pid), "the first window to close")
        # Without the probe, which would take the first one's socket.
        second = s.start_launcher(probe=False)
        wait_for(lambda: first.poll() is not None, "the first launcher to end")
        self.assertEqual(first.returncode, 0, s.log_of(first))
        wait_for(lambda: second.poll() is not None or s.windows_of(second.pid), "the second window")
        self.assertIsNone(second.poll(), s.log_of(second))
        own = wait_for(lambda: self.own_device_managers(second), "a device manager of its own")
        self.assertFalse(alive(old_manager))
        self.assertEqual(s.pids_of(s.device_manager()), own)
        self.assertNotIn("Already launched", s.log_of(second))
        self.assertNotIn("left behind", s.log_of(second))

    def test_device_manager_started_otherwise_is_never_touched(self):
        s = self.session
        env = s.environment(False)
        other = subprocess.Popen([s.device_manager()], env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (other.kill(), other.wait()))
        wait_for(lambda: b"listening on" in other.stdout.readline(), "the device manager started by hand")

        # Its own device manager finds the port taken and ends; the
        # launcher uses the one that runs.
        launcher = s.start_connected()
        wait_for(lambda: "rovix-device-manager already launched" in s.log_of(launcher),
                 "its own device manager to give way")
        launcher.kill()
        launcher.wait()

        # Neither a killed launcher's restart nor a close ends it.
        launcher = s.start_connected()
        s.close_politely(int(s.window()["winId"]))
        wait_for(lambda: launcher.poll() is not None, "the launcher to end")
        self.assertNotIn("left behind", s.log_of(launcher))
        self.assertIsNone(other.poll(), "the device manager started by hand was ended")


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
