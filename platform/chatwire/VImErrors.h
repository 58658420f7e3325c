#pragma once

// Result codes of the IM endpoint and of the client.
namespace VImErrors {
constexpr int kOk = 0;
constexpr int kMuted = 10017; // the sender is muted in the group
constexpr int kImagesPaused = 10061; // sending pictures is paused
constexpr int kRefused = 120009; // refused; the text says why
constexpr int kTooLarge = 120010; // message or picture too large
constexpr int kBadSign = 9601; // login: signature not accepted
constexpr int kBadRequest = 9602;
constexpr int kNoGroup = 9603;
constexpr int kJoinDenied = 9604;
constexpr int kNotLoggedIn = 9605;
constexpr int kNetwork = -200; // no connection, or it dropped
constexpr int kTimeout = -1301; // no answer in time
constexpr int kBadAnswer = -1302; // the answer holds a value we refuse
} // namespace VImErrors
