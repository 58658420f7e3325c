#!/usr/bin/env bash
# Plays room-activity scenes to a room of a server that scripts/run.sh started.
# Each scene is a file scripts/activity-scenes/<name>.sh that calls `push`
# (and `push_user`) and may wait with `pause <seconds>` between steps.
#   scripts/demo-activities.sh <admin token> [scene ...]   (default: every scene)
#   CV_DEMO_ROOM (default LP10002: the hall's demo room 880001 is watched as
#   its anchor's live room, whose members get the room's pushes) and
#   CV_DEMO_USER (default 10001) set the room and the own user.
set -euo pipefail
token="${1:?usage: scripts/demo-activities.sh <admin token> [scene ...]}"
shift
room="${CV_DEMO_ROOM:-LP10002}"
user="${CV_DEMO_USER:-10001}"
root="$(cd "$(dirname "$0")/.." && pwd)"
server="${CV_BUILD_DIR:-$root/build}/bin/cvdevserver"
scenes="$root/scripts/activity-scenes"

push() {
  "$server" --admin-token "$token" --push "$1" --push-room "$room" "$2" >/dev/null
}
push_user() {
  "$server" --admin-token "$token" --push "$1" --push-user "$user" "$2" >/dev/null
}
pause() {
  sleep "$1"
}

if [ "$#" -eq 0 ]; then
  set -- $(ls "$scenes" | sed -n 's/\.sh$//p')
fi
for scene in "$@"; do
  file="$scenes/$scene.sh"
  [ -f "$file" ] || { echo "no scene $scene (see $scenes)" >&2; exit 2; }
  echo "scene $scene"
  # shellcheck source=/dev/null
  . "$file"
done
