#!/usr/bin/env bash
# The game in a real window: kivora on a virtual X display (Xvfb) for a few
# seconds, a screenshot of the whole display (xwd -root), checked to show the
# table. The program starts in a folder of its own without game data, so it
# has to find the data next to its build.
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
xvfb_pid=""
kivora_pid=""

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
}

cleanup() {
  stop "$kivora_pid"
  stop "$xvfb_pid"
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
  if [ -s "$work/kivora.log" ]; then
    echo "--- kivora said:" >&2
    cat "$work/kivora.log" >&2
  fi
  exit 1
}

# Xvfb picks a free display and writes its number to fd 3.
timeout "$limit" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
display=$(tr -d '[:space:]' <"$work/display")
[ -n "$display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$display"

mkdir "$work/start"
# Under LeakSanitizer (the asan preset), leaks of the system's libraries are
# not the program's.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$(realpath "$0")")/lsan-system.supp"
(cd "$work/start" && SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  exec timeout "$limit" "$kivora" >"$work/kivora.log" 2>&1) &
kivora_pid=$!

sleep "$seconds"
kill -0 "$kivora_pid" 2>/dev/null || fail "kivora ended before the screenshot"
xwd -root -silent -display "$DISPLAY" -out "$work/shot.xwd" || fail "xwd failed"

# A close request ends the program cleanly.
kill -TERM "$kivora_pid"
wait "$kivora_pid"
status=$?
kivora_pid=""
[ "$status" -eq 0 ] || fail "kivora ended with status $status after the close request"

png=()
[ -n "${KIVORA_KEEP_SHOTS:-}" ] && png=("$work/window.png")
"$checker" "$work/shot.xwd" "$background" "${png[@]}" || fail "the screenshot does not show the table"
