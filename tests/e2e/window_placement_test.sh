#!/usr/bin/env bash
# With nothing stored the window opens at three quarters of the screen,
# centred; then it comes back where and as large as it was left, start after
# start, under a window manager that draws frames: normal, maximised and
# un-maximised, and at a scale factor of 2.
#   window_placement_test.sh READER
set -u
reader=${1:?usage: window_placement_test.sh READER}
. "$(dirname "$0")/session.sh"
LAST_FRAME=

# Settings with a face (no first-run dialog) and the given placement.
store_placement() {  # left top width height showCmd
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n"Left"=dword:%08x\n"Top"=dword:%08x\n"Width"=dword:%08x\n"Height"=dword:%08x\n"showCmd"=dword:%08x\n' \
    "$@" >"$(e2e_settings_file)"
}

maximised() { xprop -id "$WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }

# Waits for the outer rectangle to be the expected one (the window manager
# answers asynchronously). The stored values are the toolkit's pixels, scale
# screen pixels each: a frame edge of an odd number of screen pixels is half
# a stored one, so at a scale above 1 each edge may be off by the scale.
expect_frame() {  # what left top width height [scale]
  local what=$1 scale=${6:-1} want got ok
  want=($(($2 * scale)) $(($3 * scale)) $(($4 * scale)) $(($5 * scale)))
  for _ in $(seq 40); do
    got=($(e2e_frame))
    ok=1
    for i in 0 1 2 3; do
      local d=$((got[i] - want[i]))
      [ "${d#-}" -le $(((scale - 1) * 2)) ] || ok=0
    done
    [ "$ok" = 1 ] && { LAST_FRAME="${got[*]}"; return 0; }
    sleep 0.1
  done
  fail "$what: frame on screen is '${got[*]}', expected '${want[*]}'"
}

restart_cycle() {  # name scale: three starts of a normal window
  local name=$1 scale=$2 left=100 top=60 width=600 height=420 first_frame=
  [ "$scale" = 2 ] && { left=50; top=30; width=500; height=400; }
  store_placement $left $top $width $height 1
  for start in 1 2 3; do
    e2e_start env QT_SCALE_FACTOR="$scale" "$reader"
    [ -n "$WIN" ] || { fail "$name: start $start, no window"; return; }
    expect_frame "$name, start $start" $left $top $width $height "$scale"
    [ "$start" = 1 ] && first_frame=$LAST_FRAME
    [ "$LAST_FRAME" = "$first_frame" ] || fail "$name, start $start: frame '$LAST_FRAME', at start 1 '$first_frame'"
    e2e_stop_app
    [ "$APP_STATUS" = 0 ] || fail "$name, start $start: exit status $APP_STATUS"
    [ "$(stored_placement)" = "$left $top $width $height 1" ] ||
      fail "$name, start $start: stored '$(stored_placement)', expected '$left $top $width $height 1'"
  done
}

# A face but no placement: three quarters of the 1280 x 1024 screen (openbox
# keeps no panel), centred; and that is what is stored.
first_start() {
  printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Dravenholt\\Quenmoor (Hebrew)]\n"FontName"="DejaVu Sans"\n' \
    >"$(e2e_settings_file)"
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "first start: no window"; return; }
  expect_frame "first start" 160 128 960 768
  e2e_stop_app
  [ "$(stored_placement)" = "160 128 960 768 1" ] ||
    fail "first start: stored '$(stored_placement)', expected '160 128 960 768 1'"
}

maximised_cycle() {
  store_placement 120 80 560 400 3
  for start in 1 2 3; do
    e2e_start "$reader"
    [ -n "$WIN" ] || { fail "maximised: start $start, no window"; return; }
    for _ in $(seq 40); do maximised && break; sleep 0.1; done
    maximised || fail "maximised, start $start: the window is not maximised"
    e2e_stop_app
    [ "$(stored_placement)" = "120 80 560 400 3" ] ||
      fail "maximised, start $start: stored '$(stored_placement)', expected '120 80 560 400 3'"
  done
  # Un-maximised, it goes back to the stored rectangle, and keeps it.
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "un-maximised: no window"; return; }
  for _ in $(seq 40); do maximised && break; sleep 0.1; done
  wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
  expect_frame "un-maximised" 120 80 560 400
  e2e_stop_app
  [ "$(stored_placement)" = "120 80 560 400 1" ] ||
    fail "un-maximised: stored '$(stored_placement)', expected '120 80 560 400 1'"

  # Maximised during a run: the normal rectangle is what is stored.
  e2e_start "$reader"
  [ -n "$WIN" ] || { fail "maximised in the run: no window"; return; }
  wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
  for _ in $(seq 40); do maximised && break; sleep 0.1; done
  sleep 0.5
  e2e_stop_app
  [ "$(stored_placement)" = "120 80 560 400 3" ] ||
    fail "maximised in the run: stored '$(stored_placement)', expected '120 80 560 400 3'"
}

first_start
restart_cycle "normal" 1
restart_cycle "scale factor 2" 2
maximised_cycle

e2e_verdict "window placement: every start came back to the stored rectangle"
