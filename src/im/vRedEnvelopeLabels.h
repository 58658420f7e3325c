#pragma once

#include <QString>

// The constant label tables of the brothers-group red envelopes; a key a
// table does not hold gives an empty text (no picture).
namespace vRedEnvelopeLabels {

// The line shown instead of an amount: 2 "手慢没了", 4 "超过24小时不能抢啦".
QString statusText(int status);
// The border image of an envelope's frame by envelope type (1-3).
QString dialogPicture(int type);
// The edition name by envelope type: 1 "成员版", 2 "炫耀版", 3 "全世界版".
QString editionName(int type);

} // namespace vRedEnvelopeLabels
