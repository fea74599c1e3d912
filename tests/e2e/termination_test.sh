#!/usr/bin/env bash
# A SIGTERM (as at a logout) while any dialog or message box is up ends the
# run cleanly: code 0 and the settings saved. Each is opened by keys, as a
# user opens it, in a run of its own.
#   termination_test.sh READER       (ONLY="NAME..." runs those cases alone)
set -u
reader=${1:?usage: termination_test.sh READER}
. "$(dirname "$0")/session.sh"

product="Quenmoor (Hebrew)"
pdf="$HOME/$product.pdf"  # the name Print to File offers first

# Waits for a window of the program with this title (a pattern) besides the
# main window and the one given; its id in FOUND. About and Search bear the
# main window's title, the overwrite question its file dialog's.
FOUND=
other_window() {
  local title=$1 besides=${2:-}
  for _ in $(seq 200); do
    FOUND=$(xdotool search --all --pid "$APP_PID" --onlyvisible --name "^$title\$" 2>/dev/null |
      grep -vx -e "$WIN" -e "${besides:-none}" | head -1)
    [ -n "$FOUND" ] && return 0
    sleep 0.05
  done
  return 1
}

# The keys that open each one, from the main window. (In the File menu, A
# is also Append: Return takes About, the first item.)
main_title='Quenmoor \(Hebrew\)'
open_font() { e2e_keys ctrl+f; other_window "Choose Font"; }
open_about() { e2e_keys alt+f Return; other_window "$main_title"; }
open_chooser() { e2e_keys ctrl+d; other_window "Choose Section"; }
open_search() { e2e_keys ctrl+w; other_window "$main_title"; }
open_remove_bookmark() {  # Go > Bookmark adds it, the second asks
  e2e_keys alt+g b
  sleep 0.3
  e2e_keys alt+g b
  other_window "Bookmark"
}
open_page_setup() { e2e_keys ctrl+p; other_window "Page Setup"; }
open_margins_warning() {  # the top margin as high as it goes, in whatever unit is shown, and OK
  open_page_setup || return 1
  local setup=$FOUND
  sleep 0.5
  e2e_keys Tab Tab Tab
  xdotool key --clearmodifiers --repeat 40 --delay 20 Prior
  e2e_keys Return
  other_window "Page Setup" "$setup"
}
open_print_to_file() { open_page_setup && sleep 0.5 && e2e_keys Return && other_window "Print to File"; }
open_overwrite_question() {  # the name offered first is taken
  : >"$pdf"
  open_print_to_file || return 1
  local files=$FOUND
  sleep 0.5
  e2e_keys Return
  other_window "Print to File" "$files"
}

cases=(${ONLY:-font about chooser search remove_bookmark page_setup margins_warning print_to_file overwrite_question})

settings=$(e2e_settings_file)
for name in "${cases[@]}"; do
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\%s]\n"FontName"="DejaVu Sans"\n' \
    "$product" >"$settings"
  rm -f "$pdf"
  e2e_start "$reader"
  if [ -z "$WIN" ]; then
    fail "$name: no window"
    e2e_stop_app
    continue
  fi
  xdotool windowactivate --sync "$WIN"
  if ! "open_$name"; then
    fail "$name: the keys opened nothing"
    e2e_stop_app
    continue
  fi
  sleep 0.3
  e2e_stop_app
  [ "$APP_STATUS" = 0 ] || fail "$name: ended with status $APP_STATUS"
  grep -q '^"Flags"=dword:' "$settings" || fail "$name: the settings were not saved"
  if [ "$name" = remove_bookmark ]; then
    # Ending the run answers the question No: the bookmark stays.
    grep -q '^"Bookmarks"=hex:01,00,00,00$' "$settings" || fail "$name: the bookmark was removed"
  fi
done

e2e_verdict "termination under every dialog and message box: each run ended cleanly" 20
