# The small banner of the video room: a tip for the first-recharge offer
# banner (104, none in the demo tips) lights its red dot when that page turns
# up; then the whole tip list is replaced: only the star-energy banner (106)
# keeps a dot.
push_user ActivityResult.BannerTip "{\"id\":104,\"tipNum\":3}"
pause 12
push_user ActivityResult.BannerTipList "{\"list\":[{\"id\":106,\"tipNum\":1},{\"id\":104,\"tipNum\":0},{\"id\":999,\"tipNum\":5}]}"
