#!/usr/bin/env bash
# Builds the client and runs it against the local platform server.
#   scripts/run.sh [--fresh-state] [--demo] [client options...]
# --fresh-state starts the server's state (run/devserver-state.sqlite) again
# from the demo data, also when the file is damaged (which otherwise stops
# the start; the server names the copy it set aside); the file before is set
# aside first as run/devserver-state.sqlite.previous (the server's line says so).
# --demo (or CV_DEMO_ACCOUNT=10001|10002|10003|10007|10008|10010) logs in at once with a demo
# account of devserver/data/README.md; its password goes to the client's
# standard input, not its command line.
# CV_ROOM_SLOTS shows the room window and names its public slots without
# arguments that run once the lobby shows, e.g. CV_ROOM_SLOTS=sltOpenAnchorOptionPanel for the anchor's
# open-live options (sltOpenHosterOptionPanel: a host's channels).
# CV_PHONE_GATES=0 starts the server with --phone-gates 0: chat, guards, pranks
# and the mic ask an account without a bound number (10008) to bind one.
set -euo pipefail
demo="${CV_DEMO_ACCOUNT:-}"
fresh_state=()
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh-state) fresh_state=(--fresh) ;;
    --demo) demo="${demo:-10001}" ;;
    *) break ;;
  esac
  shift
done
demo_password=""
case "$demo" in
  "") ;;
  10001) demo_password="demo1234" ;;
  10002) demo_password="anchor1234" ;;
  10003) demo_password="123456" ;;
  10007) demo_password="demo7777" ;;
  10008) demo_password="demo8888" ;;
  10010) demo_password="demo5678" ;;
  *) echo "run.sh: unknown demo account $demo (10001, 10002, 10003, 10007, 10008 or 10010)" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CV_BUILD_DIR:-$root/build}"
run="$build/run"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (set DISPLAY, or start one, e.g. Xvfb :99 & xcompmgr -d :99 & DISPLAY=:99 scripts/run.sh)" >&2
  exit 2
fi

"$root/scripts/setup.sh"
# Only the two programs it runs (the client brings its run folder).
run_targets="CvAudience cvdevserver"
CV_BUILD_TARGETS="${CV_BUILD_TARGETS:-$run_targets}" "$root/scripts/build.sh"

server_out="$(mktemp)"
server_err="$(mktemp)"
server_args=("${fresh_state[@]}")
if [ -n "${CV_PHONE_GATES:-}" ]; then
  server_args+=(--phone-gates "$CV_PHONE_GATES")
fi
# The server's state (accounts, passwords, tickets, presence, ...) lives in
# the run folder: a restarted server takes up what the users changed and
# the client's re-logon (remove the file to start from the demo data again).
"$build/bin/cvdevserver" --port 0 --write-config "$run/Config/GlobalConfig.json" \
  --state "$run/devserver-state.sqlite" "${server_args[@]}" >"$server_out" 2> >(tee "$server_err" >&2) &
server_pid=$!
cleanup() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out" "$server_err"
}
trap cleanup EXIT

# A server that ends before it is ready: its own message, then stop.
not_started() {
  wait "$server_pid" 2>/dev/null || true
  grep '^cvdevserver: ' "$server_err" | sed 's/^/run.sh: /' >&2 || true
  if grep -q '^cvdevserver: cannot use the state: .* is damaged' "$server_err"; then
    echo "run.sh: scripts/run.sh --fresh-state starts a new state from the demo data (the file before is set aside)" >&2
  fi
  echo "run.sh: cvdevserver did not start" >&2
  exit 1
}
for _ in $(seq 1 100); do
  grep -q '^cvdevserver ready' "$server_out" && break
  kill -0 "$server_pid" 2>/dev/null || not_started
  sleep 0.1
done
grep -q '^cvdevserver ready' "$server_out" || { echo "run.sh: cvdevserver is not ready" >&2; exit 1; }
grep -m 1 '^cvdevserver state' "$server_out" | sed 's/^/run.sh: /' || true
echo "run.sh: $(grep -m 1 '^cvdevserver ready' "$server_out")"
# The token of the server's "POST /admin/push" (see devserver/data/README.md).
for _ in $(seq 1 20); do
  grep -q '^cvdevserver admin token' "$server_out" && break
  sleep 0.1
done
grep -m 1 '^cvdevserver admin token' "$server_out" | sed 's/^/run.sh: /' || true

cd "$run"
# The local audio/video engine shows the users the server sees publishing in
# the room (CV_TRTC_REMOTE_USERS, "user" or "roomId:user" comma separated,
# adds simulated ones), and offers a camera of its own (a test pattern) to
# go live with.
export CV_TRTC_CAMERAS="${CV_TRTC_CAMERAS:-本机测试摄像头}"
if [ "$(id -u)" -eq 0 ]; then
  # The web engine cannot use its sandbox as root.
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
status=0
if [ -n "$demo" ]; then
  echo "run.sh: logging in as demo account $demo"
  printf '%s\n' "$demo_password" | ./CvAudience --username "$demo" --password-stdin "$@" || status=$?
else
  ./CvAudience "$@" || status=$?
fi
exit "$status"
