# The annual box: the box with its badge and countdown (click it for the
# queue), the award popup, the missed page a little later, and the result
# line in the public chat whose button opens the result popup.
push RedPacketRainResult.RoomRedPacketRainInfo '{"num":3,"rainId":"AR880001-1","type":1,"countdown":45}'
pause 6
push RedPacketRainResult.RoomRedPacketRainResultNotice '{"noticeType":1,"type":1,"num":3,"rainType":1,"thanking":"感谢大佬的年度号角！","resultList":[{"userId":"10001","nickname":"演示观众","headUrl":"head/10001.png","type":1,"num":3,"isWarriorCloak":false},{"userId":"10002","nickname":"演示主播","headUrl":"head/10002.png","type":2,"num":2,"isWarriorCloak":false},{"userId":"10010","nickname":"小红","headUrl":"head/10010.png","type":1,"num":1,"isWarriorCloak":true}]}'
pause 6
push RedPacketRainResult.RoomRedPacketRainResultNotice '{"noticeType":2,"type":2,"num":0,"rainType":2,"thanking":"","resultList":[]}'
pause 3
push RedPacketRainResult.RoomRedPacketRainResult '{"rainId":"AR880001-1"}'
push RedPacketRainResult.RoomRedPacketRainResult '{"rainId":"AR880001-2"}'
pause 3
push RedPacketRainResult.RoomRedPacketRainInfo '{"num":2,"rainId":"AR880001-2","type":2,"countdown":12}'
