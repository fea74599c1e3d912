#!/usr/bin/env bash
# The lesson chooser on a real X desktop (Xvfb and a window manager), driven
# like a person would: Ctrl+D, the placement over the main window, the titles
# read back with OCR, right alignment measured from the ink, a bookmark from
# the Go menu, a click on a heading and on a lesson, a resize, Escape.
#
#   scripts/desktop-check-chooser.sh [BUILD] [SCALE]    (SCALE: QT_SCALE_FACTOR, default 1)
#
# Prints one line per check and leaves the screenshots in the folder it names;
# exits non-zero when a check fails. Not part of `make test`: it needs a
# window manager and OCR (bash scripts/install-deps.sh desktop installs them).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scale=${2:-1}
reader="$PWD/$build/app/quenmoor"
shot_py="$PWD/scripts/desktop_shot.py"
[ -x "$reader" ] || { echo "no reader at $reader: build first" >&2; exit 2; }
for tool in Xvfb openbox xdotool xwininfo xprop import convert tesseract; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh desktop" >&2; exit 2; }
done

out=$(mktemp -d /tmp/chooser-check.XXXXXX)
export XDG_CONFIG_HOME=$out/config XDG_RUNTIME_DIR=$out/run HOME=$out/home
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_SCALE_FACTOR=$scale
unset WAYLAND_DISPLAY

display=:$((RANDOM % 400 + 500))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >"$out/wm.log" 2>&1 &
wm=$!
sleep 0.5
app=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  kill "$wm" "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
}
trap finish EXIT

failures=0
check() {  # check NAME CONDITION-STATUS DETAIL
  if [ "$2" -eq 0 ]; then echo "PASS $1: $3"; else echo "FAIL $1: $3"; failures=$((failures + 1)); fi
}
window_named() {  # the visible window with this exact title, waiting up to 5 s
  for _ in $(seq 50); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 30); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
# Inside rectangle of a window: x y w h in screen pixels; outer adds the frame.
inner() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'; }
outer() {
  local extents=
  for _ in $(seq 30); do  # the window manager sets the frame's extents once it has framed the window
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g')
    [ -n "$extents" ] && break
    sleep 0.1
  done
  read -r x y w h < <(inner "$1")
  read -r l r t b <<<"${extents:-0 0 0 0}"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}
key() { xdotool windowactivate --sync "$1" 2>/dev/null; shift; for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.3; done; }
shot() { sleep 0.4; import -window root "$out/$1.png"; }
bands() { read -r x y w h < <(inner "$2"); python3 "$shot_py" bands "$out/$1.png" "$x" "$y" "$w" "$h"; }
ocr() {  # the dialog's client area, blown up three times, read as Hebrew
  read -r x y w h < <(inner "$2")
  convert "$out/$1.png" -crop "${w}x${h}+${x}+${y}" +repage -resize $((300 / scale))% "$out/$1-client.png"
  tesseract "$out/$1-client.png" - -l heb --psm 6 2>/dev/null | sed '/^\s*$/d'
}
similar() {  # similar EXPECTED GOT: text alike up to a few OCR slips
  python3 -c 'import difflib,sys; a,b=sys.argv[1],sys.argv[2]; sys.exit(0 if difflib.SequenceMatcher(None,a,b).ratio()>=0.75 else 1)' "$1" "$2"
}
titles=()
while IFS= read -r line; do titles+=("$line"); done < <(awk 'prev ~ /^@record/ {print} {prev=$0}' book/contents.txt)

"$reader" >"$out/app.log" 2>&1 &
app=$!
main=$(window_named 'Quenmoor \(Hebrew\)') || { echo "FAIL start: no main window"; exit 1; }
if font=$(window_named 'Choose Font'); then key "$font" Return; fi  # first run: take the offered face
sleep 0.5

# 1. Ctrl+D opens the chooser over the main window, placed from the window's extent.
key "$main" ctrl+d
dialog=$(window_named 'Choose Section')
check open $? "Ctrl+D opens \"Choose Section\""
shot open
read -r mx my mw mh < <(outer "$main")
read -r dx dy dw dh < <(outer "$dialog")
gutter=$((10 * scale))  # the stored gutter, in the reader's own pixels
W=$(((mw - 3 * gutter) / 1)) H=$(((mh - 3 * gutter) / 1))
ex=$((mx + W / 8)) ey=$((my + H / 8)) ew=$((W * 3 / 4)) eh=$((H * 3 / 4))
[ "$dx $dy $dw $dh" = "$ex $ey $ew $eh" ]
check placement $? "outer rectangle $dx,$dy ${dw}x$dh; from the main window's $mx,$my ${mw}x$mh expected $ex,$ey ${ew}x$eh"

