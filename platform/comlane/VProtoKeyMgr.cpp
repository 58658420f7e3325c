#include "VProtoKeyMgr.h"

#include "VInstanceOwner.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QReadLocker>
#include <QWriteLocker>

namespace {

// A positive key from a JSON number or numeric text; 0 when it is neither.
int keyFromJson(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        const int key = value.toInt(0);
        return (key > 0 && key == number) ? key : 0;
    }
    bool ok = false;
    const int key = value.toString().trimmed().toInt(&ok);
    return (ok && key > 0) ? key : 0;
}

} // namespace

VProtoKeyMgr* VProtoKeyMgr::getInstance()
{
    return VInstanceOwner::instance<VProtoKeyMgr>();
}

bool VProtoKeyMgr::loadProtoKeyFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "[Comlane] push keys not loaded:" << path << file.errorString();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qWarning().noquote() << "[Comlane] push keys not loaded:" << path
                             << (doc.isNull() ? error.errorString() : QStringLiteral("not a JSON object"));
        return false;
    }
    QHash<QString, int> keys;
    QHash<int, QString> names;
    const QJsonObject object = doc.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const int key = keyFromJson(it.value());
        if (key == 0) {
            qWarning().noquote() << "[Comlane] push key ignored (not a positive number):" << it.key();
            continue;
        }
        keys.insert(it.key(), key);
        if (!names.contains(key))
            names.insert(key, it.key());
    }
    {
        QWriteLocker locker(&m_lock);
        m_keys.swap(keys);
        m_names.swap(names);
    }
    qInfo().noquote() << "[Comlane] push keys loaded:" << path << size() << "names";
    return true;
}

QString VProtoKeyMgr::value(const QString& pushName) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_keys.constFind(pushName);
    return it == m_keys.constEnd() ? QString() : QString::number(*it);
}

int VProtoKeyMgr::key(const QString& pushName) const
{
    QReadLocker locker(&m_lock);
    return m_keys.value(pushName, 0);
}

QString VProtoKeyMgr::name(int key) const
{
    QReadLocker locker(&m_lock);
    return m_names.value(key);
}

int VProtoKeyMgr::size() const
{
    QReadLocker locker(&m_lock);
    return m_keys.size();
}
