#!/usr/bin/env bash
# Drives the lesson chooser on a real desktop (a private X server with a
# window manager) and measures what the screen shows:
#   1. Ctrl+D opens "Choose Section" over the main window, its outer rectangle
#      three quarters of the window's extent, set in by an eighth;
#   2. the heading and the five titles, read back by OCR, right-aligned (one
#      right edge per level, 13 pixels a level, ragged left), the glyphs black
#      and white and the text drawn at the screen's own resolution;
#   3. Escape closes it; Go > Bookmark (the item has no shortcut; Ctrl+B does
#      nothing) puts lesson 1 in a section of its own on top;
#   4. a click on that section's heading closes it, another opens it;
#   5. a narrower dialog wraps the titles again, still right-aligned;
#   6. a click on lesson 4's line closes the dialog and shows lesson 4.
# Usage: scripts/check-chooser-desktop.sh [BUILD [OUTDIR [SCALE]]]
# SCALE sets QT_SCALE_FACTOR (2: a screen of pixel ratio 2). Screenshots stay
# in OUTDIR. Needs Xvfb, openbox, xdotool, ImageMagick and tesseract with its
# Hebrew data; missing Debian packages are installed when run as root.
set -uo pipefail
source "$(dirname "$0")/desktop-check.sh" "$@"
need_packages xvfb openbox xdotool x11-utils imagemagick tesseract-ocr tesseract-ocr-heb

source scripts/xsession.sh
trap 'e2e_stop; rm -rf "$E2E_DIR"' EXIT
# A chosen font, so that the first start does not ask for one, and a window
# that leaves room around it at either scale.
printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' \
  '"FontName"="DejaVu Sans"' '"FontSize"=dword:00000010' \
  '"Left"=dword:00000028' '"Top"=dword:00000028' '"Width"=dword:00000258' '"Height"=dword:000001c2' \
  >"$(e2e_settings_file)"

failures=0
check() {  # check NAME STATUS DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1: $3"; else echo "FAIL $1: $3"; failures=$((failures + 1)); fi
}
gone() {
  for _ in $(seq 30); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
# The inside of a window: x y w h in screen pixels.
inner() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print x, y, w, h}'; }
outer() {  # once the window manager has framed it
  for _ in $(seq 30); do xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break; sleep 0.1; done
  e2e_frame "$1"
}
key() { xdotool windowactivate --sync "$1" >/dev/null 2>&1; shift; for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.3; done; }
shot() { sleep 0.4; e2e_shot "$out/$1.png"; }
bands() { read -r x y w h < <(inner "$2"); $measure lines "$out/$1.png" "$x" "$y" "$w" "$h"; }
ocr() {  # the dialog's client area, blown up to about three times the reader's pixels, read as Hebrew
  read -r x y w h < <(inner "$2")
  convert "$out/$1.png" -crop "${w}x${h}+${x}+${y}" +repage -resize $((300 / scale))% "$out/$1-client.png"
  tesseract "$out/$1-client.png" - -l heb --psm 6 2>/dev/null | sed '/^\s*$/d'
}
similar() {  # similar EXPECTED GOT: text alike up to a few OCR slips
  python3 -c 'import difflib,sys; a,b=sys.argv[1],sys.argv[2]; sys.exit(0 if difflib.SequenceMatcher(None,a,b).ratio()>=0.75 else 1)' "$1" "$2"
}
titles=()
while IFS= read -r line; do titles+=("$line"); done < <(awk 'prev ~ /^@record/ {print} {prev=$0}' book/contents.txt)

e2e_start env QT_SCALE_FACTOR="$scale" "$reader"
main=$WIN
[ -n "$main" ] || { echo "FAIL the reader's window did not appear"; cat "$E2E_DIR/app.log"; exit 1; }

# 1. Ctrl+D opens the chooser over the main window, placed from the window's extent.
key "$main" ctrl+d
dialog=$(e2e_window 'Choose Section')
check open $? "Ctrl+D opens \"Choose Section\""
shot open
read -r mx my mw mh < <(outer "$main")
read -r dx dy dw dh < <(outer "$dialog")
# Worked out in the reader's own pixels (the screen's divided by the scale),
# with the gutter of 10 the reader starts with.
W=$((mw / scale - 30)) H=$((mh / scale - 30))
ex=$(((mx / scale + W / 8) * scale)) ey=$(((my / scale + H / 8) * scale))
ew=$((W * 3 / 4 * scale)) eh=$((H * 3 / 4 * scale))
# Exact in the reader's own pixels: at a scale above 1 a frame border of one
# screen pixel is half a pixel of the reader's, so a screen pixel either way.
close_to() { [ $(($1 - $2)) -le $((scale - 1)) ] && [ $(($2 - $1)) -le $((scale - 1)) ]; }
close_to "$dx" "$ex" && close_to "$dy" "$ey" && close_to "$dw" "$ew" && close_to "$dh" "$eh"
check placement $? "outer rectangle $dx,$dy ${dw}x$dh; from the main window's $mx,$my ${mw}x$mh expected $ex,$ey ${ew}x$eh"

# 2. The heading and the five titles, right-aligned: one right edge per level, ragged left.
mapfile -t lines < <(bands open "$dialog")
wide_lines=("${lines[@]}")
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
  "heading glyph ends $((cw - head_gl - 9 * scale)) screen pixels from the client's right edge ($((5 * scale)) expected: 5 of the reader's)"
# Sharp at every pixel ratio: the glyphs stay black and white, the text is
# drawn at the screen's own resolution (not blown up from one pixel per pixel).
read -r ix iy _ _ < <(inner "$dialog")
read -r top bottom left right gl gr <<<"${lines[1]}"
read -r grey all < <($measure pure "$out/open.png" $((ix + gl)) $((iy + top)) $((gr - gl + 1)) $((bottom - top + 1)))
check glyph-sharp $([ "$grey" -eq 0 ]; echo $?) "$grey of the page glyph's $all pixels are neither black nor white"
if [ "$scale" -gt 1 ]; then
  # Blocks on the window's own grid of device pixels (its origin is a whole reader pixel).
  bx=$((left - left % scale)) by=$((top - top % scale))
  read -r mixed inked < <($measure blocks "$out/open.png" "$scale" $((ix + bx)) $((iy + by)) $((right - bx + 1)) $((bottom - by + 1)))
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
dialog=$(e2e_window 'Choose Section')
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
# Every line ends where a line of its level ends in the wide layout (its
# text or its glyph), counted from the heading glyph's right edge, give or
# take a letter's side bearing.
stray=$(python3 - "$scale" <<PY
import sys
scale = int(sys.argv[1])
def ends(rows):
    return [max(int(f[3]), int(f[5])) for f in (r.split() for r in rows if r.strip())]
def texts(rows):
    return [int(r.split()[3]) for r in rows if r.strip()]
wide = """$(printf '%s\n' "${wide_lines[@]}")""".splitlines()
narrow = """$(printf '%s\n' "${lines[@]}")""".splitlines()
edge = max(ends(wide))
allowed = {edge - e for e in ends(wide)} | {edge - t for t in texts(wide)}
edge_n = max(ends(narrow))
print(sum(1 for e in ends(narrow) if min(abs(edge_n - e - a) for a in allowed) > 2 * scale))
PY
)
check rewrap $([ ${#lines[@]} -gt 8 ] && [ "$minleft" -gt 0 ] && [ "$stray" -eq 0 ]; echo $?) \
  "${#lines[@]} lines at width $nw (more than 8), leftmost ink at $minleft, $stray lines off their level's right edge"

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
