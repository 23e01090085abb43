#!/bin/sh
# Writes docs/screenshot.png, the README's picture of the game, from a real
# run: the end-to-end test (tests/e2e) plays the game program on the sample
# data in a private X server with real input, and keeps the screen of the
# Velkors scene in the middle of its first visit. BUILD names the build
# folder (default build).
set -e
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" --target e2e_tests bumbertons
shot=$(mktemp /tmp/kx-screenshot-XXXXXX.png)
trap 'rm -f "$shot"' EXIT
KX_E2E_SCREENSHOT="$shot" SDL_AUDIODRIVER=dummy "$BUILD/bin/e2e_tests" --gtest_filter='Journey.*' >/dev/null
mkdir -p docs
# Without the capture's time stamps, so that a new picture differs from the
# old one only where the game looks different.
convert "$shot" -strip docs/screenshot.png
echo "docs/screenshot.png: $(wc -c < docs/screenshot.png) bytes"
