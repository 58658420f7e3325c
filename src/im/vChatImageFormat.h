#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The picture formats a chat file is recognised as, told by its first bytes
// (never by its name).
namespace vChatImageFormat {
enum Kind
{
    Unknown = -1,
    Bmp,
    Jpeg,
    Png,
    Gif,
};

// Unknown for a file that cannot be opened too; *opened tells which.
Kind sniff(const QString& path, bool* opened = nullptr);
// The Qt format name of a kind ("" for Unknown).
QByteArray formatName(Kind kind);
// The picture's size from its header, read by the kind's own decoder (any
// decoder for Unknown) after the picture guard; invalid when unreadable or refused.
QSize headerSize(const QString& path, Kind kind, QString* reason = nullptr);
} // namespace vChatImageFormat
