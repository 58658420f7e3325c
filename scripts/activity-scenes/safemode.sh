# Safe mode: the notice to the own user (which also puts the account into
# safe mode on the server) shows the unlock popup; "去解决" sends a code that
# the server prints on its output ("devserver safe mode: unlock code …").
push_user BroadcastResult.SafeModeNoticeBroadcast '{}'
