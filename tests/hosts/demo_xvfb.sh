#!/usr/bin/env bash
# The demo in a real window: under a virtual X server, xdotool presses the
# toolbar's first button ("new", command 101); the picture taken while the
# mouse button is held must show the sunken look, and the trace the press
# notifications and, after the release, the command. While the mouse is on
# the button, and after Ctrl+B, the window must show exactly the screen that
# the headless renderer makes of the same steps (caption, toolbar, page and
# status bar with the button's help line; the renderer checks that line and
# the caption's text itself).
#
# usage: demo_xvfb.sh DEMO RENDERER WORKDIR
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  demo=$1 renderer=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work/cache"
  exec xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" bash "$0" --inside "$demo" "$renderer" "$work"
fi
demo=$2 renderer=$3 work=$4
cd "$work"

# The platform's own screens of the same steps, from the headless renderer.
cat >reference.script <<'SCRIPT'
demo
caption "KEXTBAR Demo - Untitled"
move on 101
status "Creates a new document"
shot hover.png
click on 101
key ctrl+b
status "Bold on"
shot bold.png
SCRIPT
"$renderer" --out reference reference.script >reference.txt 2>&1 ||
  { cat reference.txt >&2; echo "FAIL: the renderer refused the reference script" >&2; exit 1; }

# Without SDL_VIDEODRIVER an absent display goes unnoticed: SDL falls back to
# an invisible driver and still runs.
export SDL_VIDEODRIVER=x11 XDG_CACHE_HOME="$work/cache"
# SDL unloads the X libraries it opened when it quits, and what they keep
# until the process ends then shows up as leaks of no known module, which no
# suppression can name. The demo's own objects are checked for leaks by the
# demo program's tests, without SDL.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

scale=2
"$demo" --scale "$scale" >trace.txt 2>stderr.txt &
pid=$!

fail() {
  echo "FAIL: $*" >&2
  echo "--- trace" >&2; cat trace.txt >&2
  echo "--- stderr" >&2; cat stderr.txt >&2
  kill "$pid" 2>/dev/null || true
  exit 1
}

# Waits until the window shows the renderer's picture NAME (each platform
# pixel a scale x scale block), up to ten seconds.
await_screen() {
  local name=$1 differ=
  for _ in $(seq 40); do
    import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" "window-$name" 2>/dev/null &&
      convert "window-$name" +repage -sample "$((100 / scale))%" "shown-$name" &&
      differ=$(compare -metric AE "shown-$name" "reference/$name" null: 2>&1) &&
      [[ "$differ" == 0 ]] && return 0
    sleep 0.25
  done
  fail "the window does not show the platform's screen $name ($differ pixels differ)"
}

# Waits up to ten seconds for a line of the trace.
await() {
  for _ in $(seq 100); do
    grep -qxF "$1" trace.txt && return 0
    kill -0 "$pid" 2>/dev/null || fail "the demo ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no '$1' in the trace"
}

await ready
wid=$(xdotool search --sync --onlyvisible --name '^KEXTBAR demo$' | head -1)
[[ -n "$wid" ]] || fail "no window titled 'KEXTBAR demo'"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[[ "$WIDTH" == $((640 * scale)) && "$HEIGHT" == $((480 * scale)) ]] ||
  fail "window is ${WIDTH}x$HEIGHT, not the screen at scale $scale"

# Where the button is on the platform's screen: the main window covers the
# screen with a one-pixel border and a caption bar of 20 rows (SM_CYCAPTION,
# its frame lines included), so its client area and the toolbar (at the
# top-left of it, without a border) start at (1, 20). The first button's
# rectangle starts at x = 4 of the toolbar and its row at y = 2: 24 x 22.
bx=$((1 + 4)) by=$((20 + 2))

xdotool mousemove --window "$wid" $(((bx + 11) * scale)) $(((by + 10) * scale))
await "WM_MENUSELECT id=101"
await_screen hover.png
xdotool mousedown 1
await "TBN_BEGINDRAG id=101"

# The picture of the button, platform pixel (i, j) of it scaled to a
# scale x scale block: every pixel of a block must have the colour.
declare -A shot
errors=0
expect() {  # expect I J #RRGGBB WHAT
  local i=$1 j=$2 want=$3 what=$4
  for ((dy = 0; dy < scale; dy++)); do
    for ((dx = 0; dx < scale; dx++)); do
      local got=${shot[$((i * scale + dx)),$((j * scale + dy))]:-none}
      if [[ "$got" != "$want" ]]; then
        ((errors < 10)) && echo "button pixel ($i, $j) [$dx, $dy]: $got, want $want ($what)" >>mismatches.txt
        errors=$((errors + 1))
      fi
    done
  done
}

# The sunken border in the classic colours (frame black, shadow dark grey,
# highlight white, face light grey), line by line with w = 22, h = 20.
check_pressed() {
  shot=()
  errors=0
  : >mismatches.txt
  import -window root -depth 8 -crop $((24 * scale))x$((22 * scale))+$((X + bx * scale))+$((Y + by * scale)) \
    txt:- >pressed.txt
  while read -r xy _ hex _; do
    shot[${xy%:}]=$hex
  done < <(grep -v '^#' pressed.txt)
  local frame='#000000' shadow='#808080' hilight='#FFFFFF' face='#C0C0C0' i j
  for ((j = 1; j <= 19; j++)); do expect 0 $j $frame "left frame column"; done
  for ((i = 0; i <= 21; i++)); do expect $i 0 $frame "top frame row"; done
  for ((j = 0; j <= 19; j++)); do expect 22 $j $hilight "right highlight column"; done
  for ((i = 0; i <= 21; i++)); do expect $i 20 $hilight "bottom highlight row"; done
  for ((j = 1; j <= 18; j++)); do expect 1 $j $shadow "inner shadow column"; done
  for ((i = 1; i <= 20; i++)); do expect $i 1 $shadow "inner shadow row"; done
  # The corner past both borders, the last column and the last row keep the face.
  expect 22 20 $face "corner"
  for ((j = 0; j <= 21; j++)); do expect 23 $j $face "last column"; done
  for ((i = 0; i <= 23; i++)); do expect $i 21 $face "last row"; done
  # Between the shadow and the glyph, which a pressed button shows from (4, 4).
  for ((i = 2; i <= 21; i++)); do expect $i 2 $face "face above the glyph"; done
  for ((j = 2; j <= 19; j++)); do expect 2 $j $face "face left of the glyph"; done
  ((errors == 0))
}

# The demo paints the pressed button before it reports the press, and shows
# the screen when it next waits for input: look until it is there.
for _ in $(seq 40); do
  check_pressed && break
  sleep 0.25
done
import -window root pressed.png
((errors == 0)) || fail "$errors pixels differ from the pressed look: $(cat mismatches.txt)"

xdotool mouseup 1
await "TBN_ENDDRAG id=101"
await "WM_COMMAND id=101 (new)"

# The notifications came in the order of a click.
expected=$'ready\nWM_MENUSELECT id=101\nTBN_BEGINDRAG id=101\nTBN_ENDDRAG id=101\nWM_COMMAND id=101 (new)'
[[ "$(cat trace.txt)" == "$expected" ]] || fail "trace is not a click's"

# A shortcut reaches the main window, which has the focus: Ctrl+B is bold.
xdotool windowfocus --sync "$wid"
xdotool key ctrl+b
await "WM_KEYDOWN ctrl+B (bold)"
await_screen bold.png

# Esc ends the demo cleanly.
xdotool key Escape
status=0
wait "$pid" || status=$?
((status == 0)) || fail "the demo exited with $status"
echo "pressed look and trace as expected"
