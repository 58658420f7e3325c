#!/usr/bin/env bash
# Starts a PK of the demo anchor (10002) against 对战主播 (10006) on a server
# that scripts/run.sh started: the server pushes it to both anchors' live rooms
# (LP10002, LP10006), moves each side's score by the gifts sent to its anchor,
# opens the kill moment in the fight's last third, then tells each room its
# result and runs the punishment to the end.
#   scripts/demo-pk.sh <admin token> [seconds of fight, default 90] [seconds of punishment, default 20]
set -euo pipefail
token="${1:?usage: scripts/demo-pk.sh <admin token> [seconds] [punishment seconds]}"
seconds="${2:-90}"
punish="${3:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
server="${CV_BUILD_DIR:-$root/build}/bin/cvdevserver"

"$server" --admin-token "$token" --start-pk \
  "{\"inviterId\":\"10002\",\"inviteeId\":\"10006\",\"seconds\":$seconds,\"punishSeconds\":$punish,\"killSeconds\":$((seconds / 3)),\"killLead\":5000}"
