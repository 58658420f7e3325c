#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Per-user state files of the friend chat: INI files in the working folder,
// one group per user (the global "userId"), read with the system codec.
namespace vChatUserIni {
QVariant value(const QString& file, const QString& key, const QVariant& defaultValue = QVariant());
void setValue(const QString& file, const QString& key, const QVariant& value);
QStringList keys(const QString& file);
// Today's server date ("yyyy-MM-dd", local time).
QString serverDate();
} // namespace vChatUserIni
