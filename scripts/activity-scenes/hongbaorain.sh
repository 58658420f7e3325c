# The red-envelope rain: its game over the video area (it closes itself after
# 3 s), the rain's award for a winner (the timed result list of HB1001), a
# loser's text popup, the chat's result line (its link opens the rank list), the
# activity rain's game, then a first-recharge push raising the recharge level.
push HongBaoRainResult.HongBaoRainStartBroadcast "{\"roomId\":\"$room\",\"hongbaoId\":\"HB1001\",\"h5Url\":\"activity/rain/game/index.html\",\"level\":2}"
pause 5
push HongBaoRainResult.HongBaoRainAwardBroadcast '{"hongbaoId":"HB1001","hadAward":true}'
pause 4
push HongBaoRainResult.HongBaoRainAwardBroadcast '{"hongbaoId":"HB1001","hadAward":false}'
pause 2
push HongBaoRainResult.HongBaoRainOpenResultBroadcast '{"hongbaoId":"HB1001","activityId":"HR1","periodIndex":1}'
pause 2
push ActivityRainResult.RainStartBroadcast "{\"roomId\":\"$room\",\"rainId\":\"AR1001\",\"h5Url\":\"activity/rain/game/index.html\",\"rainIcon\":\"a150_icon.png\"}"
pause 5
push_user BroadcastResult.FirstRechargeBroadcast '{"level":1,"isFirst":true}'
