# Sourced: start_xvfb starts a virtual X server on a display number that it picks itself (so
# runs side by side never collide), exports DISPLAY and sets XVFB_PID; stop_xvfb ends it.
# The screen is 1024x768x24 unless given (WIDTHxHEIGHTxDEPTH).
start_xvfb() {
  local screen=${1:-1024x768x24}
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local number=""
  read -r -t 10 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
}

stop_xvfb() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
}
