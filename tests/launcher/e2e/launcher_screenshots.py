"""Takes the launcher's screenshots for docs/images from the install tree of
a build: the home screen and the robot selection screen with two robots, at
the default window size and maximised, and the wireless pairing wizard in
its simple and advanced layouts. Not a test; run by hand:

  ROVIX_BUILD_DIR=build ROVIX_LAUNCHER_PROBE_LIB=build/tests/launcher/e2e/librovix-launcher-probe.so \\
    /usr/bin/python3 tests/launcher/e2e/launcher_screenshots.py docs/images [LANGUAGE]

LANGUAGE (for example "de") shows the launcher in that language and adds it
to the names of the pictures.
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


def main(folder, language):
    folder = os.path.abspath(folder)
    locale = "%s.UTF-8" % {"de": "de_DE", "fr": "fr_FR", "it": "it_IT"}.get(language, language) if language else "C.UTF-8"
    tag = "-" + language if language else ""
    s = Session("--no-zeroconf --robot '{6d1e3a52-7c1b-4f5e-9a3d-2b8c4e5f6a70},type=usb,name=Blue Rovix,fw=13' "
                "--robot '{0c9f4b2e-5d3a-4e8b-8f1c-7a6b5c4d3e21},type=simulated,name=Simulated Rovix' "
                "--dongle '{11111111-2222-3333-4444-555555555555},network=0x0A2B,channel=1'", language=locale)
    try:
        s.wait_for_window(s.start_launcher())
        # The robots, once on the selection screen, tell that the device
        # manager is reached.
        wait_for(lambda: s.find("appIcon_pivraClassic"), "the home screen")
        env = dict(os.environ, DISPLAY=s.display_name)
        for suffix in ("", "-maximised"):
            if suffix:
                window_id = str(int(s.window()["winId"]))
                subprocess.run(["xdotool", "windowmove", window_id, "0", "0", "windowsize", window_id,
                                str(launcher_session.SCREEN[0]), str(launcher_session.SCREEN[1])],
                               check=True, env=env)
                wait_for(lambda: s.window()["w"] == launcher_session.SCREEN[0], "the maximised window")
            wait_for(lambda: s.find("appIcon_pivraClassic"), "the home screen")
            shoot(s, folder, "launcher-home%s%s.png" % (tag, suffix))
            s.click(s.find("appIcon_pivraClassic")[0])
            wait_for(lambda: s.settled("selectionView"), "the selection screen")
            cards = wait_for(lambda: len(s.find("robotName")) == 2 and s.find("robotName", ["text"]), "robots")
            s.click([c for c in cards if c["props"]["text"] == "Blue Rovix"][0])
            wait_for(lambda: s.find("launchButton", ["opacity"])[0]["props"]["opacity"] == 1.0, "selection")
            # Away from the cards, so that none shows its hover colour.
            subprocess.run(["xdotool", "mousemove", "--sync", "5", "5"], check=True, env=env)
            shoot(s, folder, "launcher-selection%s%s.png" % (tag, suffix))
            s.click(s.find("closeButton")[0])
            wait_for(lambda: not s.find("selectionView"), "the home screen again")

        # The pairing wizard, after its question is answered.
        s.click(s.find("menuButton")[0])
        # The panel slides in: clicked once it stands still.
        entry = wait_for(lambda: s.find("entry_rovix2-pairing"), "the tools panel")[0]
        while True:
            time.sleep(0.3)
            moved, entry = entry, s.find("entry_rovix2-pairing")[0]
            if moved["x"] == entry["x"]:
                break
        s.click(entry)
        for _ in range(100):
            if s.find("wirelessConfigurator"):
                break
            subprocess.run(["xdotool", "key", "Return"], env=env)
            time.sleep(0.2)
        wait_for(lambda: s.find("wirelessConfigurator"), "the pairing wizard")
        subprocess.run(["xdotool", "mousemove", "--sync", "5", "5"], check=True, env=env)
        shoot(s, folder, "launcher-pairing%s.png" % tag)
        s.click(s.find("modeButton")[0])
        wait_for(lambda: s.find("advancedLayout"), "the advanced layout")
        subprocess.run(["xdotool", "mousemove", "--sync", "5", "5"], check=True, env=env)
        shoot(s, folder, "launcher-pairing-advanced%s.png" % tag)
    finally:
        s.close()


if __name__ == "__main__":
    launcher_session.isolate()
    main(sys.argv[1] if len(sys.argv) > 1 else "docs/images", sys.argv[2] if len(sys.argv) > 2 else "")
