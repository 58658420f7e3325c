# The banner titles at the right edge of the video area: the A172 stage
# countdown with a holder (the "秒杀" badge under 30 s), the A179 skin, the
# angel's star energy (the tips bubble at its start, then full, closing 10 s
# later) and a finished stage without holder that closes the title.
push ActivityResult.RoomBuoyInfo "{\"roomId\":\"$room\",\"currTargetId\":\"t1\",\"leftTime\":40,\"targetNum\":1,\"activityId\":\"A172\",\"periodIndex\":1,\"jumpUrl\":\"activity/buoy.html\",\"userId\":\"10010\",\"userName\":\"%E5%B0%8F%E7%BA%A2\",\"userIcon\":\"/app/logo/user/randomFemale/F021\"}"
pause 14
push ActivityResult.RoomBuoyInfo "{\"roomId\":\"$room\",\"currTargetId\":\"t2\",\"leftTime\":25,\"targetNum\":1,\"activityId\":\"A179\",\"periodIndex\":2,\"jumpUrl\":\"activity/buoy.html\",\"userId\":\"10005\",\"userName\":\"demo\",\"userIcon\":\"/app/logo/user/randomFemale/F007\"}"
pause 6
push ActivityResult.RoomAngelInfo "{\"roomId\":\"$room\",\"currentNum\":250,\"completeNum\":1000,\"status\":1,\"startNum\":1}"
pause 6
push ActivityResult.RoomAngelInfo "{\"roomId\":\"$room\",\"currentNum\":1000,\"completeNum\":1000,\"status\":2,\"startNum\":0}"
pause 12
push ActivityResult.RoomBuoyInfo "{\"roomId\":\"$room\",\"leftTime\":0,\"targetNum\":2,\"activityId\":\"A172\"}"
