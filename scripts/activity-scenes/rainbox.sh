# The corner rain box: three activity rains, the first in 125 s; the box
# counts down (the server counts the same rains by its clock), a click on the
# icon opens the rain's page and a click beside it the room's rain list.
push ActivityRainResult.RoomRainInfo '{"roomId":"'"$room"'","rainNum":3,"leftTime":125000,"pcRainIcon":"a150_icon.png","animation":"bxll_fjjb","currentRainH5Url":"activity/rain/index.html"}'
