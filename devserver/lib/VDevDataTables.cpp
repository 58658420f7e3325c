/*
 * Keeps JSON data tables in memory by file name and builds the HTTP replies that serve them. Calls
 * made on another thread are passed to the server's thread through m_thread.run, so the table map
 * needs no lock. load fills the map from a folder, the setters change single entries, and answer
 * turns an entry into a reply with its delay and fault. Names reach the route installer through
 * announce, both as tables are added and when an installer is set later.
 */
#include "VDevDataTables.h"

#include "VDevServerThread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#ifndef CV_DEVSERVER_DATA_DIR
#define CV_DEVSERVER_DATA_DIR "data"
#endif

namespace {
const QString kDevDataTablesTag = QStringLiteral("devserver:");
constexpr qint64 kMaxTableBytes = 64LL * 1024 * 1024;
} // namespace

VDevDataTables::VDevDataTables(const VDevServerThread& thread, QObject* parent)
    : QObject(parent)
    , m_thread(thread)
{
}

QString VDevDataTables::defaultFolder()
{
    // devserver/data -> config/dataTable of the same source tree.
    return QDir::cleanPath(QStringLiteral(CV_DEVSERVER_DATA_DIR) + QStringLiteral("/../../config/dataTable"));
}

// key and version have a meaning only when this returns true. A JSON number with a fraction passes
// the isDouble test, but toInt then gives 0.
bool VDevDataTables::readTable(const QByteArray& bytes, QString& key, int& version)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    if (!root.value(QStringLiteral("name")).isString() || !root.value(QStringLiteral("version")).isDouble()
        || !root.value(QStringLiteral("rows")).isArray())
        return false;
    key = root.value(QStringLiteral("name")).toString();
    version = root.value(QStringLiteral("version")).toInt();
    return !key.isEmpty();
}

bool VDevDataTables::load(const QString& folder)
{
    // On another thread the same call is run again on the server's thread, where isCurrent lets it
    // go on. The lambda refers to this call's arguments, so it relies on run returning only after
    // the work is done. The other methods use the same pattern.
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return load(folder); });
    m_folder = folder;
    // The tables are dropped before the folder is read, so a folder without tables leaves none.
    // Delays and faults go with them, as new entries start from the defaults.
    m_tables.clear();
    const QDir dir(folder);
    const QStringList files = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        QFile file(dir.filePath(fileName));
        // The size is checked before anything is read into memory. A file that is too large or
        // cannot be opened is passed over without a warning.
        if (file.size() > kMaxTableBytes || !file.open(QIODevice::ReadOnly))
            continue;
        Table table;
        table.body = file.readAll();
        if (!readTable(table.body, table.key, table.version)) {
            qWarning().noquote() << kDevDataTablesTag << "not a data table:" << fileName;
            continue;
        }
        m_tables.insert(fileName, table);
        announce(fileName);
    }
    if (m_tables.isEmpty())
        qWarning().noquote() << kDevDataTablesTag << "no data tables in" << folder;
    return !m_tables.isEmpty();
}

QString VDevDataTables::folder() const
{
    return m_thread.run([this] { return m_folder; });
}

QStringList VDevDataTables::fileNames() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return fileNames(); });
    // QHash has no stable order, so the names are sorted to give callers the same list each time.
    QStringList names = m_tables.keys();
    names.sort();
    return names;
}

bool VDevDataTables::contains(const QString& fileName) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return contains(fileName); });
    return m_tables.contains(fileName);
}

int VDevDataTables::version(const QString& fileName) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return version(fileName); });
    // An unknown name yields a default Table, so the version is 0; body likewise answers with
    // empty bytes.
    return m_tables.value(fileName).version;
}

QByteArray VDevDataTables::body(const QString& fileName) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return body(fileName); });
    return m_tables.value(fileName).body;
}

QJsonObject VDevDataTables::versionInfo() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return versionInfo(); });
    QJsonObject info;
    for (const Table& table : m_tables)
        info.insert(table.key, table.version);
    // The overrides go in last and replace equal keys: a table "gift" at version 3 with the
    // override {"gift": 9} is reported as 9. An override without a table is reported too.
    for (auto it = m_overrides.constBegin(); it != m_overrides.constEnd(); ++it)
        info.insert(it.key(), it.value());
    return info;
}

QString VDevDataTables::versionInfoText() const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return versionInfoText(); });
    return QString::fromUtf8(QJsonDocument(versionInfo()).toJson(QJsonDocument::Compact));
}

void VDevDataTables::setVersionOverrides(const QJsonObject& versions)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setVersionOverrides(versions); });
    m_overrides = versions;
}

