#!/usr/bin/env bash
# Drives the search on a real desktop (a private X server with a window
# manager) and measures what the screen shows:
#   1. Ctrl+W opens the search dialog; t, h and k typed one after another
#      each appear LEFT of the letters before (ink extents), and the field,
#      read by OCR, says alef yod lamed in reading order;
#   2. Enter closes it, the match is blue on yellow (OCR: the same word) and
#      the banner (red frame, yellow box) shows the lesson's heading;
#   3. a word of the lesson as Ctrl+C exports it, put on the system
#      clipboard and pasted into the field with Ctrl+V, is found;
#   4. with the keyboard's Scroll Lock indicator lit before the start, the
#      same keys type Latin "thk", left to right.
# Usage: scripts/check-search-desktop.sh [BUILD [OUTDIR [SCALE]]]
# SCALE sets QT_SCALE_FACTOR (2: a screen of pixel ratio 2). Screenshots stay
# in OUTDIR. Needs Xvfb, openbox, xdotool, xclip, xset, ImageMagick and tesseract
# with its Hebrew data; missing Debian packages are installed when run as root.
set -uo pipefail
source "$(dirname "$0")/desktop-check.sh" "$@"
need_packages xvfb openbox xdotool xclip x11-xserver-utils x11-utils imagemagick tesseract-ocr tesseract-ocr-heb

