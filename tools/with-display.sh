#!/bin/sh
# Runs a command with an X display: the real one when there is one, else a
# private Xvfb server with Mesa's software OpenGL. XVFB_SCREEN sets the
# private server's screen (default 1024x768x24).
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1024x768x24} +extension GLX +render -noreset" "$@"
