# The voice room's banner strip (watch the union room 880002: CV_DEMO_ROOM
# set to its room): a tip for an entry hidden right of the first five lights
# the right arrow's dot, a tip for the first entry its own dot.
push_user ActivityResult.BannerTip "{\"id\":208,\"tipNum\":2}"
pause 3
push_user ActivityResult.BannerTip "{\"id\":201,\"tipNum\":4}"
