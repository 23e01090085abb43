#!/usr/bin/env python3
"""Writes kxlib/src/core/render/particles/particle_library_text.cpp from
particle_library.lua beside it, so that the build needs nothing but the
compiler. Run it after changing the library; a test checks the two agree.

Run from anywhere: python3 tools/embed_particle_library.py
"""
import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kxlib", "src", "core", "render", "particles")
DELIMITER = "particles"


def main():
    with open(os.path.join(FOLDER, "particle_library.lua"), encoding="utf-8") as f:
        text = f.read()
    if ")" + DELIMITER + '"' in text:
        raise SystemExit("the library holds the raw string's closing delimiter")
    out = (
        "// Written by tools/embed_particle_library.py from particle_library.lua:\n"
        "// change the .lua file and run the tool, never this file.\n"
        '#include "core/render/particles/particle_library.h"\n'
        "\n"
        'const char kParticleLibraryText[] = R"' + DELIMITER + "(" + text + ")" + DELIMITER + '";\n'
    )
    with open(os.path.join(FOLDER, "particle_library_text.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write(out)


if __name__ == "__main__":
    main()
