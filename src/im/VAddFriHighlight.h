#pragma once

#include <QString>
#include <QStringList>

// The search key's place in a result text.
namespace VAddFriHighlight {
// Before the first occurrence, the key, the rest; empty when text does not
// contain key (case-sensitive).
inline QStringList pieces(const QString& text, const QString& key)
{
    const int at = text.indexOf(key);
    if (at < 0)
        return {};
    return { text.left(at), key, text.mid(at + key.size()) };
}
} // namespace VAddFriHighlight
