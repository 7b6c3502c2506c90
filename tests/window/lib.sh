# Sourced by the real-window tests, whose arguments are the program and a folder for the
# screenshots: plays the program in a window under Xvfb, looks at the window's picture and
# clicks in it, in stage coordinates. The stage is expected where the window puts it: at the
# largest scale that keeps its shape, centred, its offset a whole pixel.
set -euo pipefail
app=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

background="srgb(1,110,155)"
stage_width=320
stage_height=480
app_pid=""
wm_pid=""
window=""

fail() {
  echo "FAIL: $*"
  exit 1
}

cleanup() {
  # A stopped program takes the signal once it goes on.
  [ -n "$app_pid" ] && kill -CONT "$app_pid" 2>/dev/null && kill "$app_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT

# Polls COMMAND... every 0.2 s for up to 10 s; true when it succeeded.
poll() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# Fullscreen needs a window manager; the window must open after it is up.
start_window_manager() {
  rm -f "$out/wm.ready"
  openbox --sm-disable --startup "touch $out/wm.ready" >"$out/wm.log" 2>&1 &
  wm_pid=$!
  poll test -e "$out/wm.ready" || fail "the window manager did not start"
}

# Starts the program (arguments passed on) and waits for its window.
start_app() {
  ASAN_OPTIONS=detect_leaks=0 "$app" "$@" >"$out/app.log" 2>&1 &
  app_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Plosko$' | head -n 1)
  [ -n "$window" ] || fail "no window appeared"
  measure
  echo "window $WIDTH x $HEIGHT"
}

# Ends the program with SIGTERM, which must end it cleanly.
stop_app() {
  kill -TERM "$app_pid"
  local code=0
  wait "$app_pid" || code=$?
  app_pid=""
  [ "$code" -eq 0 ] || fail "the program ended with code $code on SIGTERM"
}

# Reads the window's size (WIDTH, HEIGHT) and where the stage stands in it (scale, left, top).
measure() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  read -r scale left top < <(awk -v w="$WIDTH" -v h="$HEIGHT" -v sw="$stage_width" \
    -v sh="$stage_height" 'BEGIN {
      s = w / sw < h / sh ? w / sw : h / sh
      printf "%.10f %d %d\n", s, int((w - sw * s) / 2 + 1e-9), int((h - sh * s) / 2 + 1e-9) }')
}

# The window pixel of stage coordinates $1,$2.
window_x() { awk -v s="$scale" -v o="$left" -v v="$1" 'BEGIN { printf "%d", o + v * s }'; }
window_y() { awk -v s="$scale" -v o="$top" -v v="$1" 'BEGIN { printf "%d", o + v * s }'; }

# Takes the window's picture into $out/NAME.
shoot() { import -window "$window" "$out/$1"; }

pixel() { # the colour at stage coordinates $1,$2 in picture $3
  convert "$3" -format "%[pixel:p{$(window_x "$1"),$(window_y "$2")}]" info:
}

# expect SHOT X Y is|isnt COLOUR WHAT: waits up to 10 s for the window to show it.
expect() {
  local shot=$out/$1 x=$2 y=$3 relation=$4 colour=$5 what=$6 seen=""
  for _ in $(seq 50); do
    shoot "$1"
    seen=$(pixel "$x" "$y" "$shot")
    if { [ "$relation" = is ] && [ "$seen" = "$colour" ]; } ||
      { [ "$relation" = isnt ] && [ "$seen" != "$colour" ]; }; then
      return 0
    fi
    sleep 0.2
  done
  fail "$what (at $x,$y the window shows $seen)"
}

click() { # stage coordinates
  xdotool mousemove --window "$window" "$(window_x "$1")" "$(window_y "$2")" click 1
}

# Pictures of the stage from a headless run of the script on standard input (its `shot` lines
# name files in $out), at $1 pixels per stage pixel (default 1).
headless_shots() {
  cat >"$out/headless.txt"
  ASAN_OPTIONS=detect_leaks=0 "$app" --headless --input "$out/headless.txt" --scale "${1:-1}" \
    >/dev/null || fail "the headless run failed"
}

# The stage of the menu, of free mode, and of free mode with p1 popped, as the headless runner
# draws them: menu.stage.png, free_mode.stage.png, p1_popped.stage.png.
reference_stages() {
  headless_shots <<END
shot $out/menu.stage.png
tap Free_Mode
shot $out/free_mode.stage.png
tap p1
shot $out/p1_popped.stage.png
END
}

# The signature of a picture's pixels, one line per picture given: SIGNATURE FILE.
signatures() { convert "$@" -alpha off -format '%# %f\n' info:; }

now_ms() { echo $((${EPOCHREALTIME//[.,]/} / 1000)); }

# The box around everything in picture $1 that is not the background: left top right bottom.
content_box() {
  convert "$1" -bordercolor "$background" -border 1 -fuzz 2% -format '%@' info: |
    awk -F'[x+]' '{ printf "%d %d %d %d\n", $3 - 1, $4 - 1, $3 - 1 + $1, $4 - 1 + $2 }'
}

# Whether the window's latest picture $1 shows the stage of reference picture $2 (at the
# stage's own size) where the window must put it: the same content, scaled and moved, to two
# pixels; everything around it the background.
stage_in_place() {
  local expected seen
  expected=$(content_box "$2" | awk -v s="$scale" -v x="$left" -v y="$top" \
    '{ printf "%d %d %d %d\n", x + $1 * s, y + $2 * s, x + $3 * s, y + $4 * s }')
  seen=$(content_box "$1")
  echo "$expected $seen" | awk '{
    for (i = 1; i <= 4; ++i) if ($i - $(i + 4) > 2 || $(i + 4) - $i > 2) exit 1 }'
}

# expect_stage W H REFERENCE SHOT WHAT: waits up to 10 s for the window to be W x H and show the
# reference's stage in place.
expect_stage() {
  local width=$1 height=$2 reference=$out/$3 shot=$4 what=$5
  for _ in $(seq 50); do
    measure
    if [ "$WIDTH" -eq "$width" ] && [ "$HEIGHT" -eq "$height" ]; then
      shoot "$shot"
      stage_in_place "$out/$shot" "$reference" && return 0
    fi
    sleep 0.2
  done
  local seen="no picture"
  [ -e "$out/$shot" ] && seen=$(content_box "$out/$shot")
  fail "$what: the window is $WIDTH x $HEIGHT, its content box $seen; \
the reference's is $(content_box "$reference"), to be scaled by $scale and moved to $left,$top"
}
