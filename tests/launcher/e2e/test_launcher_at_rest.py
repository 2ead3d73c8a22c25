"""The installed launcher at rest: on every screen, once nothing moves and
the mouse is outside the window, it draws no frame, uses next to no CPU and
its memory stays flat. An application icon that the mouse passed over plays
on while the home screen shows (also beside the tools panel): it keeps
playing, at a small cost.

What is measured is the launcher's own CPU time (from /proc) and the
frames its Qt Quick windows render (counted by the probe), not wall-clock
time, so a loaded machine does not change the verdict."""

import os
import subprocess
import time
import unittest

import launcher_session
from launcher_session import Session, wait_for

BLUE = "{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70}"
SIM = "{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21}"

# How long each screen is watched once it is still.
WATCH = 4.0
# At most 2% of one CPU while watched; a screen that keeps drawing takes
# ten times that and more.
MAX_CPU_SHARE = 0.02
# A frame or two may come from a late change (a robot's status); a screen
# that animates draws dozens a second.
MAX_FRAMES = 2
MAX_RSS_GROWTH_KIB = 2048
# One playing icon: at most 10% of one CPU (it drew every frame of the
# window at half a CPU); it shows at 20 frames a second, and even a loaded
# machine draws a few of them every second.
MAX_PLAYING_CPU_SHARE = 0.10
MIN_PLAYING_FRAMES = 10
WARM_UP_FRAMES = 60
# How long without a frame counts as still, and how long a screen may take
# to get there (its slide, a scroll bar fading out).
QUIET = 0.7
SETTLE_TIMEOUT = 15.0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS for %d" % pid)


