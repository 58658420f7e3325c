/*
 * Reads entrance.json afresh for a user, so an edited file counts from the next push, and lays
 * that user's entry over the push's fields.
 */
#include "VDevEntranceFields.h"

#include "VDevServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QVariantMap VDevEntranceFields::of(const QString& userId)
{
    QFile file(QDir(VDevServer::defaultDataFolder()).filePath(QStringLiteral("entrance.json")));
    if (userId.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value(userId).toObject().toVariantMap();
}

void VDevEntranceFields::fill(const QString& userId, QVariantMap& fields)
{
    const QVariantMap entrance = of(userId);
    // insert() replaces, so the entry wins over a value already in the push.
    for (auto it = entrance.constBegin(); it != entrance.constEnd(); ++it)
        fields.insert(it.key(), it.value());
}
