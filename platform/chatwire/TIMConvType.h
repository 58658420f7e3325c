#pragma once

// Conversation kinds of the IM service.
enum TIMConvType
{
    TIMConvInvalid = 0,
    TIMConvC2C = 1, // one-to-one; the conversation id is the peer's user id
    TIMConvGroup = 2, // group; the conversation id is the group id
};