class LauncherAtRestTest(unittest.TestCase):
    def setUp(self):
        # Only the USB robot has a firmware update (and so an update icon).
        self.session = Session("--no-zeroconf --robot '%s,type=usb,name=Blue Rovix' "
                               "--robot '%s,type=simulated,name=Sim,fw=15'" % (BLUE, SIM))
        self.addCleanup(self.session.close)

    def frames(self):
        return self.session.ask({"cmd": "frames"})["frames"]

    def mouse_outside(self):
        # The window is centred on the screen and smaller than it.
        subprocess.run(["xdotool", "mousemove", "--sync", str(launcher_session.SCREEN[0] - 1),
                        str(launcher_session.SCREEN[1] - 1)], check=True,
                       env=dict(os.environ, DISPLAY=self.session.display_name))

    def wait_until_still(self):
        """Waits until no frame came for QUIET seconds; a screen that never
        gets there is measured all the same."""
        deadline = time.monotonic() + SETTLE_TIMEOUT
        last, since = self.frames(), time.monotonic()
        while time.monotonic() - since < QUIET and time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.frames()
            if now != last:
                last, since = now, time.monotonic()

    def assert_at_rest(self, launcher, screen):
        self.mouse_outside()
        self.wait_until_still()
        share, frames, growth = self.watch(launcher)
        print("%s: %d frames, %.1f%% CPU, RSS %+d KiB in %.1f s" % (screen, frames, share * 100, growth, WATCH))
        self.assertLessEqual(frames, MAX_FRAMES, "%s keeps drawing" % screen)
        self.assertLessEqual(share, MAX_CPU_SHARE, "%s uses CPU at rest" % screen)
        self.assertLessEqual(growth, MAX_RSS_GROWTH_KIB, "%s grows at rest" % screen)

    def watch(self, launcher):
        """CPU share, frames and RSS growth of the launcher over WATCH."""
        pid = launcher.pid
        cpu, frames, rss, start = cpu_seconds(pid), self.frames(), rss_kib(pid), time.monotonic()
        time.sleep(WATCH)
        share = (cpu_seconds(pid) - cpu) / (time.monotonic() - start)
        return share, self.frames() - frames, rss_kib(pid) - rss

    def assert_playing_cheaply(self, launcher, screen):
        self.mouse_outside()
        # Two loops of the icon first: it has met every frame once.
        start = self.frames()
        wait_for(lambda: self.frames() - start >= WARM_UP_FRAMES, "%s: the icon playing" % screen)
        share, frames, growth = self.watch(launcher)
        print("%s: %d frames, %.1f%% CPU, RSS %+d KiB in %.1f s" % (screen, frames, share * 100, growth, WATCH))
        self.assertGreaterEqual(frames, MIN_PLAYING_FRAMES, "%s: the icon stopped playing" % screen)
        self.assertLessEqual(share, MAX_PLAYING_CPU_SHARE, "%s: the playing icon costs too much" % screen)
        self.assertLessEqual(growth, MAX_RSS_GROWTH_KIB, "%s grows while the icon plays" % screen)

    def test_every_screen_at_rest(self):
        s = self.session
        launcher = s.start_connected()
        self.assert_at_rest(launcher, "home")

        self.open_tools_panel()
        self.assert_at_rest(launcher, "tools panel")
        s.click(s.find("entry_rovix2-pairing")[0])
        wait_for(self.dialog_shown, "the pairing question")
        self.assert_at_rest(launcher, "pairing question")
        self.press("Return")
        wait_for(lambda: s.find("wirelessConfigurator"), "the pairing wizard")
        self.assert_at_rest(launcher, "pairing wizard")
        s.click(s.find("closeButton")[-1])
        wait_for(lambda: not s.find("wirelessConfigurator"), "the pairing wizard to close")

        # Choosing an environment: the mouse passes over its animated icon,
        # which from then on plays while the home screen shows.
        s.click(s.find("appIcon_pivraClassic")[0])
        wait_for(lambda: s.settled("selectionView"), "the selection screen in place")
        wait_for(lambda: len(s.find("robotName")) == 2, "both robots in the grid")
        self.assert_at_rest(launcher, "robot selection")

        # The firmware question of the USB robot (it has an update).
        s.click(wait_for(lambda: s.find("updateIconArea"), "the update icon")[0])
        wait_for(self.dialog_shown, "the firmware question")
        self.assert_at_rest(launcher, "firmware question")
        self.press("Escape")
        wait_for(lambda: not self.dialog_shown(), "the firmware question to close")

        # Home again: the icon plays on, also beside the tools panel.
        s.click(s.find("closeButton")[0])
        wait_for(lambda: not s.find("selectionView"), "the home screen again")
        self.assert_playing_cheaply(launcher, "home, an icon playing")
        self.open_tools_panel()
        self.assert_playing_cheaply(launcher, "tools panel, an icon playing")

        # A dialog over the whole window, the playing icon under it.
        s.click(s.find("entry_remote")[0])
        wait_for(lambda: s.find("remoteConnectionDialog"), "the remote connection dialog")
        self.assert_at_rest(launcher, "remote connection dialog")

        self.assertIsNone(launcher.poll(), s.log_of(launcher))

    def open_tools_panel(self):
        s = self.session
        s.click(s.find("menuButton")[0])
        # It slides in from the right until its right edge is the window's.
        window = s.window()
        wait_for(lambda: any(i["x"] + i["w"] == window["x"] + window["w"] for i in s.find("settingsMenu")),
                 "the tools panel in place")

    # -- dialogs of their own window --------------------------------------

    def dialog_shown(self):
        """A viewable top-level window other than the launcher's."""
        main = int(self.session.window()["winId"])
        for child in self.session.x.screen().root.query_tree().children:
            try:
                if child.id != main and child.get_attributes().map_state == 2 and \
                        child.get_geometry().width > 50:
                    return True
            except Exception:
                pass
        return False

    def press(self, key):
        subprocess.run(["xdotool", "key", key], check=True,
                       env=dict(os.environ, DISPLAY=self.session.display_name))


if __name__ == "__main__":
    launcher_session.isolate()
    unittest.main()
