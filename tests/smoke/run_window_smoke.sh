#!/usr/bin/env bash
# The game in a real window: kivora on a virtual X display (Xvfb) for a few
# seconds, a screenshot of the whole display (xwd -root), checked to show the
# table. The program starts in a folder of its own without game data, so it
# has to find the data next to its build. Then the ways out: a close request
# (SIGTERM) ends it with 0; its window destroyed from outside (xdotool
# windowclose) and its display going away end it with 0 or 1 and no
# sanitizer report; without any display it says so in one line and ends
# with 1.
#
#   run_window_smoke.sh KIVORA CHECKER BACKGROUND_PNG [SECONDS]
#
# With KIVORA_KEEP_SHOTS set the folder stays, with the screenshot as
# window.png.
# Xvfb and the program end whatever happens: both run under `timeout`, and
# the script stops them on every way out.
set -uo pipefail

kivora=$1
checker=$2
background=$3
seconds=${4:-4}
limit=$((seconds + 30))

work=$(mktemp -d "${TMPDIR:-/tmp}/kivora-smoke-XXXXXX")
pids=()

stop() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

# reap PID: waits for its end; its status is the function's.
reap() {
  local status
  wait "$1"
  status=$?
  local kept=() pid
  for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
  pids=("${kept[@]}")
  return "$status"
}

cleanup() {
  local pid
  for pid in "${pids[@]}"; do stop "$pid"; done
  if [ -n "${KIVORA_KEEP_SHOTS:-}" ]; then
    echo "window smoke: kept $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "window smoke: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log"):" >&2
    cat "$log" >&2
  done
  exit 1
}

command -v xdotool >/dev/null || fail "xdotool is missing (scripts/install-deps installs it)"

# start_display NAME: an Xvfb that picks a free display and writes its
# number to fd 3; sets display and display_pid.
start_display() {
  timeout "$limit" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
    3>"$work/$1.display" >"$work/$1-xvfb.log" 2>&1 &
  display_pid=$!
  pids+=("$display_pid")
  for _ in $(seq 100); do
    [ -s "$work/$1.display" ] && break
    kill -0 "$display_pid" 2>/dev/null || break
    sleep 0.1
  done
  display=":$(tr -d '[:space:]' <"$work/$1.display")"
  [ "$display" != ":" ] || fail "Xvfb did not start"
}

# Under LeakSanitizer (the asan preset), leaks of the system's libraries are
# not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/lsan-system.supp"

# start_kivora NAME [ENV...]: the program in a folder of its own, its output
# in NAME.log; sets kivora_pid.
start_kivora() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && exec env "$@" SDL_AUDIODRIVER=dummy timeout "$limit" "$kivora" \
    >"$work/$name.log" 2>&1) &
  kivora_pid=$!
  pids+=("$kivora_pid")
}

# wait_window DISPLAY: until the program's window is there.
wait_window() {
  DISPLAY=$1 timeout 20 xdotool search --sync --classname '^kivora$' >/dev/null ||
    fail "no window of kivora on $1"
}

# ended_cleanly NAME STATUS WHAT: 0 or 1, and no sanitizer report.
ended_cleanly() {
  case $2 in 0 | 1) ;; *) fail "kivora ended with status $2 after $3" ;; esac
  if grep -qE 'Sanitizer|runtime error' "$work/$1.log"; then
    fail "a sanitizer report after $3"
  fi
}

start_display main
start_kivora window DISPLAY="$display" SDL_VIDEODRIVER=x11
sleep "$seconds"
kill -0 "$kivora_pid" 2>/dev/null || fail "kivora ended before the screenshot"
xwd -root -silent -display "$display" -out "$work/shot.xwd" || fail "xwd failed"

# A close request ends the program cleanly.
kill -TERM "$kivora_pid"
reap "$kivora_pid"
status=$?
[ "$status" -eq 0 ] || fail "kivora ended with status $status after the close request"
ended_cleanly window 0 "the close request"

png=()
[ -n "${KIVORA_KEEP_SHOTS:-}" ] && png=("$work/window.png")
"$checker" "$work/shot.xwd" "$background" "${png[@]}" || fail "the screenshot does not show the table"

# Its window destroyed by another program.
start_kivora destroyed -u SDL_VIDEODRIVER DISPLAY="$display"
wait_window "$display"
DISPLAY=$display xdotool search --classname '^kivora$' windowclose ||
  fail "xdotool could not destroy the window"
reap "$kivora_pid"
ended_cleanly destroyed $? "its window was destroyed"

# Its display gone: the connection breaks.
start_display lost
start_kivora lost -u SDL_VIDEODRIVER DISPLAY="$display"
wait_window "$display"
stop "$display_pid"
reap "$display_pid"
reap "$kivora_pid"
ended_cleanly lost $? "its display went away"

# No display at all, and no driver asked for.
start_kivora nodisplay -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
reap "$kivora_pid"
status=$?
[ "$status" -eq 1 ] || fail "kivora ended with status $status without a display"
grep -q 'no display found' "$work/nodisplay.log" || fail "no word that no display was found"
ended_cleanly nodisplay 1 "no display was found"
