#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets of the game's records from
real play: fuzz/corpus/scene_record (one 740-byte scene record a file) and
fuzz/corpus/game_state (whole 37112-byte game-state records).

Each scene's playthrough (tests/scenes/playthroughs) is played by the scene
driver with its record printed after every step, so the scene records show
every visit and every stage of its task half done as well as done; a few
of each scene are kept, spread over the run. The game-state records are a
fresh profile's, one whose scenes all stand in the middle of their runs
with a few gadget parts found, and one whose scenes and gadgets are all
done.

Needs the scene driver built (make build). Run from anywhere:
    python3 tools/make_fuzz_game_seeds.py [BUILD_FOLDER]
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE_RECORD_SIZE = 740
GAME_STATE_SIZE = 37112
SCREEN_COUNT = 37036
GADGET_STATES = 37000
HINT_UNITS = 37100
NAME_OFFSET, NAME_SIZE = 4, 52
# Scene records kept per scene.
KEPT_PER_SCENE = 12


def played(script_lines, build):
    """Runs the driver on the script and returns its printed lines."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("\n".join(script_lines) + "\n")
    try:
        run = subprocess.run([os.path.join(ROOT, "tools/with-display.sh"), os.path.join(build, "bin/scene-play"),
                              os.path.join(ROOT, "data"), script.name],
                             capture_output=True, text=True, check=False)
    finally:
        os.unlink(script.name)
    if run.returncode != 0:
        sys.exit("scene-play failed (%d):\n%s" % (run.returncode, run.stderr[-2000:]))
    return run.stdout.splitlines()


def records(lines, size):
    """The records of that size the driver printed as hex, in order."""
    return [bytes.fromhex(line) for line in lines if len(line) == 2 * size and all(c in "0123456789abcdef" for c in line)]


def record_name(record):
    return record[NAME_OFFSET:NAME_OFFSET + NAME_SIZE].split(b"\0")[0].decode()


def spread(items, count):
    """Up to `count` of the distinct items, spread evenly, first and last kept."""
    distinct = []
    for item in items:
        if item not in distinct:
            distinct.append(item)
    if len(distinct) <= count:
        return distinct
    return [distinct[round(i * (len(distinct) - 1) / (count - 1))] for i in range(count)]


def play_scene(playthrough, build):
    """The scene's records after every step of its playthrough."""
    lines = open(playthrough).read().splitlines()
    scene = next(line.split()[1] for line in lines if line.startswith("open "))
    script = []
    opened = False
    for line in lines:
        script.append(line)
        opened = opened or line.startswith("open ")
        if opened and line.startswith("wait "):
            script.append("record " + scene)
    return records(played(script, build), SCENE_RECORD_SIZE)


def merged_state(base, scene_records, gadget_bytes):
    """The base game state with each scene's record put in its place."""
    state = bytearray(base)
    count = struct.unpack_from("<I", state, SCREEN_COUNT)[0]
    places = {record_name(state[i * SCENE_RECORD_SIZE:(i + 1) * SCENE_RECORD_SIZE]): i for i in range(count)}
    for record in scene_records:
        at = places[record_name(record)]
        state[at * SCENE_RECORD_SIZE:(at + 1) * SCENE_RECORD_SIZE] = record
    state[GADGET_STATES:GADGET_STATES + 36] = gadget_bytes
    return bytes(state)


def write_corpus(folder, seeds):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds:
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build"))
    scene_seeds, middles, ends = [], [], []
    fresh = records(played(["seed 7", "state"], build), GAME_STATE_SIZE)[0]
    for playthrough in sorted(glob.glob(os.path.join(ROOT, "tests/scenes/playthroughs/*.txt"))):
        own = play_scene(playthrough, build)
        for i, record in enumerate(spread(own, KEPT_PER_SCENE)):
            scene_seeds.append(("%s_%02d.bin" % (record_name(record), i), record))
        middles.append(own[len(own) // 2])
        ends.append(own[-1])
        print(os.path.basename(playthrough), len(own), "records")
    # Half the parts of each gadget found; then every gadget complete.
    half = b"".join(struct.pack("<BxxxII", 0, 0x5555, 0x0055) for _ in range(3))
    done = b"".join(struct.pack("<BxxxII", 1, 0x7FFFFFFF, 0x7FFFFFFF) for _ in range(3))
    states = [
        ("fresh.bin", fresh),
        ("every_scene_midway.bin", merged_state(fresh, middles, half)),
        ("every_scene_done.bin", merged_state(fresh, ends, done)),
    ]
    write_corpus(os.path.join(ROOT, "fuzz/corpus/scene_record"), scene_seeds)
    write_corpus(os.path.join(ROOT, "fuzz/corpus/game_state"), states)
    print(len(scene_seeds), "scene records,", len(states), "game states")


if __name__ == "__main__":
    main()
