#!/usr/bin/env python3
"""Plays pop through the headless driver as a perfect player and photographs the moments worth
looking at: normal play, an overlap, a clear, the fever ring, the run, the shatter, the offer,
the video card and the countdown.

usage: screenshots.py BUILD_DIR OUT_DIR [extra game options...]
"""

import json
import math
import os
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


def main():
    build, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="crosstap-shots-")
    driver = Driver(build, ["--scene", "STARTpop", "--seed", "21", "--data-dir", data, *sys.argv[3:]])
    shot = lambda name: driver.send(f"shot {os.path.join(out, name)}.png")
    driver.send("step 30")
    shot("pop-title")
    driver.send("tap play")
    driver.send("step 150")
    shot("pop-play")

    taken = set()
    for _ in range(60 * 90):
        scene = driver.state["scene"]
        names = {o["name"] for o in driver.state["objects"]}
        fever_ring = "clashfeaverball(Clone)" in names
        if fever_ring and "pop-fever-ring" not in taken:
            driver.send("step 20")
            shot("pop-fever-ring")
            taken.add("pop-fever-ring")
        if fever_ring and "pop-fever-run" not in taken and any(n.startswith("circle2") for n in names):
            shot("pop-fever-run")
            taken.add("pop-fever-run")
        if "pop-fever-run" in taken and not fever_ring and "pop-shatter" not in taken:
            driver.send("step 8")
            shot("pop-shatter")
            taken.add("pop-shatter")
        if "ContinueCanvas" in names and "pop-offer" not in taken:
            driver.send("step 40")
            shot("pop-offer")
            taken.add("pop-offer")
            driver.send("tap accept")
            driver.send("step 60")
            shot("pop-video-card")
            driver.send("step 200")
            shot("pop-countdown")
            break
        # Play on: tap what overlaps, but lose the round once the fever has been seen.
        half = overlapping_pair(driver)
        if half and ("pop-shatter" not in taken or half.startswith("feaver")) and scene == "Main_pop":
            if half.startswith("circle") and "pop-overlap" not in taken:
                shot("pop-overlap")
                taken.add("pop-overlap")
                driver.send(f"tap {half}")
                driver.send("step 12")
                shot("pop-clear")
                continue
            driver.send(f"tap {half}")
        driver.send("step 1")
    print("taken:", sorted(taken | {"pop-title", "pop-play"}), "faults:", driver.state["faults"])
    driver.close()


if __name__ == "__main__":
    main()
