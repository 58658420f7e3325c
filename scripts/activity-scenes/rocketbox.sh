# The rocket box: the box with its badge and countdown over the video (click
# it to open the demo room's first box once), then a later state with more
# boxes and fewer seconds.
push ActivityResult.RoomACRocketBoxInfoVo '{"boxNum":2,"overTime":120,"isOpen":false,"boxId":"RB880001-1"}'
pause 8
push ActivityResult.RoomACRocketBoxInfoVo '{"boxNum":3,"overTime":45,"isOpen":false,"boxId":"RB880001-1"}'
