#!/usr/bin/env python3
"""Plays a round in a real window under Xvfb with real clicks, as a person would: looks at
the screen, clicks the pair whose overlap mark shows (pop's halves turn black, neon's turn into
white discs), and checks that the score was kept.

usage: play_in_window.py BUILD_DIR [Main_pop|Main_neon]
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    """An Xvfb of our own and its display. Xvfb picks a free display itself, so two tests (or two
    machines' worth of tests sharing one kernel) never end up on one server."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "700x1000x24",
                             "-nolisten", "tcp"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def grab(env):
    """The screen as (width, height, rgb bytes)."""
    ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, check=True,
                         capture_output=True).stdout
    # The header is four fields, each ended by one whitespace byte; the pixels follow.
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
        at += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, ppm[at:at + width * height * 3]


def window_box(env):
    """The game window's (x, y, width, height) on the screen."""
    out = subprocess.run(["xdotool", "search", "--sync", "--name", "Crosstap", "getwindowgeometry",
                          "--shell"], env=env, check=True, capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


# What an overlapping pair looks like in each scene: a test of one pixel, and how many sampled
# pixels make a mark rather than a glint.
MARKS = {
    "Main_pop": (lambda r, g, b: r < 24 and g < 24 and b < 24, 40),
    "Main_neon": (lambda r, g, b: r > 235 and g > 235 and b > 235, 300),
}


def mark_blob(width, pixels, box, mark, step=3):
    """The centre of the pixels of the overlap mark inside the window, or None."""
    left, top, box_width, box_height = box
    matches, least = mark
    points = []
    for y in range(top, top + box_height, step):
        row = y * width * 3
        for x in range(left, left + box_width, step):
            i = row + x * 3
            if matches(pixels[i], pixels[i + 1], pixels[i + 2]):
                points.append((x, y))
    if len(points) < least:
        return None
    xs = sorted(p[0] for p in points)
    ys = sorted(p[1] for p in points)
    return xs[len(xs) // 2], ys[len(ys) // 2]


def main():
    build = sys.argv[1]
    scene = sys.argv[2] if len(sys.argv) > 2 else "Main_pop"
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"missing {tool}", file=sys.stderr)
            return 1
    # The save's folder goes with all it holds however the play ends, even if Xvfb never starts.
    with tempfile.TemporaryDirectory(prefix="crosstap-window-") as data:
        return play(build, scene, data)


def play(build, scene, data):
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, ALSOFT_LOGLEVEL="0")
    game = None
    try:
        game = subprocess.Popen([os.path.join(build, "crosstap"), "--scene", scene, "--seed", "4",
                                 "--data-dir", data], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        time.sleep(1.5)
        if game.poll() is not None:
            print("the game did not start:", game.stderr.read().decode(), file=sys.stderr)
            return 1
        box = window_box(env)
        hits = 0
        deadline = time.time() + 40
        # A loaded machine can be slow enough between the look and the click for a pair to have
        # parted, so there are a few more chances than the three points asked for.
        while time.time() < deadline and hits < 6:
            width, _, pixels = grab(env)
            blob = mark_blob(width, pixels, box, MARKS[scene])
            if blob is None:
                continue
            subprocess.run(["xdotool", "mousemove", str(blob[0]), str(blob[1]), "click", "1"], env=env,
                           check=True)
            hits += 1
            time.sleep(0.7)
        print(f"clicked {hits} overlapping pairs")
        # Hands off: the next pair runs out, the round ends and the score is saved.
        save = os.path.join(data, "save.db")
        score = None
        for _ in range(60):
            time.sleep(0.5)
            if os.path.exists(save):
                with sqlite3.connect(save) as db:
                    row = db.execute("SELECT value FROM prefs WHERE key = 'Score'").fetchone()
                if row is not None:
                    score = row[0]
                    break
        if game.poll() is not None:
            print("the game quit:", game.stderr.read().decode(), file=sys.stderr)
            return 1
        print(f"window at {box}, stored score {score}")
        if hits == 0 or score is None or score < 1:
            print("FAILED: no click scored", file=sys.stderr)
            return 1
        return 0
    finally:
        if game is not None:
            game.terminate()
            game.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