failures=0
check() {  # check DESCRIPTION COMMAND...: runs the test, reports it
  if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
value() { sed -n "s/^$1=//p" <<<"$2"; }

# One run of the reader in a fresh session; SCROLL_LOCK=1 lights the indicator first.
start_reader() {
  source scripts/xsession.sh
  mkdir -p "$XDG_CONFIG_HOME/Dravenholt"
  # A chosen font, so that the first start does not ask for one.
  printf '%s\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\Software\Dravenholt\Quenmoor (Hebrew)]' \
    '"FontName"="DejaVu Sans"' '"FontSize"=dword:00000018' >"$XDG_CONFIG_HOME/Dravenholt/Quenmoor (Hebrew).reg"
  [ "${SCROLL_LOCK:-0}" = 1 ] && xset led named "Scroll Lock"
  e2e_start env QT_SCALE_FACTOR="$scale" "$reader"
  [ -n "$WIN" ] || { echo "FAIL the reader's window did not appear"; cat "$E2E_DIR/app.log"; e2e_stop; exit 1; }
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
  sleep 0.3
}

open_dialog() {
  e2e_keys ctrl+w
  DIALOG=
  for _ in $(seq 30); do
    DIALOG=$(xdotool getactivewindow 2>/dev/null)
    [ -n "$DIALOG" ] && [ "$DIALOG" != "$WIN" ] && break
    sleep 0.1
  done
  sleep 0.3
}

# ---- 1 and 2: Hebrew right to left, Enter, highlight and banner ----
start_reader
open_dialog
check "Ctrl+W opens the search dialog" test -n "$DIALOG" -a "$DIALOG" != "$WIN"
import -window "$DIALOG" "$out/dialog-empty.png"
previous_left= previous_right=
step=0
for key in t h k; do
  step=$((step + 1))
  e2e_type "$key"
  sleep 0.2
  import -window "$DIALOG" "$out/dialog-$step.png"
  m=$($measure field "$out/dialog-$step.png" "$out/field-$step.pgm")
  left=$(value ink_left "$m") right=$(value ink_right "$m")
  echo "     after '$key': letters' ink from x=$left to x=$right, glyphs $(value glyphs "$m")"
  if [ -n "$previous_left" ]; then
    check "'$key' appears left of the letters before" test "$left" -lt "$previous_left"
    check "'$key' leaves the letters before in place" test $((right - previous_right)) -le 1 -a $((previous_right - right)) -le 1
  fi
  previous_left=$left previous_right=$right
done
e2e_shot "$out/screen-typed.png"
glyphs=$(value glyphs "$m")
tops=$(value glyph_tops "$m")
check "three letters stand in the field" test "$(wc -w <<<"$glyphs")" -eq 3
# Lamed, the last typed, has the one ascender: its ink rises highest, leftmost.
lamed_top=${tops%%,*}
check "the leftmost letter is the lamed (its ascender rises highest)" \
  test "$lamed_top" -lt "$(cut -d, -f2 <<<"$tops")" -a "$lamed_top" -lt "$(cut -d, -f3 <<<"$tops")"
read_back=$(tesseract "$out/field-3.pgm" - -l heb --psm 7 2>/dev/null | tr -d ' \n')
echo "     OCR of the field: '$read_back'"
check "OCR reads alef yod lamed, in reading order" test "$read_back" = "איל"

e2e_keys Return
sleep 0.8
import -window "$WIN" "$out/found.png"
e2e_shot "$out/screen-found.png"
check "Enter closes the dialog" test "$(xdotool getactivewindow)" = "$WIN"
# The highlight: blue letters on yellow, near the top of the view.
highlight=$($measure colour "$out/found.png" 255 255 0)
box=$(value box "$highlight")
echo "     yellow: $box ($(value count "$highlight") pixels)"
check "something is yellow" test -n "$box"
# The banner's red frame; the highlight is the yellow above it.
banner=$($measure colour "$out/found.png" 255 0 0)
banner_box=$(value box "$banner")
echo "     red frame: $banner_box"
check "the banner's frame shows" test -n "$banner_box"
if [ -n "$banner_box" ]; then
  IFS=, read -r bx0 by0 bx1 by1 <<<"$banner_box"
  convert "$out/found.png" -crop "$((bx1 - bx0 - 5))x$((by1 - by0 - 5))+$((bx0 + 3))+$((by0 + 3))" +repage "$out/banner.png"
  convert "$out/found.png" -crop "$(identify -format %w "$out/found.png")x$((by0 - 2))+0+0" +repage "$out/above-banner.png"
  heading=$(convert "$out/banner.png" -colorspace Gray -negate -threshold 60% -negate -scale 300% pgm:- |
    tesseract - - -l heb --psm 7 2>/dev/null | tr -s ' \n' ' ')
  echo "     OCR of the banner: '$heading'"
  check "the banner names the lesson's heading" grep -q "קריאה" <<<"$heading"
  match=$($measure colour "$out/above-banner.png" 255 255 0 "$out/match.pgm" 0 0 255)
  word=$(tesseract "$out/match.pgm" - -l heb --psm 7 2>/dev/null | tr -d ' \n')
  echo "     highlight above the banner: $(value box "$match"), OCR '$word'"
  check "the match is highlighted, blue on yellow: the word typed" test "$word" = "איל"
fi

# ---- 3: a word of the exported lesson, through the system clipboard ----
e2e_keys ctrl+c
sleep 0.5
exported=$(xclip -o -selection clipboard 2>/dev/null)
# A word of five letters or more from the middle of the lesson, as an editor holds it.
copied=$(python3 -c 'import re, sys; w = [x for x in re.findall("[\u05d0-\u05ea]{5,}", sys.stdin.read())]; print(w[len(w) // 2] if w else "")' <<<"$exported")
echo "     copied from the exported lesson: '$copied'"
check "Ctrl+C exports the lesson's text" test -n "$copied"
printf %s "$copied" | xclip -selection clipboard 2>/dev/null
sleep 0.3
open_dialog
e2e_keys ctrl+v
sleep 0.2
import -window "$DIALOG" "$out/pasted.png"
$measure field "$out/pasted.png" "$out/pasted.pgm" >/dev/null
pasted=$(tesseract "$out/pasted.pgm" - -l heb --psm 7 2>/dev/null | tr -d ' \n')
echo "     OCR of the field after Ctrl+V: '$pasted'"
check "the field shows the pasted word as the lesson shows it" test "$pasted" = "$copied"
e2e_keys Return
sleep 0.8
import -window "$WIN" "$out/pasted-found.png"
check "the pasted word is found: the dialog closes" test "$(xdotool getactivewindow)" = "$WIN"
check "and its match is highlighted" test -n "$(value box "$($measure colour "$out/pasted-found.png" 255 255 0)")"
e2e_stop

# ---- 4: Scroll Lock lit before the start ----
SCROLL_LOCK=1 start_reader
open_dialog
e2e_type 'thk '  # the space keeps the caret clear of the k
sleep 0.2
import -window "$DIALOG" "$out/scroll-lock.png"
$measure field "$out/scroll-lock.png" "$out/scroll-lock.pgm" >/dev/null
latin=$(tesseract "$out/scroll-lock.pgm" - -l eng --psm 7 2>/dev/null | tr -d ' \n')
echo "     OCR with Scroll Lock lit: '$latin'"
check "with the Scroll Lock indicator lit at start, t h k type Latin thk, left to right" test "$latin" = "thk"
e2e_stop

echo "screenshots in $out"
[ "$failures" -eq 0 ] && echo "desktop check: all passed" || echo "desktop check: $failures failed"
exit $((failures > 0))
