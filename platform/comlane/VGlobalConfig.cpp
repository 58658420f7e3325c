/*
 * Holds the run-time settings as a table of texts, filled first from a JSON file and then by the
 * SDK-init reply, whose keys overwrite equal ones. Both sources turn JSON values into text with
 * jsonValueText() and store them through setConfig(), which signals real changes. One read-write
 * lock guards the table, the load result and the init info, while the two PCInfo records are
 * handed out by reference outside it. Typed readers such as getConfigInt() convert from text on
 * every call.
 */
#include "VGlobalConfig.h"

#include "VInstanceOwner.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QReadLocker>
#include <QWriteLocker>

#include <cmath>

namespace {

// Runs when the program or library loads and again from the constructor; registering the same name
// twice just yields the same type id. The names let both types travel through queued connections.
void registerConfigMetaTypes()
{
    qRegisterMetaType<VInitInfo>("VInitInfo");
    qRegisterMetaType<PCInfo>("PCInfo");
}
Q_CONSTRUCTOR_FUNCTION(registerConfigMetaTypes)

QString numberText(double value)
{
    // Whole numbers within the limit are written as integers, so 3.0 is stored as "3" and
    // getConfigInt() can read it back. Infinity is ruled out before the cast to qint64, which
    // would be undefined for it.
    const double limit = 9007199254740992.0; // 2^53: exact in a double
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) <= limit)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Accepts a number or a text holding one: 7 and " 7 " both give 7. A fraction, a missing key, null
// or other text gives the default.
int intFromJson(const QJsonValue& value, int defaultValue)
{
    if (value.isDouble())
        return value.toInt(defaultValue);
    bool ok = false;
    const int parsed = value.toString().trimmed().toInt(&ok);
    return ok ? parsed : defaultValue;
}

// The error text, not the returned object, tells success: a valid "{}" also comes back empty.
// error must point to a string that is empty on entry.
QJsonObject readJsonObject(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString() + QStringLiteral(" at offset ") + QString::number(parseError.offset);
        return {};
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("not a JSON object");
        return {};
    }
    return doc.object();
}

} // namespace

VGlobalConfig::VGlobalConfig(QObject* parent)
    : QObject(parent)
{
    registerConfigMetaTypes();
}

VGlobalConfig* VGlobalConfig::getInstance()
{
    return VInstanceOwner::instance<VGlobalConfig>();
}

// JSON null and a missing value become an empty text. Arrays and objects stay compact JSON, so [1,
// 2] is stored as "[1,2]" and can be parsed again.
QString VGlobalConfig::jsonValueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

bool VGlobalConfig::loadConfigFromFile(const QString& path)
{
    QFile file(path);
    QString error;
    // An unopened file yields an empty object and no parse error, so the next test takes the
    // reason from the file instead.
    const QJsonObject object = file.open(QIODevice::ReadOnly) ? readJsonObject(file.readAll(), &error) : QJsonObject();
    if (error.isEmpty() && !file.isOpen())
        error = file.errorString();
    {
        // Path and failure are stored together, also for a failed load, so that readers never see
        // the path of one load with the outcome of another. A failed load leaves the table as it
        // was.
        QWriteLocker locker(&m_lock);
        m_file = path;
        m_loadFailure = error;
    }
    if (!error.isEmpty()) {
        qWarning().noquote() << "[Comlane] global config not loaded:" << path << error;
        return false;
    }
    // Merges into the table: keys absent from the file keep their values. The lock is taken per
    // key, so another thread can see a mix of old and new values meanwhile.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        setConfig(it.key(), jsonValueText(it.value()));
    qInfo().noquote() << "[Comlane] global config loaded:" << path << object.size() << "keys";
    return true;
}

QString VGlobalConfig::configFile() const
{
    QReadLocker locker(&m_lock);
    return m_file;
}

QString VGlobalConfig::loadFailure() const
{
    QReadLocker locker(&m_lock);
    return m_loadFailure;
}

// An unknown key and a key stored with an empty value look alike to the caller.
QString VGlobalConfig::getConfig(const QString& key) const
{
    QReadLocker locker(&m_lock);
    return m_values.value(key);
}

// The whole trimmed text must be an integer: " 500 " gives 500, while "10s", an empty text or an
// overflowing number gives the default.
int VGlobalConfig::getConfigInt(const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = getConfig(key).trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

void VGlobalConfig::setConfig(const QString& key, const QString& value)
{
    {
        QWriteLocker locker(&m_lock);
        auto it = m_values.find(key);
        // A missing key counts as empty, so setting it to "" adds it without a signal. The
        // comparison must precede insert(), which overwrites the old value.
        const bool same = (it == m_values.end()) ? value.isEmpty() : (*it == value);
        m_values.insert(key, value);
        if (same)
            return;
    }
    // Emitted after the lock is released. The lock is not recursive, so a directly connected slot
    // that calls getConfig() would otherwise deadlock.
    emit sigConfigChanged(key, value);
}

QString VGlobalConfig::getAPPKey() const
{
    return getConfig(QStringLiteral("appKey"));
}

bool VGlobalConfig::parseSDKInit(const QString& body)
{
    return parseSDKInit(body.toUtf8());
}

// True means the body was a JSON object, not that the server reported success; the caller has to
// look at the code in getSDKInit().
bool VGlobalConfig::parseSDKInit(const QByteArray& body)
{
    QString error;
    const QJsonObject root = readJsonObject(body, &error);
    VInitInfo info;
    if (!error.isEmpty()) {
        // An unreadable reply replaces the earlier init info altogether, with code -1, but leaves
        // the settings table alone.
        info.code = -1;
        info.message = QStringLiteral("SDK初始化数据解析失败");
        qWarning().noquote() << "[Comlane] SDK init reply not parsed:" << error;
        QWriteLocker locker(&m_lock);
        m_initInfo = info;
        return false;
    }
    // A missing or mistyped "data" becomes an empty object, so the fields read from it fall back
    // to 0 or empty text and no settings change.
    const QJsonObject data = root.value(QStringLiteral("data")).toObject();
    info.code = intFromJson(root.value(QStringLiteral("code")), 0);
    info.message = jsonValueText(root.value(QStringLiteral("msg")));
    info.updateType = intFromJson(data.value(QStringLiteral("updateType")), 0);
    info.updateArg = jsonValueText(data.value(QStringLiteral("updateArg")));
    info.version = jsonValueText(data.value(QStringLiteral("version")));
    info.description = jsonValueText(data.value(QStringLiteral("description")));
    {
        // Stored before the settings below are applied, so a slot reacting to sigConfigChanged
        // already finds the new init info.
        QWriteLocker locker(&m_lock);
        m_initInfo = info;
    }
    const QJsonObject config = data.value(QStringLiteral("config")).toObject();
    for (auto it = config.constBegin(); it != config.constEnd(); ++it)
        setConfig(it.key(), jsonValueText(it.value()));
    qInfo().noquote() << "[Comlane] SDK init reply: code" << info.code << "updateType" << info.updateType
                      << "config keys" << config.size();
    return true;
}

VInitInfo VGlobalConfig::getSDKInit() const
{
    QReadLocker locker(&m_lock);
    return m_initInfo;
}

// The caller reads and writes the record directly, without m_lock and without a change signal, so
// access has to stay on one thread.
PCInfo& VGlobalConfig::getPCInfo()
{
    return m_pcInfo;
}

PCInfo& VGlobalConfig::getPCInfo_Hall()
{
    return m_pcInfoHall;
}
