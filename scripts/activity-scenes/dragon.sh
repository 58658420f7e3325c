# The lucky dragon: the top-one title (its toggle opens the note), then the
# period's title with its countdown (its toggle opens the details, a click on
# them the activity page), the entry button (half-size page), and the result
# popup with the chief and two lucky users. The pushes go to the own user's
# sessions: room 880001 counts its viewers in its bound union room.
dragon_user() { # id nickname
  printf '{"userId":"%s","nickName":"%s","avatar":"/app/logo/user/dragon/%s.png"}' "$1" "$2" "$1"
}
anchor="$(dragon_user 10002 演示主播)"
chief="$(dragon_user 10010 贵族小王子)"
push_user ActivityResult.DragonRankTopOneBroadcast '{"remainSecond":600,"differ":15000,"isTopOne":true,"url":"activity/dragon/index.html"}'
pause 8
push_user ActivityResult.DragonTempleRankBroadcast "{\"remainSecond\":3700,\"differ\":12340,\"score\":875000,\"subScore\":325000,\"url\":\"activity/dragon/index.html\",\"userInfo\":$anchor,\"subUserInfo\":$chief}"
pause 2
push_user ActivityResult.DragonTempleJoinBroadcast '{"url":"activity/dragon/join.html"}'
pause 12
push_user ActivityResult.DragonResultBroadcast "{\"hadAward\":true,\"dragonScore\":50000,\"userInfo\":$anchor,\"subUserInfo\":$chief,\"userList\":[$(dragon_user 10001 演示观众),$(dragon_user 10003 小红)]}"
