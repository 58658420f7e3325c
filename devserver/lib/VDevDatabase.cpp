#include "VDevDatabase.h"

#include <QAtomicInt>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <utility>

namespace {
const char* const kTag = "cvdevserver state:";

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("cvdevserver-state-%1").arg(counter.fetchAndAddRelaxed(1));
}

const QStringList& baseSchema()
{
    static const QStringList statements {
        QStringLiteral("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS seeds(name TEXT PRIMARY KEY)"),
    };
    return statements;
}

// The server's log (cvdevserver's standard error).
void report(const QString& text)
{
    qWarning().noquote() << kTag << text;
}
} // namespace

VDevDatabase::VDevDatabase(const QString& path, bool fresh, QObject* parent)
    : QObject(parent)
    , m_connection(nextConnectionName())
    , m_path(path)
{
    if (!path.isEmpty() && fresh && QFile::exists(path)) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
    }
    const bool existed = !path.isEmpty() && QFileInfo(path).size() > 0;
    if (!openFile(path.isEmpty() ? QStringLiteral(":memory:") : path)) {
        report(QStringLiteral("cannot open %1").arg(path));
        return;
    }
    if (existed && !looksSound()) {
        moveAside();
        if (!openFile(path)) {
            report(QStringLiteral("cannot make %1 again").arg(path));
            return;
        }
    }
    tune();
    m_new = !existed || !m_damagedCopy.isEmpty() || meta(QStringLiteral("schema")).isEmpty();
    ensureSchema(baseSchema());
    if (m_new)
        setMeta(QStringLiteral("schema"), QString::number(kSchemaVersion));
}

VDevDatabase::~VDevDatabase()
{
    close();
}

bool VDevDatabase::openFile(const QString& file)
{
    if (file != QLatin1String(":memory:")) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        // It holds the users' tick tokens: the owner's only (SQLite gives its
        // side files the same rights).
        QFile made(file);
        if (!made.exists() && made.open(QIODevice::WriteOnly))
            made.close();
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    m_open = db.open();
    if (!m_open) {
        report(db.lastError().text());
        return false;
    }
    return true;
}

void VDevDatabase::tune()
{
    // A committed transaction survives the process being killed.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
}

bool VDevDatabase::looksSound()
{
    // exec() would report each failure; a damaged file is reported once, below.
    QSqlQuery check(QSqlDatabase::database(m_connection, false));
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
        || check.value(0).toString() != QLatin1String("ok"))
        return false;
    check.finish();
    QSqlQuery tables(QSqlDatabase::database(m_connection, false));
    if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !tables.next())
        return false;
    if (tables.value(0).toInt() == 0)
        return true;
    tables.finish();
    QSqlQuery schema(QSqlDatabase::database(m_connection, false));
    return schema.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'")) && schema.next()
        && schema.value(0).toInt() == kSchemaVersion;
}

