#!/usr/bin/env python3
"""Writes folders of random runs for comparing two builds of the tool.

Each folder holds a JWC_TEMP.TXT (code page 932 or UTF-8 with a byte-order mark), a
cumdim.dat with random settings, and a file `args` with the tool's first argument (empty or
"1"). Axis angles, scales, entity kinds and settings vary; a few settings are out of range
on purpose, so that failed checks are compared too.

usage: generate-runs.py COUNT OUTDIR [SEED]
"""
import os
import random
import sys

AXIS_ANGLES = ["0", "90", "30", "45", "-17.3", "123.456", "200", "359.99", "1e-9"]
SCALES = ["1", "50", "100", "200", "30", "0.5"]
TEXTS = ["寸法", "abc", "ﾃｽﾄ", "①", "～－", "A/B"]


def number(rng, lo, hi):
    """A coordinate as the host writes it: up to 4 decimals, sometimes many digits."""
    value = rng.uniform(lo, hi)
    style = rng.random()
    if style < 0.3:
        return str(round(value))
    if style < 0.8:
        return f"{value:.{rng.randint(1, 4)}f}"
    return repr(value)


def header(rng, lines, points):
    lines.append(f"hk {rng.choice(AXIS_ANGLES) if rng.random() < 0.8 else number(rng, -360, 720)}")
    lines.append("hs " + " ".join(rng.choice(SCALES) for _ in range(16)))
    lines.append("hzs 420 297")
    lines.append("hcw 2 2.5 3 4 5 6 7 8 9 10")
    lines.append("hch 2 2.5 3 4 5 6 7 8 9 10")
    lines.append("hcd 0 0 0.5 0.5 0.5 1 1 1 1 1")
    lines.append("hcc 1 1 2 2 3 3 4 4 5 5")
    lines.append(f"lg{rng.choice('0123456789ABCDEF')}")
    lines.append(f"ly{rng.choice('0123456789ABCDEF')}")
    lines.append(f"lc{rng.randint(1, 9)}")
    lines.append(f"lt{rng.randint(1, 9)}")
    lines.append(f"lw{rng.randint(1, 5)}")
    lines.append(f"cn{rng.randint(1, 10)}")
    for k in range(1, points + 1):
        lines.append(f"hp{k} {number(rng, -5000, 5000)} {number(rng, -5000, 5000)}")


def entities(rng, lines):
    count = rng.choice([1, 2, 3, 5, 8, 20, 60, 200])
    spread = rng.choice([10, 1000, 100000, 400000])
    for _ in range(count):
        kind = rng.random()
        x, y = number(rng, -spread, spread), number(rng, -spread, spread)
        if kind < 0.45:  # mostly lines across the measuring direction
            x2 = x if rng.random() < 0.6 else number(rng, -spread, spread)
            lines.append(f"{x} {y} {x2} {number(rng, -spread, spread)}")
        elif kind < 0.6:
            lines.append(f"pt {x} {y}")
        elif kind < 0.7:
            lines.append(f"ci {x} {y} {number(rng, 1, spread / 10)}")
        elif kind < 0.8:
            start, end = number(rng, 0, 360), number(rng, 0, 360)
            flat = rng.choice(["1", "0.5", number(rng, 0.1, 2)])
            lines.append(f"ci {x} {y} {number(rng, 1, spread / 10)} {start} {end} {flat} "
                         f"{number(rng, -180, 180)}")
        elif kind < 0.9:
            lines.append(f"ch {x} {y} {number(rng, -10, 10)} {number(rng, -10, 10)} "
                         f"\"{rng.choice(TEXTS)}")
        else:
            pts = " ".join(number(rng, -spread, spread) for _ in range(6))
            lines.append(f"sl {pts}")


def settings(rng):
    """The 28 lines of the settings file: window position, lists, edits, radios, checks."""
    edits = [
        rng.choice(["1", "0.5", "2", "10", "1.5"]),
        rng.choice(["", "", "W=", "寸", "a\tb"]),
        rng.choice(["", "", "mm", "ｍｍ", " x"]),
        rng.choice(["0.5", "1", "0", "2.5"]),
        rng.choice(["2", "3", "1.5", "0"]),
        rng.choice(["2", "3", "1"]),
        rng.choice(["3", "2", "4.5"]),
        rng.choice(["15", "30", "179.9", "45"]),
        rng.choice(["3", "2", "5"]),
    ]
    if rng.random() < 0.05:  # now and then a value the checks refuse
        edits[rng.randrange(len(edits))] = rng.choice(["x", "-1", "1e999", ""])
    values = [str(rng.randint(0, 400)), str(rng.randint(0, 300)),
              str(rng.randint(0, 3)), str(rng.randint(0, 11)), str(rng.randint(-1, 10)),
              str(rng.randint(0, 8)), str(rng.randint(0, 2))]
    values += edits
    values += [str(rng.randint(0, 1)), str(rng.randint(0, 1))]
    values += [str(rng.randint(0, 1)) for _ in range(4)]
    values.append(str(rng.randint(0, 1)))
    # The last five boxes choose which points a range gives: mostly some of them on.
    values += [str(int(rng.random() < 0.6)) for _ in range(5)]
    return values


def write_text(path, lines, utf8):
    text = "".join(line + "\r\n" for line in lines)
    data = b"\xef\xbb\xbf" + text.encode("utf-8") if utf8 else text.encode("cp932")
    with open(path, "wb") as f:
        f.write(data)


def main():
    count, outdir = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    for n in range(count):
        folder = os.path.join(outdir, f"run{n:04d}")
        os.makedirs(folder, exist_ok=True)
        indicated = rng.random() < 0.3  # first argument 1: the indicated points are measured
        lines = []
        header(rng, lines, rng.randint(3, 12) if indicated else rng.randint(1, 2))
        entities(rng, lines)
        write_text(os.path.join(folder, "JWC_TEMP.TXT"), lines, rng.random() < 0.5)
        write_text(os.path.join(folder, "cumdim.dat"), settings(rng), rng.random() < 0.5)
        with open(os.path.join(folder, "args"), "w") as f:
            f.write("1" if indicated else "")


if __name__ == "__main__":
    main()