void VDevDataTables::setBody(const QString& fileName, const QByteArray& bytes)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setBody(fileName, bytes); });
    // This must be asked before the next line, because operator[] creates a missing entry.
    const bool added = !m_tables.contains(fileName);
    Table& table = m_tables[fileName];
    table.body = bytes;
    QString key;
    int version = 0;
    if (readTable(bytes, key, version)) {
        table.key = key;
        table.version = version;
    } else if (table.key.isEmpty()) {
        // A new table with unreadable bytes is named after its file without the last suffix:
        // "gift.v2.json" gives "gift.v2", with version 0. A known table keeps its key and version.
        table.key = QFileInfo(fileName).completeBaseName();
    }
    if (added)
        announce(fileName);
}

bool VDevDataTables::setVersion(const QString& fileName, int version)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return setVersion(fileName, version); });
    const auto it = m_tables.find(fileName);
    if (it == m_tables.end())
        return false;
    QJsonDocument doc = QJsonDocument::fromJson(it->body);
    if (!doc.isObject())
        return false;
    QJsonObject root = doc.object();
    // The body and the stored version change together, so the served file and versionInfo agree.
    // The body is written anew in compact form, so its bytes differ from the file's even for an
    // equal version.
    root.insert(QStringLiteral("version"), version);
    it->body = QJsonDocument(root).toJson(QJsonDocument::Compact);
    it->version = version;
    return true;
}

void VDevDataTables::setDelay(const QString& fileName, int delayMs)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setDelay(fileName, delayMs); });
    // The test keeps operator[] from adding an empty table for an unknown name. A negative delay
    // counts as 0.
    if (m_tables.contains(fileName))
        m_tables[fileName].delayMs = qMax(0, delayMs);
}

void VDevDataTables::setFault(const QString& fileName, Fault fault)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setFault(fileName, fault); });
    if (m_tables.contains(fileName))
        m_tables[fileName].fault = fault;
}

void VDevDataTables::reset()
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { reset(); });
    // The version overrides are kept outside m_tables and survive this.
    load(m_folder);
}

VDevHttpReply VDevDataTables::answer(const QString& fileName) const
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { return answer(fileName); });
    VDevHttpReply reply;
    const auto it = m_tables.constFind(fileName);
    if (it == m_tables.constEnd()) {
        reply.status = 404;
        reply.contentType = QByteArrayLiteral("text/plain; charset=utf-8");
        reply.body = QByteArrayLiteral("no such table");
        return reply;
    }
    reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
    reply.delayMs = it->delayMs;
    reply.body = it->body;
    // For 1000 bytes both faults send 500. Malformed leaves declaredLength alone, while CutOff
    // declares 1000, so the client waits for bytes that do not come.
    if (it->fault == Malformed) {
        reply.body.truncate(reply.body.size() / 2);
    } else if (it->fault == CutOff) {
        reply.declaredLength = reply.body.size();
        reply.body.truncate(reply.body.size() / 2);
    }
    return reply;
}

void VDevDataTables::setRouteInstaller(std::function<void(const QString& fileName)> installer)
{
    if (!m_thread.isCurrent())
        return m_thread.run([&] { setRouteInstaller(installer); });
    m_installer = std::move(installer);
    // Tables loaded before the installer was set are announced now, so load and setRouteInstaller
    // may come in either order.
    for (auto it = m_tables.constBegin(); it != m_tables.constEnd(); ++it)
        announce(it.key());
}

void VDevDataTables::announce(const QString& fileName) const
{
    if (m_installer)
        m_installer(fileName);
}

QJsonArray VDevDataTables::rows(const QString& fileName) const
{
    // Each step of this chain gives an empty value on a wrong type, so broken JSON ends as an
    // empty array. The body is parsed anew on each call.
    return QJsonDocument::fromJson(body(fileName)).object().value(QStringLiteral("rows")).toArray();
}

QStringList VDevDataTables::column(const QString& fileName, const QString& field) const
{
    QStringList values;
    for (const QJsonValue& value : rows(fileName)) {
        // Going through QVariant turns numbers into text; QJsonValue::toString would give an empty
        // string for them.
        const QString text = value.toObject().value(field).toVariant().toString();
        if (!text.isEmpty())
            values << text;
    }
    return values;
}

QJsonObject VDevDataTables::row(const QString& fileName, const QString& id) const
{
    for (const QJsonValue& value : rows(fileName)) {
        // Ids are compared as JSON strings: a numeric id reads as empty here and does not match
        // "7".
        if (value.toObject().value(QStringLiteral("id")).toString() == id)
            return value.toObject();
    }
    return {};
}
