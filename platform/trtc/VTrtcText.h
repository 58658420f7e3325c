#pragma once

#include <QString>

#include <string>

// The SDK interface speaks UTF-8 std::string; the engine works in QString.
namespace VTrtcText {

inline std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace VTrtcText
