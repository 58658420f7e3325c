#pragma once

#include <QString>

// Percent encoding of the text's UTF-8 bytes (QUrl::toPercentEncoding: only
// letters, digits and "-._~" stay as they are).
QString urlEncode(const QString& text);

// Percent decoding to UTF-8 text. Escapes that are not "%" + two hex digits
// stay as they are, '+' stays '+'; when the decoded bytes are not valid UTF-8
// the text is returned unchanged.
QString urlDecode(const QString& text);
