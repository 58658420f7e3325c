# The corner boxes of the video area: the countdown tips box (four digits
# over its clock, from 125 s) and the love box (three digits over its heart,
# from 90 s); a click on either opens its activity page.
push ActivityResult.CommonCountDownTipsBroadcast '{"actId":"A91","doubleRemainSecond":125,"h5url":"activity/countdown/index.html","pcShowClock":"app_countdown_clock"}'
pause 2
push ActivityResult.LuckyBagDoubleTipsBroadcast '{"actId":"A90","doubleRemainSecond":90,"h5url":"activity/luckyBag/double.html","pcShowClock":"app_love_clock"}'
