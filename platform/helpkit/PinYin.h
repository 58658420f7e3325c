#pragma once

#include <QString>

// The sort letter of a name, one upper-case character: an ASCII letter gives
// itself upper-cased; a first-level GB2312 hanzi gives the initial of its
// pinyin; digits, other characters, rarer hanzi and an empty text give "#".
// Leading white space is skipped.
QString firstPinYinLetter(const QString& text);
