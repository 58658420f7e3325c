# The activity rain: two result lines in the chat ("查看奖励" opens the award
# popup of AR1001 with its ranking, AR1002 the popup of nobody), a miss on its
# skin, then a won rain's page.
push ActivityRainResult.RainPublishBroadcast '{"rainId":"AR1001","message":"活动雨结束啦，看看谁抢到了幸运礼盒"}'
pause 1
push ActivityRainResult.RainPublishBroadcast '{"rainId":"AR1002","message":"这一场活动雨无人抢到奖励"}'
pause 2
push ActivityRainResult.RainAwardBroadcast '{"rainId":"AR1002","hadAward":false,"failBg":"a150_fail.png","awardedUserH5Url":""}'
pause 3
push ActivityRainResult.RainAwardBroadcast '{"rainId":"AR1001","hadAward":true,"failBg":"","awardedUserH5Url":"activity/rain/award.html?rainId=AR1001"}'
