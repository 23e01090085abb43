#!/bin/sh
# Runs a command with an X display: the real one when there is one, else a
# private Xvfb server with Mesa's software OpenGL.
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX +render -noreset" "$@"
