/*
 * Wraps one SQLite connection, to a state file or in memory, with calls for statements, rows,
 * nested transactions and stored key/value pairs. The constructor decides whether a file can be
 * used: it checks the path, opens the file, tests its soundness and tries a write before it makes
 * the base tables. A refused file is closed with the reason in m_failure, and later statements
 * return false or nothing. Statements are prepared once per SQL text and kept until close. One
 * that fails while running inside a transaction makes the outermost level roll back.
 */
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

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {
const char* const kTag = "cvdevserver state:";
// SQLite's primary result codes of a file that is no database.
constexpr int kSqliteCorrupt = 11;
// Both codes mean that the bytes themselves are bad; other errors leave the question open.
constexpr int kSqliteNotADatabase = 26;

// Qt registers connections by name for the whole process, so each object needs a name of its own.
// The counter is atomic, so objects may be made on different threads.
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

// Both files hold the same bytes.
bool sameBytes(const QString& first, const QString& second)
{
    // A file that cannot be opened counts as different. Sizes are compared first, so files of
    // unequal length are not read.
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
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
    // A fresh start first moves an existing file out of the way. If that fails, the constructor
    // stops with the connection closed and does not open the old state.
    if (!path.isEmpty() && fresh && QFileInfo(path).isFile() && !setAsideForFresh())
        return;
    if (path.isEmpty()) {
        m_new = openFile(QStringLiteral(":memory:"));
        if (!m_new)
            report(m_failure);
    } else if (!openStateFile()) {
        return;
    }
    if (m_open && !ensureSchema(baseSchema())) {
        fail(QStringLiteral("%1 cannot be written").arg(path));
        return;
    }
    // Only a new state gets the version written; an existing one has already passed the version
    // test in checkSoundness.
    if (m_new)
        setMeta(QStringLiteral("schema"), QString::number(kSchemaVersion));
}

VDevDatabase::~VDevDatabase()
{
    close();
}

bool VDevDatabase::openStateFile()
{
    const QString problem = pathProblem();
    if (!problem.isEmpty()) {
        fail(problem);
        return false;
    }
    // pathProblem may just have made an empty file, so the size is what tells an old state from a
    // new one. It is read before SQLite can write to the file.
    const bool existed = QFileInfo(m_path).size() > 0;
    if (!openFile(m_path)) {
        fail(QStringLiteral("%1 cannot be opened: %2").arg(m_path, m_failure));
        return false;
    }
    const Soundness soundness = existed ? checkSoundness() : Sound;
    // This result says nothing against the file's contents, so no copy is made. A folder without
    // write access is named first, as the likelier cause.
    if (soundness == Unreadable) {
        const QString folder = folderProblem();
        fail(folder.isEmpty() ? QStringLiteral("cannot read %1: %2").arg(m_path, m_failure)
                              : QStringLiteral("cannot write %1: %2").arg(m_path, folder));
        return false;
    }
    if (soundness == Damaged) {
        // The connection is closed first so that it does not hold or change the file while it is
        // copied.
        close();
        m_damaged = true;
        m_damagedCopy = copyAside(QStringLiteral(".damaged"));
        fail(m_damagedCopy.isEmpty()
                 ? QStringLiteral("%1 is damaged (no copy could be set aside)").arg(m_path)
                 : QStringLiteral("%1 is damaged: a copy is set aside as %2").arg(m_path, m_damagedCopy));
        return false;
    }
    if (!takesWrites()) {
        const QString folder = folderProblem();
        fail(QStringLiteral("cannot write %1: %2").arg(m_path, folder.isEmpty() ? m_failure : folder));
        return false;
    }
    tune();
    // A file that existed but holds no tables passes as sound; its missing schema value marks it
    // as new here.
    m_new = !existed || meta(QStringLiteral("schema")).isEmpty();
    return true;
}

QString VDevDatabase::pathProblem()
{
    const QFileInfo file(m_path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return QStringLiteral("%1: the folder %2 does not exist").arg(m_path, folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("%1: %2 is not a folder").arg(m_path, folder.filePath());
    if (file.isDir())
        return QStringLiteral("%1 is a folder, not a file").arg(m_path);
    if (file.exists() && !file.isFile())
        return QStringLiteral("%1 is not a regular file").arg(m_path);
    // Opening the file tests the real access rights. For a new file, O_EXCL makes the call fail if
    // the name has been taken since the check, so m_madeFile is set only for a file made here.
    const bool given = file.exists();
    const QByteArray native = QFile::encodeName(m_path);
    // It holds the users' tick tokens: a new file is the owner's only (SQLite
    // gives its side files the same rights); a given one keeps its mode.
    const int fd = given ? ::open(native.constData(), O_RDWR | O_CLOEXEC)
                         : ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QStringLiteral("%1 cannot be %2: %3")
            .arg(m_path, given ? QStringLiteral("read and written") : QStringLiteral("made"),
                 QString::fromLocal8Bit(std::strerror(errno)));
    ::close(fd);
    m_madeFile = !given;
    return {};
}

bool VDevDatabase::openFile(const QString& file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    // A lock held by another connection is waited for up to 5000 ms before a statement fails as
    // busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    m_open = db.open();
    if (!m_open) {
        m_failure = db.lastError().text();
        return false;
    }
    return true;
}

void VDevDatabase::tune()
{
    // A committed transaction survives the process being killed.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // In WAL mode this syncs at checkpoints rather than at each commit: a power cut may lose the
    // latest transactions but leaves the database consistent.
    exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // SQLite keeps this setting per connection, not in the file, so it is made at each open. It
    // has no effect inside a transaction.
    exec(QStringLiteral("PRAGMA foreign_keys=ON"));
}

VDevDatabase::Soundness VDevDatabase::checkSoundness()
{
    // exec() would report each failure; a damaged file is the caller's to report.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A query that fails for another reason than the file's bytes (a journal
    // it cannot make, a lock, the disk) says nothing about the file.
    const auto failed = [this](const QSqlQuery& query) {
        // Extended SQLite codes keep the primary code in the low byte: 267 & 0xff is 11, which
        // counts as corrupt.
        const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
        if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
            return Damaged;
        m_failure = query.lastError().databaseText();
        return Unreadable;
    };
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(check);
    // quick_check answers with the single row "ok", or with rows that describe problems.
    if (!check.next() || check.value(0).toString() != QLatin1String("ok"))
        return Damaged;
    // Finishing ends the statement and gives up its read lock before the next query.
    check.finish();
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return failed(tables);
    if (!tables.next())
        return Damaged;
    // A database without tables has nothing to damage and is accepted as a new state.
    if (tables.value(0).toInt() == 0)
        return Sound;
    tables.finish();
    QSqlQuery schema(db);
    // Past this point a missing meta table, a missing schema row and a different version all count
    // as damaged. A changed kSchemaVersion therefore makes files with the earlier number refused,
    // not converted.
    return schema.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'schema'")) && schema.next()
            && schema.value(0).toInt() == kSchemaVersion
        ? Sound
        : Damaged;
}

QString VDevDatabase::folderProblem() const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    // Making a file in a folder takes both write and search rights, and SQLite makes its journal
    // files beside the database.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("the folder %1 takes no new files (%2)")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return QString();
}

bool VDevDatabase::setAsideForFresh()
{
    // The copy must exist before anything is removed, so that a failure at any later step still
    // leaves the old state on disk.
    const QString copy = copyAside(QStringLiteral(".previous"));
    if (copy.isEmpty()) {
        const QString folder = folderProblem();
        fail(QStringLiteral("cannot write %1: no copy of it could be set aside for the fresh start, so it stays as "
                            "it is%2")
                 .arg(m_path, folder.isEmpty() ? QString() : QStringLiteral(": ") + folder));
        return false;
    }
    // The side files belong to the old database and must not lie beside a new one with the same
    // name. One that cannot be removed stops the fresh start.
    for (const QString& side : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        QFile file(m_path + side);
        if (file.exists() && !file.remove()) {
            fail(QStringLiteral("cannot write %1: it cannot be removed for the fresh start (%2); a copy is set aside "
                                "as %3")
                     .arg(m_path + side, file.errorString(), copy));
            return false;
        }
    }
    m_setAsideCopy = copy;
    return true;
}

void VDevDatabase::close()
{
    // Prepared queries use the connection, so they are destroyed before it is removed. Pointers
    // from prepared() end here as well.
    m_statements.clear();
    if (QSqlDatabase::contains(m_connection)) {
        {
            // The inner block destroys this handle before removeDatabase, which would otherwise
            // warn that the connection is still in use. The contains test makes a second close
            // harmless.
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_open = false;
}

bool VDevDatabase::takesWrites()
{
    // A file SQLite could only open for reading answers the write itself.
    QSqlQuery probe(QSqlDatabase::database(m_connection, false));
    // Creating a table makes SQLite take the write lock and start its journal, which a mere open
    // does not. The savepoint lets the table be undone again.
    const bool ok = probe.exec(QStringLiteral("SAVEPOINT write_probe"))
        && probe.exec(QStringLiteral("CREATE TABLE write_probe(x)"));
    // A second query does the undoing, so that probe keeps the error read below. ROLLBACK TO
    // leaves the savepoint open; RELEASE ends it.
    QSqlQuery undo(QSqlDatabase::database(m_connection, false));
    undo.exec(QStringLiteral("ROLLBACK TO write_probe"));
    undo.exec(QStringLiteral("RELEASE write_probe"));
    if (!ok)
        m_failure = probe.lastError().text();
    return ok;
}

void VDevDatabase::fail(const QString& reason)
{
    // Closing comes first, so that the file is no longer in use when its size is read and it may
    // be removed.
    close();
    m_failure = reason;
    // A file made for a state that cannot be used goes again.
    if (m_madeFile && QFileInfo(m_path).size() == 0)
        QFile::remove(m_path);
}

QString VDevDatabase::copyAside(const QString& suffix) const
{
    // A copy of the same bytes from an earlier start is named again.
    QString target = m_path + suffix;
    // Tries names until one is free or holds the same bytes: "state.db.damaged", then
    // "state.db.damaged-2", then "-3". Equal bytes end the search, so restarts with the same file
    // do not pile up copies.
    for (int n = 2; QFile::exists(target); ++n) {
        if (sameBytes(m_path, target))
            return target;
        target = m_path + suffix + QStringLiteral("-%1").arg(n);
    }
    if (!QFile::copy(m_path, target))
        return QString();
    // The -wal file can hold committed changes that are not yet in the main file, so a copy
    // without it could lack them.
    for (const QString& side : { QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        if (QFile::exists(m_path + side) && !QFile::copy(m_path + side, target + side)) {
            // A partial copy is removed, so that it cannot be taken for a complete one. The -wal
            // copy may exist already when -shm is the one that failed.
            QFile::remove(target);
            QFile::remove(target + QStringLiteral("-wal"));
            return QString();
        }
    }
    return target;
}

// The cache owns the query, and the pointer holds until close. A statement that fails to prepare
// is not cached, so the next call tries again. One SQL text means one shared query, which callers
// finish before it is used again.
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
        // Values are bound by position, in the order of the question marks.
        query.bindValue(i, nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (query.exec())
        return true;
    qWarning().noquote() << kTag << "failed:" << sql << query.lastError().text();
    // The mark stays even if the body ignores the false result, so a half-done transaction is not
    // committed.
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
        // Both values must be read before finish(), because an inactive query no longer gives
        // them. After a failure the earlier values stay.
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
    // All rows are copied out before returning, so a caller can run the same SQL again while it
    // walks the result. A failed query and one without rows both give an empty list.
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
    // The fallback stands for a missing row or a failed query; a NULL in a found row is returned
    // as it is.
    return found.isEmpty() || found.first().isEmpty() ? fallback : found.first().first();
}

bool VDevDatabase::transaction(const std::function<bool()>& body)
{
    if (!m_open)
        return false;
    // An inner call only counts the depth and runs its body within the open transaction. If it
    // fails, m_failed stays set and the outermost call rolls back everything, even when its own
    // body returns true.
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
    // m_failed is read after the body has run, so it covers each statement run inside it.
    const bool ok = body() && !m_failed;
    m_depth = 0;
    m_failed = false;
    // The queue is emptied before the commit, with the depth back at 0. The steps can thus open
    // transactions of their own, and after a rollback they are dropped without running.
    const auto steps = std::exchange(m_afterCommit, {});
    if (ok && db.commit()) {
        for (const auto& step : steps)
            step.second();
        return true;
    }
    if (ok)
        qWarning().noquote() << kTag << "cannot commit:" << db.lastError().text();
    // A commit that fails can leave the transaction open, so it is ended here as well.
    db.rollback();
    return false;
}

void VDevDatabase::afterCommit(const QString& key, std::function<void()> step)
{
    // Outside a transaction there is nothing to wait for, so the step runs at once.
    if (m_depth == 0) {
        step();
        return;
    }
    for (const auto& queued : qAsConst(m_afterCommit)) {
        // Of the steps with the same key, the first stays and later ones are dropped; steps with
        // an empty key are all queued.
        if (!key.isEmpty() && queued.first == key)
            return;
    }
    m_afterCommit.append({ key, std::move(step) });
}

bool VDevDatabase::ensureSchema(const QStringList& statements)
{
    // One transaction around all statements means that a failing one leaves none of the tables
    // half made.
    return transaction([&] {
        for (const QString& statement : statements) {
            if (!exec(statement))
                return false;
        }
        return true;
    });
}

// Returns true the first time a name is taken and false after that, also across restarts with the
// same file. Called in the same transaction as the seeding, its mark is undone together with the
// data on a rollback.
bool VDevDatabase::takeSeed(const QString& name)
{
    if (value(QStringLiteral("SELECT 1 FROM seeds WHERE name = ?"), { name }).isValid())
        return false;
    return exec(QStringLiteral("INSERT INTO seeds(name) VALUES (?)"), { name });
}

void VDevDatabase::forgetSeed(const QString& name)
{
    // The next takeSeed for this name returns true again.
    exec(QStringLiteral("DELETE FROM seeds WHERE name = ?"), { name });
}

QString VDevDatabase::meta(const QString& key) const
{
    // Reading goes through the statement cache and so needs a non-const object, though the stored
    // data does not change.
    auto* self = const_cast<VDevDatabase*>(this);
    // Before the base schema exists the table is missing: no value, no warning.
    if (!self->value(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'")).isValid())
        return {};
    return self->value(QStringLiteral("SELECT value FROM meta WHERE key = ?"), { key }).toString();
}

bool VDevDatabase::setMeta(const QString& key, const QString& value)
{
    // Writes a new key or replaces the value of an existing one in a single statement. A null
    // string is stored as "", which the NOT NULL column needs.
    return exec(QStringLiteral("INSERT INTO meta(key, value) VALUES (?, ?) "
                               "ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                { key, value });
}
