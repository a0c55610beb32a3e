#!/usr/bin/env python3
"""Plays a round in a real window under Xvfb with real clicks, as a person would: looks at
the screen, clicks the pair whose overlap mark shows (pop's halves turn black, neon's turn into
white discs), and checks that the score was kept.

With `interstitial` it plays the fourth game instead and lets it end: "No thanks" on the continue
offer brings the advertisement card, which must be seen in the window, and a click on the card's
close button must end it before its own time, with pop's title next.

usage: play_in_window.py BUILD_DIR [Main_pop|Main_neon|interstitial]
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


def click(env, point):
    subprocess.run(["xdotool", "mousemove", str(round(point[0])), str(round(point[1])), "click",
                    "1"], env=env, check=True)


def canvas_point(box, x, y):
    """The screen pixel of a point of the interface's canvas, which is 720 units wide and centred,
    with y up, in a window that the game's screen fills."""
    left, top, box_width, box_height = box
    unit = box_width / 720
    return left + box_width / 2 + x * unit, top + box_height / 2 - y * unit


def share(width, pixels, box, matches, step=4):
    """The share of the window's sampled pixels that `matches`."""
    left, top, box_width, box_height = box
    hit = total = 0
    for y in range(top, top + box_height, step):
        row = y * width * 3
        for x in range(left, left + box_width, step):
            i = row + x * 3
            total += 1
            hit += matches(pixels[i], pixels[i + 1], pixels[i + 2])
    return hit / total


def near(colour, reach=8):
    return lambda r, g, b: max(abs(r - colour[0]), abs(g - colour[1]), abs(b - colour[2])) <= reach


def pixel(width, pixels, point):
    i = (round(point[1]) * width + round(point[0])) * 3
    return pixels[i], pixels[i + 1], pixels[i + 2]


# The placeholder card: its ground, the light of its close button's cross and the blue of its
# progress bar, which is 440 canvas units long at canvas height -170.
CARD_GROUND = near((0x15, 0x17, 0x1C))
CARD_LABEL = near((0xE9, 0xEC, 0xF2), 40)
CARD_BAR = near((0x4C, 0xC9, 0xF0), 40)
# Pop's paper and ink, and the coral of the offer's accept button.
POP_PAPER = near((0xF6, 0xF0, 0xE4))
POP_INK = near((0x3B, 0x34, 0x30), 30)
POP_CORAL = near((0xFF, 0x6B, 0x5B), 12)


def card_close(box):
    """The centre of the card's close button, 80 canvas units in from the top right corner."""
    canvas_height = 720 * box[3] / box[2]
    return canvas_point(box, 360 - 80, canvas_height / 2 - 80)


def card_seen(width, pixels, box):
    """Whether the window shows the card with its close button."""
    if share(width, pixels, box, CARD_GROUND) < 0.6:
        return False
    cx, cy = card_close(box)
    reach = box[2] / 720 * 30
    cross = [pixel(width, pixels, (cx + dx * reach / 3, cy + dy * reach / 3))
             for dx in range(-3, 4) for dy in range(-3, 4)]
    return sum(CARD_LABEL(*rgb) for rgb in cross) >= 3


def card_progress(width, pixels, box):
    """How far the card's progress bar has filled, from 0 to 1."""
    start = canvas_point(box, -220, -170)
    end = canvas_point(box, 220, -170)
    columns = range(round(start[0]), round(end[0]))
    return sum(CARD_BAR(*pixel(width, pixels, (x, start[1]))) for x in columns) / len(columns)


def pop_title_seen(width, pixels, box):
    """Whether the window shows pop's title: paper, no card, and the ink of the name at the top."""
    if share(width, pixels, box, POP_PAPER) < 0.5 or share(width, pixels, box, CARD_GROUND) > 0:
        return False
    canvas_height = 720 * box[3] / box[2]
    name = [canvas_point(box, x, canvas_height / 2 - 170 + dy)
            for x in range(-240, 241, 4) for dy in (-12, 0, 12)]
    return sum(POP_INK(*pixel(width, pixels, point)) for point in name) >= 20


