#!/usr/bin/env bash
# Runs a command on a virtual display of its own, which ends with it:
#   scripts/own-display.sh <program> [arguments...]
# Every test program runs this way, so no test's windows take the activation,
# the focus or the pointer of another's. Xvfb picks a free display number
# itself (-displayfd), so parallel runs cannot race for one.
set -uo pipefail
dir="$(mktemp -d "${TMPDIR:-/tmp}/cv-display.XXXXXX")"
xvfb=
child=
finish() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$dir/number"
# -noreset: a reset when the last client goes would end a test that opens a
# second connection later.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$dir/number" 2>"$dir/log" &
xvfb=$!
number=
read -r number <"$dir/number" || true
if [ -z "$number" ]; then
  echo "own-display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@" &
child=$!
wait "$child"
status=$?
child=
# A program ended by a signal ends this script by the same signal, so the
# runner reports the crash as a crash.
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
  trap - EXIT TERM INT
  finish
  kill -s "$((status - 128))" $$
fi
exit "$status"
