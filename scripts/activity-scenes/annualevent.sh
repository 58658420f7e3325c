# The annual finals' results: three winners of the first final, then the
# second final's champion; the popup turns its pages every 4 s and a click
# on a winner's picture opens the finals' rule page.
push ActivityResult.ActivityEndResultList '{"activityType":"AC20_final_1","list":[{"id":"AF1-1","avatar":"app/logo/user/10002.png","nickName":"演示主播","h5Url":"activity/annual/rule.html","score":1288000,"rank":1,"unit":"票"},{"id":"AF1-2","avatar":"app/logo/user/10006.png","nickName":"对战主播","h5Url":"activity/annual/rule.html","score":966000,"rank":2,"unit":"票"},{"id":"AF1-3","avatar":"app/logo/user/10010.png","nickName":"小红","h5Url":"activity/annual/rule.html","score":520000,"rank":3,"unit":"票"}]}'
pause 14
push ActivityResult.ActivityEndResultList '{"activityType":"AC20_final_2","list":[{"id":"AF2-1","avatar":"app/logo/user/10001.png","nickName":"星光公会","h5Url":"activity/annual/rule.html","score":3650000,"rank":1,"unit":"分"}]}'
