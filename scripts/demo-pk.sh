#!/usr/bin/env bash
# Plays a PK of the demo anchor (10002) against 对战主播 (10006) to a room of a
# server that scripts/run.sh started, one push a second: the invitation, the
# fight with both sides' scores through the kill moment, the result and the
# punishment, then its end.
#   scripts/demo-pk.sh <admin token> [room id, default 880001] [seconds of fight, default 30]
set -euo pipefail
token="${1:?usage: scripts/demo-pk.sh <admin token> [room id] [seconds]}"
room="${2:-880001}"
seconds="${3:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
server="${CV_BUILD_DIR:-$root/build}/bin/cvdevserver"
peer_room="LP10006"

push() {
  "$server" --admin-token "$token" --push "$1" --push-room "$room" "$2" >/dev/null
}
invite() {
  push LiveResult.InviteActionBroadcast "{\"inviterId\":\"10002\",\"inviterName\":\"演示主播\",\"inviteeId\":\"10006\",\"inviteeName\":\"对战主播\",\"type\":$1,\"duration\":$seconds,\"title\":\"PK挑战\",\"content\":\"来一场PK吧\",\"waitFightDuration\":15}"
}
rank() {
  push LiveResult.FightRankInfo "{\"roomId\":\"$1\",\"total\":$2,\"isChange\":true,\"killMomentStatus\":$3,\"remainSecondToEnterKillMoment\":20,\"remainSecondToSuccessKill\":${4:-0},\"pkLeadValue\":$(($2 / 2)),\"targetPkValue\":5000,\"propCountDown\":10,\"bufferText\":\"积分加成\",\"userInfos\":[{\"userId\":\"10001\",\"userName\":\"演示观众\",\"funLevel\":5,\"score\":$2}]}"
}
win() {
  push LiveResult.FightWinInfoBroadcast "{\"userId\":\"10002\",\"total\":$2,\"fightId\":\"10006\",\"fightTotal\":$3,\"type\":$1,\"countDown\":$4,\"userInfos\":[{\"userId\":\"10001\",\"userName\":\"演示观众\",\"funLevel\":5,\"score\":$2}]}"
}

# The waiting banner counts a few seconds before the answer.
invite 0
sleep 5
invite 2
total=0
for left in $(seq "$seconds" -1 1); do
  push LiveResult.FightHeartBeatBroadcast "{\"type\":5,\"duration\":$left}"
  if [ $((left % 5)) -eq 0 ]; then
    total=$((total + 400))
    # The kill moment comes in the last third: entered, then won.
    status=0
    [ "$left" -le $((seconds / 3)) ] && status=1
    # Both rooms report the fight's one kill state.
    rank "$room" "$total" "$status" "$left"
    rank "$peer_room" $((total / 2)) "$status" "$left"
  fi
  sleep 1
done
punish=20
win 6 "$total" $((total / 2)) "$punish"
for left in $(seq "$punish" -1 1); do
  sleep 1
  push LiveResult.FightHeartBeatBroadcast "{\"type\":6,\"duration\":$left}"
done
win 7 "$total" $((total / 2)) 0
