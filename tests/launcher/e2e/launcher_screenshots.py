"""Takes the launcher's screenshots for docs/images from the install tree of
a build: the home screen and the robot selection screen with two robots, at
the default window size and maximised. Not a test; run by hand:

  ROVIX_BUILD_DIR=build ROVIX_LAUNCHER_PROBE_LIB=build/tests/launcher/e2e/librovix-launcher-probe.so \\
    /usr/bin/python3 tests/launcher/e2e/launcher_screenshots.py docs/images
"""

import os
import subprocess
import sys
import time

import launcher_session
from launcher_session import Session, wait_for


def shoot(s, folder, name):
    # Scroll bars show for a moment after a view changes, then fade.
    time.sleep(1.5)
    window_id = int(s.window()["winId"])
    path = os.path.join(folder, name)
    s.screenshot(path, window_id)
    print("wrote", path)


def main(folder):
    folder = os.path.abspath(folder)
    s = Session("--no-zeroconf --robot '{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Blue Rovix' "
                "--robot '{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21},type=simulated,name=Simulated Rovix'")
    try:
        s.wait_for_window(s.start_launcher())
        wait_for(lambda: "Local connection" in s.find("footer", ["text"])[0]["props"]["text"], "the connection")
        env = dict(os.environ, DISPLAY=s.display_name)
        for suffix in ("", "-maximised"):
            if suffix:
                window_id = str(int(s.window()["winId"]))
                subprocess.run(["xdotool", "windowmove", window_id, "0", "0", "windowsize", window_id,
                                str(launcher_session.SCREEN[0]), str(launcher_session.SCREEN[1])],
                               check=True, env=env)
                wait_for(lambda: s.window()["w"] == launcher_session.SCREEN[0], "the maximised window")
            wait_for(lambda: s.find("appIcon_pivraClassic"), "the home screen")
            shoot(s, folder, "launcher-home%s.png" % suffix)
            s.click(s.find("appIcon_pivraClassic")[0])
            wait_for(lambda: s.settled("selectionView"), "the selection screen")
            cards = wait_for(lambda: len(s.find("robotName")) == 2 and s.find("robotName", ["text"]), "robots")
            s.click([c for c in cards if c["props"]["text"] == "Blue Rovix"][0])
            wait_for(lambda: s.find("launchButton", ["opacity"])[0]["props"]["opacity"] == 1.0, "selection")
            # Away from the cards, so that none shows its hover colour.
            subprocess.run(["xdotool", "mousemove", "--sync", "5", "5"], check=True, env=env)
            shoot(s, folder, "launcher-selection%s.png" % suffix)
            s.click(s.find("closeButton")[0])
            wait_for(lambda: not s.find("selectionView"), "the home screen again")
    finally:
        s.close()


if __name__ == "__main__":
    launcher_session.isolate_network()
    main(sys.argv[1] if len(sys.argv) > 1 else "docs/images")
