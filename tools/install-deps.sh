#!/bin/sh
# Installs the Debian packages the build, the program and the tests need,
# only those missing, so a second call costs one dpkg query. xdotool and
# ImageMagick serve the end-to-end test alone (input events, screenshots),
# openbox the display test alone (full screen under a window manager).
set -e
PACKAGES="cmake ninja-build g++ clang ccache pkg-config make
  zlib1g-dev libpng-dev libjpeg-dev libogg-dev libvorbis-dev libsdl2-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri libgtest-dev
  xvfb xauth
  xdotool imagemagick openbox"

missing=""
for p in $PACKAGES; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing="$missing $p" ;;
  esac
done
[ -z "$missing" ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