# 2. The heading and the five titles, right-aligned: one right edge per level, ragged left.
mapfile -t lines < <(bands open "$dialog")
check lines $([ ${#lines[@]} -eq 6 ]; echo $?) "${#lines[@]} lines of ink (6 expected)"
read -r _ _ _ head_right head_gl _ <<<"${lines[0]}"
rights=$(for l in "${lines[@]:1}"; do echo "$l" | awk '{print $4}'; done | sort -u | wc -l)
lefts=$(for l in "${lines[@]:1}"; do echo "$l" | awk '{print $3}'; done | sort -u | wc -l)
read -r _ _ _ entry_right entry_gl _ <<<"${lines[1]}"
# The page glyph's first column is white: its square starts one pixel left of its ink.
step=$((head_gl - (entry_gl - scale)))
check right-aligned $([ "$rights" -eq 1 ] && [ "$lefts" -gt 1 ] && [ "$step" -eq $((13 * scale)) ]; echo $?) \
  "the lessons end at one x ($entry_right), start at $lefts different x; the heading's glyph $step px further right (13 per level)"
read -r _ _ cw _ < <(inner "$dialog")
check glyph-column $([ $((cw - 5 * scale - head_gl - 9 * scale)) -le $scale ] && [ $((cw - 5 * scale - head_gl - 9 * scale)) -ge 0 ]; echo $?) \
  "heading glyph ends $((cw - head_gl - 9 * scale)) px from the client's right edge (5 expected)"
# Sharp at every pixel ratio: the glyphs stay black and white, the text is
# drawn at the screen's own resolution (not blown up from one pixel per pixel).
read -r ix iy _ _ < <(inner "$dialog")
read -r top bottom left right gl gr <<<"${lines[1]}"
read -r grey all < <(python3 "$shot_py" pure "$out/open.png" $((ix + gl)) $((iy + top)) $((gr - gl + 1)) $((bottom - top + 1)))
check glyph-sharp $([ "$grey" -eq 0 ]; echo $?) "$grey of the page glyph's $all pixels are neither black nor white"
if [ "$scale" -gt 1 ]; then
  # Blocks on the window's own grid of device pixels (its origin is a whole reader pixel).
  bx=$((left - left % scale)) by=$((top - top % scale))
  read -r mixed inked < <(python3 "$shot_py" blocks "$out/open.png" $((ix + bx)) $((iy + by)) $((right - bx + 1)) $((bottom - by + 1)))
  check text-sharp $([ $((mixed * 4)) -gt "$inked" ]; echo $?) "$mixed of $inked inked 2 x 2 blocks of a title are not one colour (over a quarter expected)"
fi
mapfile -t read_back < <(ocr open "$dialog")
printf '  ocr: %s\n' "${read_back[@]}"
for i in "${!titles[@]}"; do
  similar "${titles[$i]}" "${read_back[$i]:-}"
  check "title-$i" $? "\"${titles[$i]}\" read as \"${read_back[$i]:-}\""
done

# 3. Escape closes it; Ctrl+B is no shortcut; Go > Bookmark adds lesson 1, shown on top.
key "$dialog" Escape
gone 'Choose Section'
check escape $? "Escape closes the dialog"
key "$main" ctrl+b alt+g b
key "$main" ctrl+d
dialog=$(window_named 'Choose Section')
shot bookmarked
mapfile -t lines < <(bands bookmarked "$dialog")
check bookmark-section $([ ${#lines[@]} -eq 8 ]; echo $?) "${#lines[@]} lines after bookmarking lesson 1 (8 expected: heading and entry on top)"
mapfile -t read_back < <(ocr bookmarked "$dialog")
printf '  ocr: %s\n' "${read_back[@]}"
similar "${titles[1]}" "${read_back[1]:-}"
check bookmark-entry $? "second line \"${read_back[1]:-}\" is lesson 1's title"

# 4. A click on the bookmarks heading closes its section, a second opens it.
read -r ix iy _ _ < <(inner "$dialog")
read -r top bottom left right _ _ <<<"${lines[0]}"
xdotool mousemove $((ix + (left + right) / 2)) $((iy + (top + bottom) / 2)) click 1
shot closed
n_closed=$(bands closed "$dialog" | wc -l)
xdotool click 1
shot reopened
n_open=$(bands reopened "$dialog" | wc -l)
check heading-toggle $([ "$n_closed" -eq 7 ] && [ "$n_open" -eq 8 ]; echo $?) "lines: $n_closed after a click on the heading (7), $n_open after another (8)"

# 5. A narrower dialog wraps again and stays right-aligned, inside the client area.
xdotool windowsize "$dialog" $((110 * scale)) $((300 * scale))
shot narrow
mapfile -t lines < <(bands narrow "$dialog")
read -r _ _ nw _ < <(inner "$dialog")
minleft=$(printf '%s\n' "${lines[@]}" | awk 'NR==1||$3<m{m=$3} END{print m}')
entry_rights=$(printf '%s\n' "${lines[@]}" | awk '$6 - $5 < 8 * '"$scale"' && $5 > 0 {print $4}' | sort -u | wc -l)
check rewrap $([ ${#lines[@]} -gt 8 ] && [ "$minleft" -gt 0 ] && [ "$entry_rights" -le 2 ]; echo $?) \
  "${#lines[@]} lines at width $nw (more than 8), leftmost ink at $minleft, the lessons' lines end at $entry_rights x"

# 6. A click on lesson 4's line closes the dialog and shows lesson 4.
xdotool windowsize "$dialog" "$dw" "$dh"
shot wide-again
mapfile -t lines < <(bands wide-again "$dialog")
read -r ix iy _ _ < <(inner "$dialog")
read -r top bottom left right _ _ <<<"${lines[6]}"  # bookmarks heading, entry, course heading, lessons 1..4
xdotool mousemove $((ix + (left + right) / 2)) $((iy + (top + bottom) / 2)) click 1
gone 'Choose Section'
check click-closes $? "a click on lesson 4's line closes the dialog"
shot lesson4
read -r x y w h < <(inner "$main")
convert "$out/lesson4.png" -crop "${w}x$((h / 3))+${x}+${y}" +repage -resize $((200 / scale))% "$out/lesson4-top.png"
expected=$(awk '/^@run/{n++} n==1 && !/^@/ && NF{print; exit}' book/lesson4.txt)
found=1 heading=
while IFS= read -r heading; do similar "$expected" "$heading" && { found=0; break; }; done \
  < <(tesseract "$out/lesson4-top.png" - -l heb --psm 6 2>/dev/null | sed '/^\s*$/d' | head -8)
check lesson4-shown $found "main window shows \"$heading\" (lesson 4 opens with \"$expected\")"

echo "screenshots in $out"
[ "$failures" -eq 0 ]