def wait_for(env, box, seen, seconds):
    """Looks at the screen until `seen` holds; the screen then, or None."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        width, _, pixels = grab(env)
        if seen(width, pixels, box):
            return width, pixels
    return None


def end_in_interstitial(env, box):
    """Lets the fourth game run out, says no to the continue and closes the card that follows."""
    # The offer's accept button is a coral disc 250 canvas units across, wider than any half.
    offer = wait_for(env, box, lambda width, pixels, box: all(
        POP_CORAL(*pixel(width, pixels, canvas_point(box, x, y)))
        for x, y in ((-90, 0), (90, 0), (0, -90), (0, 90))), 60)
    if offer is None:
        print("FAILED: the continue offer never showed", file=sys.stderr)
        return 1
    click(env, canvas_point(box, 0, -330))  # "No thanks"
    # The card comes up as the title is asked for, over the offer's last frame.
    card = None
    deadline = time.time() + 6
    while card is None and time.time() < deadline:
        looked = time.time()
        width, _, pixels = grab(env)
        if card_seen(width, pixels, box):
            card = looked, card_progress(width, pixels, box)
    if card is None:
        print("FAILED: the card never showed in the window", file=sys.stderr)
        return 1
    looked, progress = card
    click(env, card_close(box))
    # Game time runs no faster than the wall clock, so the card cannot have ended by itself
    # before this; half a second is left for the picture looked at to have been a late one.
    own_end = looked + 3 * (1 - progress) - 0.5
    title = wait_for(env, box, pop_title_seen, 10)
    after = time.time()
    print(f"the card was {progress:.0%} through at the click; the title showed "
          f"{after - looked:.1f} s after the look, its own end was due {own_end - looked:.1f} s")
    if title is None:
        print("FAILED: pop's title did not follow the card", file=sys.stderr)
        return 1
    if after >= own_end:
        print("FAILED: the card did not close at the click", file=sys.stderr)
        return 1
    return 0


def play_round(env, box, scene, data):
    """Clicks the pairs that overlap, then lets the round end and reads the stored score."""
    hits = 0
    deadline = time.time() + 40
    # A loaded machine can be slow enough between the look and the click for a pair to have
    # parted, so there are a few more chances than the three points asked for.
    while time.time() < deadline and hits < 6:
        width, _, pixels = grab(env)
        blob = mark_blob(width, pixels, box, MARKS[scene])
        if blob is None:
            continue
        click(env, blob)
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
    print(f"window at {box}, stored score {score}")
    if hits == 0 or score is None or score < 1:
        print("FAILED: no click scored", file=sys.stderr)
        return 1
    return 0


def main():
    build = sys.argv[1]
    mode = sys.argv[2] if len(sys.argv) > 2 else "Main_pop"
    for tool in ("Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"missing {tool}", file=sys.stderr)
            return 1
    # The save's folder goes with all it holds however the play ends, even if Xvfb never starts.
    with tempfile.TemporaryDirectory(prefix="crosstap-window-") as data:
        return play(build, mode, data)


def play(build, mode, data):
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, ALSOFT_LOGLEVEL="0")
    game = None
    try:
        scene = mode
        if mode == "interstitial":
            # Three games played and glass open, so this game's end brings an interstitial and
            # the title stays pop's.
            scene = "Main_pop"
            with sqlite3.connect(os.path.join(data, "save.db")) as db:
                db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
                db.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)",
                               [("playcount", 3), ("glassrelease", 1)])
        game = subprocess.Popen([os.path.join(build, "crosstap"), "--scene", scene, "--seed", "4",
                                 "--data-dir", data], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        time.sleep(1.5)
        if game.poll() is not None:
            print("the game did not start:", game.stderr.read().decode(), file=sys.stderr)
            return 1
        box = window_box(env)
        if mode == "interstitial":
            result = end_in_interstitial(env, box)
        else:
            result = play_round(env, box, scene, data)
        if game.poll() is not None:
            print("the game quit:", game.stderr.read().decode(), file=sys.stderr)
            return 1
        return result
    finally:
        if game is not None:
            game.terminate()
            game.wait(timeout=10)
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
