# The annual PK badge over the video of the room, then the warrior-cloak
# prop handed to the own user (the lobby's cloak switch shows).
push ActivityResult.AnnualPKInfos "{\"isInPK\":true,\"isUnionPK\":false,\"memberIcon\":\"pk/member.png\",\"targetIcon\":\"pk/target.png\",\"highScoreRate\":\"1.09:1\",\"scoreGap\":12000,\"memberScore\":152000,\"targetScore\":140000,\"jumpUrl\":\"2022/annualPk/index.html?roomId=$room\"}"
pause 8
push ActivityResult.AnnualPKInfos "{\"isInPK\":true,\"isUnionPK\":true,\"memberIcon\":\"\",\"targetIcon\":\"\",\"highScoreRate\":\"1:1\",\"scoreGap\":-1234567,\"memberScore\":30,\"targetScore\":1234597,\"jumpUrl\":\"2022/annualPk/index.html?roomId=$room\"}"
pause 6
push ActivityResult.AnnualPKInfos "{\"isInPK\":true,\"isUnionPK\":false,\"memberIcon\":\"pk/member.png\",\"targetIcon\":\"pk/target.png\",\"highScoreRate\":\"1.25:1\",\"scoreGap\":30000,\"memberScore\":150000,\"targetScore\":120000,\"jumpUrl\":\"2022/annualPk/index.html?roomId=$room\"}"
push_user BroadcastResult.getWarriorCloakPropBroadcast "{\"userId\":\"$user\"}"
