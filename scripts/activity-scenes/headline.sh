# The headline race: the own user's entry from the headline list (source 94)
# opens the participation popup; a headline gift of another viewer (A184G001
# 头条火箭) refreshes the bar over the gift panel while it shows (open the gift
# panel and pick a headline gift first).
push RoomResult.EnterRoomBroadcast "{\"roomId\":\"$room\",\"userId\":\"$user\",\"anchorId\":\"10002\",\"nickName\":\"演示观众\",\"source\":94,\"isWarriorCloak\":false}"
pause 3
push LiveResult.LiveRoomSendGiftsBroadcast "{\"roomId\":\"$room\",\"type\":1,\"fromUserId\":\"10010\",\"fromNickName\":\"%E5%B0%8F%E7%BA%A2\",\"fromFunlevel\":1,\"giftId\":\"A184G001\",\"giftNum\":1,\"groupNum\":1,\"totalGiftDiamond\":10000,\"income\":10000,\"receiverInfos\":[{\"toUserId\":\"10002\",\"toNickName\":\"%E6%BC%94%E7%A4%BA%E4%B8%BB%E6%92%AD\",\"toFunlevel\":1}]}"
