#pragma once

// How long a toast stays up unless its setDuration() says otherwise.
constexpr int kToastShownMs = 2000;
