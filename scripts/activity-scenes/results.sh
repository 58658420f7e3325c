# The activity result popups: the headline result of a winner (the list with
# the winners) and of a viewer who did not win (the text popup), then an
# award result pushed with its winners (the award list).
push HeadLineResult.ParticipateUserBroadcast "{\"targetId\":\"$room\",\"awarded\":true}"
pause 4
push HeadLineResult.ParticipateUserBroadcast "{\"targetId\":\"$room\",\"awarded\":false}"
pause 4
push ActivityResult.ActivityAwardResultInfo "{\"userId\":\"$user\",\"awardImage\":\"ac01.png\",\"awardDesc\":\"幸运奖励 ×1\",\"userIcon\":\"/head/$user.png\",\"rankList\":[{\"memberId\":\"10001\",\"memberName\":\"演示观众\",\"memberIcon\":\"/head/10001.png\"},{\"memberId\":\"10010\",\"memberName\":\"小红\",\"memberIcon\":\"/head/10010.png\"}]}"
