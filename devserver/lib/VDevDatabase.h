#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlQuery;

// The server's lasting state: one SQLite database (a file, or memory when no
// path is given). Everything runs on the thread that made it (the server's).
// A missing file is made (mode 0600) in a folder that exists; the modes of a
// file or folder it was given stay as they are. A path it cannot open, read
// and write, or a file that is not a sound database of ours, leaves it closed
// with failure() saying why; a damaged file stays where it is and a copy of
// it is set aside as "<path>.damaged[-N]" (none overwritten). A file SQLite
// cannot read or write (its folder takes no journal) is no damaged one.
class VDevDatabase : public QObject
{
    Q_OBJECT

public:
    // path "": an in-memory database of its own. fresh: an existing file
    // (damaged or not) is copied aside as "<path>.previous[-N]" and removed
    // first, so the stores seed from their JSON again; when no copy can be
    // made the file stays and the state is not opened.
    VDevDatabase(const QString& path, bool fresh, QObject* parent);
    ~VDevDatabase() override;

    bool isOpen() const { return m_open; }
    QString path() const { return m_path; }
    // Made now: its stores seed themselves.
    bool isNew() const { return m_new; }
    // Where the copy of a damaged file was set aside; "" when none was.
    QString damagedCopy() const { return m_damagedCopy; }
    // Where fresh set the earlier file aside before it went; "" when there was none.
    QString setAsideCopy() const { return m_setAsideCopy; }
    // The file is no sound state of ours (failure() says so).
    bool isDamaged() const { return m_damaged; }
    // Why the state cannot be used ("" when it is open): one line naming the path.
    QString failure() const { return m_failure; }

    // One statement, its ? bound in order (a null QString as ""). False, logged with SQLite's text,
    // when it fails; inside transaction() the transaction then rolls back.
    bool exec(const QString& sql, const QVariantList& binds = {});
    // The rows of a query, each its columns in order.
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {});
    // The first column of the first row; fallback when there is none.
    QVariant value(const QString& sql, const QVariantList& binds = {}, const QVariant& fallback = {});
    // The rowid of the last insert of this connection.
    qint64 lastInsertId() const { return m_lastInsertId; }
    // Rows changed by the last exec().
    int changedRows() const { return m_changedRows; }

    // Runs body in one transaction: committed when it returns true and every
    // statement in it worked, else rolled back. A transaction() inside
    // another joins it: the outer one decides.
    bool transaction(const std::function<bool()>& body);
    bool inTransaction() const { return m_depth > 0; }
    // Runs step once the running transaction commits (at once outside one);
    // dropped when it rolls back. A step of the same key joins the one queued
    // (one balance push per user however many changes).
    void afterCommit(const QString& key, std::function<void()> step);

    // Statements that make a store's tables (CREATE ... IF NOT EXISTS).
    bool ensureSchema(const QStringList& statements);
    // True once per database for the name: the caller fills its tables from
    // its seed now. The mark is kept with the enclosing transaction.
    bool takeSeed(const QString& name);
    // The seed runs again at the next takeSeed() (an explicit reload).
    void forgetSeed(const QString& name);

    QString meta(const QString& key) const;
    bool setMeta(const QString& key, const QString& value);

    static constexpr int kSchemaVersion = 1;

private:
    // Opens the file at m_path, made when missing; false with m_failure set.
    bool openStateFile();
    // Why the path cannot hold the state ("" when it can); makes a missing file.
    QString pathProblem();
    bool openFile(const QString& file);
    void tune();
    enum Soundness
    {
        Sound, // passes SQLite's check and carries our schema mark (or is empty)
        Damaged, // its bytes are no database of ours
        Unreadable, // SQLite could not look (m_failure says why)
    };
    Soundness checkSoundness();
    // SQLite makes its journal beside the file: why the folder takes no new
    // file, "" when it does.
    QString folderProblem() const;
    // Copies the file aside (m_setAsideCopy) and removes it with its side
    // files; false, failed and the file left, when either cannot be done.
    bool setAsideForFresh();
    // A write that is rolled back at once: false when the file takes none.
    bool takesWrites();
    void close();
    void fail(const QString& reason);
    // A copy of the file and its side files as "<path><suffix>[-N]"; "" when it cannot be made.
    QString copyAside(const QString& suffix) const;
    QSqlQuery* prepared(const QString& sql);
    bool run(QSqlQuery& query, const QString& sql, const QVariantList& binds);

    QString m_connection;
    QString m_path;
    bool m_open = false;
    bool m_new = false;
    QString m_damagedCopy;
    QString m_setAsideCopy;
    QString m_failure;
    bool m_damaged = false;
    bool m_madeFile = false; // made by this object, empty
    int m_depth = 0;
    bool m_failed = false; // a statement of the running transaction failed
    qint64 m_lastInsertId = -1;
    int m_changedRows = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    QList<QPair<QString, std::function<void()>>> m_afterCommit;
};
