#pragma once

#include <QString>

// Markers in front of the content of a public-chat line: the prank menu of a
// user (content: that user's id) and a chosen prank (content: its text).
inline const QString kPrankMenuMarker = QStringLiteral("[/////整蛊菜单/////]===");
inline const QString kPrankMessageMarker = QStringLiteral("[/////整蛊消息/////]==*==");