void VDevDatabase::close()
{
    m_statements.clear();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

void VDevDatabase::moveAside()
{
    close();
    QString target = m_path + QStringLiteral(".damaged");
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-%1").arg(n);
    QFile::rename(m_path, target);
    for (const QString& side : { QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        if (QFile::exists(m_path + side))
            QFile::rename(m_path + side, target + side);
    }
    m_damagedCopy = target;
    report(QStringLiteral("%1 is damaged: moved to %2, a new one is made from the seed").arg(m_path, target));
}

QSqlQuery* VDevDatabase::prepared(const QString& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return found->get();
    auto query = std::make_shared<QSqlQuery>(QSqlDatabase::database(m_connection, false));
    if (!query->prepare(sql)) {
        qWarning().noquote() << kTag << "cannot prepare" << sql << query->lastError().text();
        return nullptr;
    }
    m_statements.insert(sql, query);
    return query.get();
}

bool VDevDatabase::run(QSqlQuery& query, const QString& sql, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& value = binds.at(i);
        // A null QString would bind as NULL; the text columns hold "".
        const bool nullText = value.userType() == QMetaType::QString && value.toString().isNull();
        query.bindValue(i, nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (query.exec())
        return true;
    qWarning().noquote() << kTag << "failed:" << sql << query.lastError().text();
    if (m_depth > 0)
        m_failed = true;
    return false;
}

bool VDevDatabase::exec(const QString& sql, const QVariantList& binds)
{
    if (!m_open)
        return false;
    QSqlQuery* query = prepared(sql);
    if (!query) {
        if (m_depth > 0)
            m_failed = true;
        return false;
    }
    const bool ok = run(*query, sql, binds);
    if (ok) {
        m_changedRows = query->numRowsAffected();
        const QVariant id = query->lastInsertId();
        if (id.isValid())
            m_lastInsertId = id.toLongLong();
    }
    query->finish();
    return ok;
}

QList<QVariantList> VDevDatabase::rows(const QString& sql, const QVariantList& binds)
{
    QList<QVariantList> result;
    if (!m_open)
        return result;
    QSqlQuery* query = prepared(sql);
    if (!query || !run(*query, sql, binds))
        return result;
    const int columns = query->record().count();
    while (query->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(query->value(c));
        result.append(row);
    }
    query->finish();
    return result;
}

QVariant VDevDatabase::value(const QString& sql, const QVariantList& binds, const QVariant& fallback)
{
    const QList<QVariantList> found = rows(sql, binds);
    return found.isEmpty() || found.first().isEmpty() ? fallback : found.first().first();
}

bool VDevDatabase::transaction(const std::function<bool()>& body)
{
    if (!m_open)
        return false;
    if (m_depth > 0) {
        ++m_depth;
        const bool ok = body();
        --m_depth;
        if (!ok)
            m_failed = true;
        return ok && !m_failed;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        qWarning().noquote() << kTag << "cannot begin a transaction:" << db.lastError().text();
        return false;
    }
    m_depth = 1;
    m_failed = false;
    const bool ok = body() && !m_failed;
    m_depth = 0;
    m_failed = false;
    const auto steps = std::exchange(m_afterCommit, {});
    if (ok && db.commit()) {
        for (const auto& step : steps)
            step.second();
        return true;
    }
    if (ok)
        qWarning().noquote() << kTag << "cannot commit:" << db.lastError().text();
    db.rollback();
    return false;
}

void VDevDatabase::afterCommit(const QString& key, std::function<void()> step)
{
    if (m_depth == 0) {
        step();
        return;
    }
    for (const auto& queued : qAsConst(m_afterCommit)) {
        if (!key.isEmpty() && queued.first == key)
            return;
    }
    m_afterCommit.append({ key, std::move(step) });
}

bool VDevDatabase::ensureSchema(const QStringList& statements)
{
    return transaction([&] {
        for (const QString& statement : statements) {
            if (!exec(statement))
                return false;
        }
        return true;
    });
}

bool VDevDatabase::takeSeed(const QString& name)
{
    if (value(QStringLiteral("SELECT 1 FROM seeds WHERE name = ?"), { name }).isValid())
        return false;
    return exec(QStringLiteral("INSERT INTO seeds(name) VALUES (?)"), { name });
}

void VDevDatabase::forgetSeed(const QString& name)
{
    exec(QStringLiteral("DELETE FROM seeds WHERE name = ?"), { name });
}

QString VDevDatabase::meta(const QString& key) const
{
    auto* self = const_cast<VDevDatabase*>(this);
    // Before the base schema exists the table is missing: no value, no warning.
    if (!self->value(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'")).isValid())
        return {};
    return self->value(QStringLiteral("SELECT value FROM meta WHERE key = ?"), { key }).toString();
}

bool VDevDatabase::setMeta(const QString& key, const QString& value)
{
    return exec(QStringLiteral("INSERT INTO meta(key, value) VALUES (?, ?) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                { key, value });
}
