# The snow task strip: another viewer's snow gift (A172G01 雪花礼物1) to the
# anchor refreshes the strip over the gift panel while it shows (open the
# gift panel and pick a snow gift of the activity tab first).
push LiveResult.LiveRoomSendGiftsBroadcast "{\"roomId\":\"$room\",\"type\":1,\"fromUserId\":\"10010\",\"fromNickName\":\"%E5%B0%8F%E7%BA%A2\",\"fromFunlevel\":1,\"giftId\":\"A172G01\",\"giftNum\":1,\"groupNum\":1,\"totalGiftDiamond\":100,\"income\":100,\"receiverInfos\":[{\"toUserId\":\"10002\",\"toNickName\":\"%E6%BC%94%E7%A4%BA%E4%B8%BB%E6%92%AD\",\"toFunlevel\":1}]}"
