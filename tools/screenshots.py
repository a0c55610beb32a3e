#!/usr/bin/env python3
"""Plays a theme through the headless driver as a perfect player and photographs the moments
worth looking at: normal play, an overlap, a clear, the fever ring, the run, the fever end, the
offer, the video card and the countdown. Pop starts from its title; glass, cyber, digital and
neon start in their play scene, since their titles are locked in a fresh save. With --titles it
photographs the five title screens instead, from a save in which every theme is open.

usage: screenshots.py BUILD_DIR OUT_DIR [--theme pop|glass|cyber|digital|neon | --titles]
                      [extra options...]
"""

import json
import math
import os
import sqlite3
import subprocess
import sys
import tempfile


class Driver:
    def __init__(self, build, options):
        self.process = subprocess.Popen([os.path.join(build, "crosstap-drive"), *options],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.state = self.send("step 0")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if "error" in answer:
            raise RuntimeError(f"{line}: {answer['error']}")
        self.state = answer
        return answer

    def objects(self, name):
        return [o for o in self.state["objects"] if o["name"] == name]

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)


def overlapping_pair(driver, reach=0.9):
    """The name of a half whose pair overlaps now, the fever pair first."""
    pairs = [("feaverball1(Clone)", "feaverball2(Clone)")]
    pairs += [(f"circle{n}(1)(Clone)", f"circle{n}(2)(Clone)") for n in range(1, 11)]
    for first, second in pairs:
        a, b = driver.objects(first), driver.objects(second)
        if a and b and math.dist((a[0]["x"], a[0]["y"]), (b[0]["x"], b[0]["y"])) < reach:
            return first
    return None


TITLE_SCENES = {"pop": "STARTpop", "glass": "Start_glass", "cyber": "start_cyber",
                "digital": "start_digital", "neon": "Start_neon"}


def titles(build, out, extra):
    """Every title, from a save of a player who has opened every theme, with a best and a last
    score to show."""
    with tempfile.TemporaryDirectory(prefix="crosstap-titles-") as data:
        titles_from(build, out, extra, data)


def titles_from(build, out, extra, data):
    with sqlite3.connect(os.path.join(data, "save.db")) as save:
        save.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)")
        keys = {"glassrelease": 1, "cyberrelease": 1, "digitalrelease": 1, "neonrelease": 1,
                "playcount": 57, "Bestscore": 132, "Score": 47}
        save.executemany("INSERT OR REPLACE INTO prefs VALUES (?, ?)", keys.items())
    for theme, scene in TITLE_SCENES.items():
        driver = Driver(build, ["--scene", scene, "--seed", "21", "--data-dir", data, *extra])
        driver.send("step 90")
        driver.send(f"shot {os.path.join(out, 'title-' + theme)}.png")
        print(theme, "title, faults:", driver.state["faults"])
        driver.close()


PLAY_SCENES = {"pop": "Main_pop", "glass": "Main_glass4", "cyber": "Main_cyber3", "digital": "Main_digital3",
               "neon": "Main_neon"}


def main():
    build, out = sys.argv[1], sys.argv[2]
    extra = sys.argv[3:]
    os.makedirs(out, exist_ok=True)
    if extra[:1] == ["--titles"]:
        titles(build, out, extra[1:])
        return
    theme = "pop"
    if extra[:1] == ["--theme"]:
        theme, extra = extra[1], extra[2:]
    with tempfile.TemporaryDirectory(prefix="crosstap-shots-") as data:
        photograph(build, out, theme, extra, data)


def photograph(build, out, theme, extra, data):
    """A round of the theme from its start, with its save in `data`."""
    play_scene = PLAY_SCENES[theme]
    first = "STARTpop" if theme == "pop" else play_scene
    driver = Driver(build, ["--scene", first, "--seed", "21", "--data-dir", data, *extra])
    shot = lambda name: driver.send(f"shot {os.path.join(out, theme + '-' + name)}.png")
    taken = set()
    if theme == "pop":
        driver.send("step 30")
        shot("title")
        driver.send("tap play")
    driver.send("step 150")
    shot("play")

    fever_end = f"{theme}feaverendmoto(Clone)"
    for _ in range(60 * 90):
        scene = driver.state["scene"]
        names = {o["name"] for o in driver.state["objects"]}
        fever_ring = "clashfeaverball(Clone)" in names
        if fever_ring and "fever-ring" not in taken:
            driver.send("step 20")
            shot("fever-ring")
            taken.add("fever-ring")
        second_wave = any(n.startswith("circle2") and n[8:9] == "(" for n in names)
        if "fever-ring" in taken and "fever-run" not in taken and second_wave:
            shot("fever-run")
            taken.add("fever-run")
        # Pop's and glass's fever ends leave no object of their own: their ring goes as they shatter.
        ended = not fever_ring if theme in ("pop", "glass") else fever_end in names
        if "fever-run" in taken and ended and "fever-end" not in taken:
            driver.send("step 8")
            shot("fever-end")
            taken.add("fever-end")
        if "ContinueCanvas" in names and "offer" not in taken:
            driver.send("step 40")
            shot("offer")
            taken.add("offer")
            driver.send("tap accept")
            driver.send("step 60")
            shot("video-card")
            driver.send("step 200")
            shot("countdown")
            break
        # Play on: tap what overlaps, but lose the round once the fever has been seen.
        half = overlapping_pair(driver)
        if half and ("fever-end" not in taken or half.startswith("feaver")) and scene == play_scene:
            if half.startswith("circle") and "overlap" not in taken:
                shot("overlap")
                taken.add("overlap")
                driver.send(f"tap {half}")
                driver.send("step 6")
                shot("clear")
                driver.send("step 12")
                shot("clear-late")
                driver.send("step 10")
                shot("clear-end")  # just before the effects' half second is up
                continue
            driver.send(f"tap {half}")
        driver.send("step 1")
    print("taken:", sorted(taken | {"title", "play"}), "faults:", driver.state["faults"])
    driver.close()


if __name__ == "__main__":
    main()
