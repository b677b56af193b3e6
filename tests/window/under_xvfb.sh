# Sourced first by each window test, with the test's own arguments: runs the test again
# under a virtual X server of its own, unless it already runs under one. `screen` sets the
# server's screen size (800x700 unless set). `-noreset`: the server would otherwise reset
# when its last client leaves, and a game started during the reset finds no display.

if [ -z "${NOMLET_UNDER_XVFB:-}" ]; then
  # A server number of its own, so that tests running side by side do not race for one.
  NOMLET_UNDER_XVFB=1 SDL_AUDIODRIVER=dummy exec xvfb-run -a -n $((100 + $$ % 800)) \
    -s "-noreset -screen 0 ${screen:-800x700}x24" sh "$0" "$@"
fi
