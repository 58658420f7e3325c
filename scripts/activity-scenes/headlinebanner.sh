# The headline pill beside the anchor's name: place 1 with its lead (the gap
# shows after 11 s for 4 s), a highlight of 5 s counting down, a place beyond
# 20, hidden by a negative rank, then the room's place 3 again. The last
# pushed component is what a click on the pill reads back.
page="activity/headline/rank.html"
push HeadLineResult.HeadLineRoomComponent "{\"rank\":1,\"prevScoreGap\":12345,\"bufferTime\":false,\"leftTime\":0,\"openUrl\":\"$page\"}"
pause 16
push HeadLineResult.HeadLineRoomComponent "{\"rank\":2,\"prevScoreGap\":9999,\"leftTime\":5500,\"openUrl\":\"$page\"}"
pause 7
push HeadLineResult.HeadLineRoomComponent "{\"rank\":21,\"prevScoreGap\":99999,\"bufferTime\":false,\"openUrl\":\"$page\"}"
pause 3
push HeadLineResult.HeadLineRoomComponent "{\"rank\":-1,\"openUrl\":\"$page\"}"
pause 3
push HeadLineResult.HeadLineRoomComponent "{\"rank\":3,\"prevScoreGap\":1200,\"bufferTime\":false,\"openUrl\":\"$page\"}"
