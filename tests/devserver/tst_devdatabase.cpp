// The server's SQLite state: transactions that roll back as a whole, files
// that are no sound state of ours refused and copied aside, a sound file
// taken up, the modes of what it was given kept.
#include "CvTestMain.h"
#include "DevUnwritable.h"
#include "VDevDatabase.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {
// Both constraints are tools for the tests: a repeated name or a null size makes an insert fail on
// demand.
const QStringList kSchema { QStringLiteral(
    "CREATE TABLE IF NOT EXISTS items(name TEXT PRIMARY KEY, size INTEGER NOT NULL)") };

// Replaces whatever the file held. A short write counts as failure; the file is closed when the
// function returns.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty bytes.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted by name, so the result can be compared with a fixed list whatever the order of the
// inserts, and last() is the highest name.
QStringList names(VDevDatabase& db)
{
    QStringList found;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT name FROM items ORDER BY name")))
        found << row.at(0).toString();
    return found;
}

// Callers rely on the default size of 1 when they check that an update was undone. A null QVariant
// as size breaks NOT NULL and makes the insert fail.
bool insert(VDevDatabase& db, const QString& name, const QVariant& size = 1)
{
    return db.exec(QStringLiteral("INSERT INTO items(name, size) VALUES (?, ?)"), { name, size });
}

// A sound state file with the rows "kept" and "more", closed.
bool makeSoundFile(const QString& path)
{
    VDevDatabase db(path, false, nullptr);
    // The chain stops at the first failure, and its order matters: the table must exist before the
    // inserts. isNew() makes the helper fail on a path that already holds a state. The seed is
    // taken here so that later opens can tell whether that record survived.
    return db.isNew() && db.ensureSchema(kSchema) && db.takeSeed(QStringLiteral("items"))
        && db.transaction([&] { return insert(db, QStringLiteral("kept")) && insert(db, QStringLiteral("more")); });
}
} // namespace

// Most of the file tests build a state with the helpers, let that handle go out of scope so the
// file is closed, then open the path again and ask the new handle what it found: open, new,
// damaged, and the name of any copy. The second constructor argument asks for a fresh start. Each
// test has its own temporary folder or uses databases without a path, so none depends on another.
class TstDevDatabase : public QObject
{
    Q_OBJECT

private slots:
    void failedStepRollsBackTheWhole_data();
    void failedStepRollsBackTheWhole();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void modesAreKept_data();
    void modesAreKept();
    void secondDamageKeepsTheFirstCopy();
    void soundFileIsTakenUp();
    void filesOfAKilledServerAreTakenUp_data();
    void filesOfAKilledServerAreTakenUp();
    void freshStartsAgain();
    void unwritableFolderIsNoDamage_data();
    void unwritableFolderIsNoDamage();
    void memoryDatabasesAreSeparate();
    void stepsWaitForTheCommit();
};

void TstDevDatabase::failedStepRollsBackTheWhole_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("inner statement fails, outer goes on") << "inner statement";
    QTest::newRow("inner body says no, outer goes on") << "inner body";
    QTest::newRow("outer statement fails after the inner one") << "outer statement";
    QTest::newRow("a trigger refuses the inner write") << "trigger";
}

// Whatever step fails, nested or not, nothing of the outer transaction
// stays, and the next transaction works.
void TstDevDatabase::failedStepRollsBackTheWhole()
{
    QFETCH(QString, failure);
    QTemporaryDir folder;
    VDevDatabase db(folder.filePath(QStringLiteral("state.sqlite")), false, nullptr);
    QVERIFY(db.ensureSchema(kSchema));
    // Written outside any transaction, so it is committed by itself and must survive the rollback
    // below.
    QVERIFY(insert(db, QStringLiteral("before")));
    // A TEMP trigger belongs to this connection only and leaves no trace in the file. RAISE(ABORT)
    // undoes just the refused statement and leaves SQLite's transaction open, so the rollback of
    // the rest has to come from the class.
    if (failure == QLatin1String("trigger"))
        QVERIFY(db.exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON items WHEN NEW.name = 'inner' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // ignoreMessage also fails the test when the expected warning never comes. In the "inner body"
    // row every statement succeeds and only the body returns false, so no warning may be expected
    // there.
    if (failure != QLatin1String("inner body"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("failed: ")));

    // Both start at the value that would fail the checks if the inner body never ran: nested must
    // become true, and innerResult must become false in the rows where the inner step fails.
    bool innerResult = true;
    bool nested = false;
    const bool outer = db.transaction([&] {
        // The update changes the row committed before, so the rollback has to restore old values
        // as well as remove new rows.
        if (!insert(db, QStringLiteral("outer")) || !db.exec(QStringLiteral("UPDATE items SET size = 5")))
            return false;
        innerResult = db.transaction([&] {
            nested = db.inTransaction();
            if (failure == QLatin1String("inner statement"))
                return insert(db, QStringLiteral("inner"), QVariant()); // size NOT NULL
            if (failure == QLatin1String("inner body")) {
                insert(db, QStringLiteral("inner"));
                return false;
            }
            return insert(db, QStringLiteral("inner"));
        });
        // The name "before" is taken, so this insert breaks the primary key after the inner
        // transaction has already reported success.
        if (failure == QLatin1String("outer statement"))
            insert(db, QStringLiteral("before"));
        // The outer body ignores what went wrong and still says yes; transaction() must return
        // false all the same.
        insert(db, QStringLiteral("after"));
        return true;
    });
    QVERIFY(nested);
    QVERIFY(!outer);
    // Only in the "outer statement" row did the inner part succeed. It reports true there,
    // although its row goes with the outer rollback.
    QCOMPARE(innerResult, failure == QLatin1String("outer statement"));
    QVERIFY(!db.inTransaction());
    QCOMPARE(names(db), QStringList { QStringLiteral("before") });
    // One row is left, and its size is back from 5 to 1.
    QCOMPARE(db.value(QStringLiteral("SELECT size FROM items")).toInt(), 1);

    // Would fail if the rollback left a transaction open or a failure remembered.
    QVERIFY(db.transaction([&] { return insert(db, QStringLiteral("next")); }));
    QCOMPARE(names(db), (QStringList { QStringLiteral("before"), QStringLiteral("next") }));
}

void TstDevDatabase::damagedFileIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("random bytes") << "random";
    QTest::newRow("a database without our mark") << "unmarked";
    QTest::newRow("a mark of another schema") << "other schema";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("pages overwritten") << "scribbled";
}

// Refused, left as it is and copied whole to "<path>.damaged"; a fresh
// start makes a new, empty database in its place that seeds again.
void TstDevDatabase::damagedFileIsRefused()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    if (kind == QLatin1String("random")) {
        QByteArray bytes;
        // A fixed formula instead of a random source, so each run sees the same file: the first
        // bytes are 13 and 151, which is no SQLite header.
        for (int i = 0; i < 8192; ++i)
            bytes.append(static_cast<char>((i * 7919 + 13) % 251));
        QVERIFY(writeBytes(path, bytes));
    } else if (kind == QLatin1String("unmarked") || kind == QLatin1String("other schema")) {
        QVERIFY(makeSoundFile(path));
        // Changed through the class itself, so the file remains a well-formed SQLite database and
        // only the mark is wrong. The handle closes at the end of this branch, before the bytes
        // are read below.
        VDevDatabase db(path, false, nullptr);
        QVERIFY(kind == QLatin1String("unmarked")
                    ? db.exec(QStringLiteral("DELETE FROM meta"))
                    : db.setMeta(QStringLiteral("schema"), QString::number(VDevDatabase::kSchemaVersion + 1)));
    } else {
        QVERIFY(makeSoundFile(path));
        {
            VDevDatabase db(path, false, nullptr);
            // Enough rows to fill many pages: the names run from 120 to 160 characters, about 62
            // KB together, and are stored a second time in the primary key's index. The enclosing
            // block closes the database before its bytes are read.
            QVERIFY(db.transaction([&] {
                for (int i = 0; i < 400; ++i) {
                    if (!insert(db, QStringLiteral("row %1 ").arg(i).repeated(20)))
                        return false;
                }
                return true;
            }));
        }
        QByteArray bytes = readBytes(path);
        // With more than 65536 bytes, half the file is still over 32 KB, and the range overwritten
        // below, 4096 to 36863, lies wholly inside it.
        QVERIFY(bytes.size() > 16 * 4096);
        // Both kinds keep the first 4096 bytes, and with them the SQLite header, so a look at the
        // header alone would not find the damage. The overwrite also keeps the file's length.
        if (kind == QLatin1String("cut"))
            bytes.truncate(bytes.size() / 2);
        else
            bytes.replace(4096, 8 * 4096, QByteArray(8 * 4096, '\x5a'));
        QVERIFY(writeBytes(path, bytes));
    }
    // Taken after the damage was done: the refused file and its copy must both still equal these
    // bytes.
    const QByteArray before = readBytes(path);

    {
        VDevDatabase refused(path, false, nullptr);
        QVERIFY(!refused.isOpen());
        QVERIFY(refused.isDamaged());
        QCOMPARE(refused.damagedCopy(), path + QStringLiteral(".damaged"));
        QCOMPARE(refused.failure(), QStringLiteral("%1 is damaged: a copy is set aside as %1.damaged").arg(path));
        QCOMPARE(readBytes(refused.damagedCopy()), before);
        QCOMPARE(readBytes(path), before);
    }
    VDevDatabase db(path, true, nullptr);
    QVERIFY(db.isOpen());
    QVERIFY(db.isNew());
    QVERIFY(db.ensureSchema(kSchema));
    QVERIFY(names(db).isEmpty());
    // Where the file began as a sound one, this seed had been taken in it; getting it again shows
    // that the record went with the old file.
    QVERIFY(db.takeSeed(QStringLiteral("items")));
    QVERIFY(insert(db, QStringLiteral("new")));
}

// A second damaged file does not overwrite the first one's copy; the same
// bytes again name their earlier copy instead of making another.
void TstDevDatabase::secondDamageKeepsTheFirstCopy()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    // The last step returns to the first content, so the search for an equal copy must look at
    // every earlier copy and not just the newest.
    const QList<QPair<char, QString>> opens { { 'a', QStringLiteral(".damaged") },
                                              { 'b', QStringLiteral(".damaged-2") },
                                              { 'b', QStringLiteral(".damaged-2") },
                                              { 'a', QStringLiteral(".damaged") } };
    for (const auto& [fill, copy] : opens) {
        // Puts new damage over the file of the step before, whose handle is already gone.
        QVERIFY(writeBytes(path, QByteArray(5000, fill)));
        VDevDatabase db(path, false, nullptr);
        QVERIFY(!db.isOpen());
        QCOMPARE(db.damagedCopy(), path + copy);
    }
    QCOMPARE(readBytes(path + QStringLiteral(".damaged")), QByteArray(5000, 'a'));
    QCOMPARE(readBytes(path + QStringLiteral(".damaged-2")), QByteArray(5000, 'b'));
    QVERIFY(!QFile::exists(path + QStringLiteral(".damaged-3")));
}

// Opened again, a sound file is not new, keeps its rows and its taken seeds.
void TstDevDatabase::soundFileIsTakenUp()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    QVERIFY(makeSoundFile(path));
    VDevDatabase db(path, false, nullptr);
    QVERIFY(!db.isNew());
    QVERIFY(db.damagedCopy().isEmpty());
    // Harmless on a file that has the table already, thanks to IF NOT EXISTS; the rows stay.
    QVERIFY(db.ensureSchema(kSchema));
    QCOMPARE(names(db), (QStringList { QStringLiteral("kept"), QStringLiteral("more") }));
    // makeSoundFile took this seed, and the record lasts across opens. After forgetSeed it can be
    // taken once more.
    QVERIFY(!db.takeSeed(QStringLiteral("items")));
    db.forgetSeed(QStringLiteral("items"));
    QVERIFY(db.takeSeed(QStringLiteral("items")));
    QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
}

void TstDevDatabase::filesOfAKilledServerAreTakenUp_data()
{
    QTest::addColumn<int>("commits");
    QTest::newRow("one commit") << 1;
    QTest::newRow("many commits") << 300;
}

// The files as a killed server leaves them (copied while it is open, the
// last commits in the write-ahead log only): a sound state with every commit.
void TstDevDatabase::filesOfAKilledServerAreTakenUp()
{
    QFETCH(int, commits);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    const QString copy = folder.filePath(QStringLiteral("copy.sqlite"));
    {
        VDevDatabase db(path, false, nullptr);
        QVERIFY(db.ensureSchema(kSchema));
        QVERIFY(db.takeSeed(QStringLiteral("items")));
        // One transaction per row, so the number of rows equals the number of commits. Names are
        // padded to four digits, n0000 to n0299, which makes text order the order of the commits.
        for (int i = 0; i < commits; ++i)
            QVERIFY(db.transaction([&] { return insert(db, QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0'))); }));
        // Must happen while db is open, since closing it could fold the log into the main file.
        // The log keeps its suffix beside the copy because SQLite finds it by the database's name.
        // The shared memory file is left out; SQLite builds it again from the log.
        for (const QString& side : { QString(), QStringLiteral("-wal") }) {
            if (QFile::exists(path + side))
                QVERIFY(writeBytes(copy + side, readBytes(path + side)));
        }
    }
    VDevDatabase taken(copy, false, nullptr);
    QVERIFY(!taken.isNew());
    QVERIFY(taken.damagedCopy().isEmpty());
    QVERIFY(!taken.takeSeed(QStringLiteral("items")));
    QCOMPARE(names(taken).size(), commits);
    // The highest name is the newest commit, the one most likely to be in the log only.
    QCOMPARE(names(taken).last(), QStringLiteral("n%1").arg(commits - 1, 4, 10, QLatin1Char('0')));
}

// fresh: the earlier file is set aside first (no copy overwritten), then the
// file is made again, empty, and every seed runs again.
void TstDevDatabase::freshStartsAgain()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    QVERIFY(makeSoundFile(path));
    const QByteArray before = readBytes(path);
    // The first pass sets aside the file with "kept" and "more", the second the one the first pass
    // made, with "again" in it.
    for (const QString& copy : { QStringLiteral(".previous"), QStringLiteral(".previous-2") }) {
        VDevDatabase db(path, true, nullptr);
        QVERIFY(db.isNew());
        QVERIFY(db.damagedCopy().isEmpty());
        QCOMPARE(db.setAsideCopy(), path + copy);
        QVERIFY(db.ensureSchema(kSchema));
        QVERIFY(names(db).isEmpty());
        QVERIFY(db.takeSeed(QStringLiteral("items")));
        QVERIFY(insert(db, QStringLiteral("again")));
    }
    // Compared before the copy is opened as a database below, as opening it may write to it.
    QCOMPARE(readBytes(path + QStringLiteral(".previous")), before);
    VDevDatabase first(path + QStringLiteral(".previous"), false, nullptr);
    QVERIFY(first.ensureSchema(kSchema));
    QCOMPARE(names(first), (QStringList { QStringLiteral("kept"), QStringLiteral("more") }));
    VDevDatabase second(path + QStringLiteral(".previous-2"), false, nullptr);
    QVERIFY(second.ensureSchema(kSchema));
    QCOMPARE(names(second), QStringList { QStringLiteral("again") });
    QVERIFY(!QFile::exists(path + QStringLiteral(".damaged")));
    // With nothing at the path, a fresh start has nothing to set aside and names no copy.
    VDevDatabase none(folder.filePath(QStringLiteral("new.sqlite")), true, nullptr);
    QVERIFY(none.isNew());
    QVERIFY(none.setAsideCopy().isEmpty());
}

void TstDevDatabase::unwritableFolderIsNoDamage_data()
{
    QTest::addColumn<bool>("fresh");
    QTest::newRow("taken up") << false;
    QTest::newRow("fresh") << true;
}

// A sound file in a folder that takes no new files (SQLite keeps its
// journal beside the file): refused as unwritable, naming the path and the
// reason, never as damaged; the file stays as it is, nothing is copied.
void TstDevDatabase::unwritableFolderIsNoDamage()
{
    QFETCH(bool, fresh);
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("state"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("state.sqlite"));
    QVERIFY(makeSoundFile(path));
    const QByteArray before = readBytes(path);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Comes after the file is made and the folder listed, since both need the folder as it was.
    // Where the block has no effect for the current user, the test is skipped, for the open below
    // would then simply succeed.
    CvDevTest::Unwritable unwritable(folder);
    if (unwritable.isWritable())
        QSKIP("no way here to make a folder unwritable for this user");

    VDevDatabase db(path, fresh, nullptr);
    QVERIFY(!db.isOpen());
    QVERIFY(!db.isDamaged());
    QVERIFY(db.damagedCopy().isEmpty());
    // A fresh start must not claim a copy either: it could not have made one in this folder.
    QVERIFY(db.setAsideCopy().isEmpty());
    QVERIFY2(db.failure().startsWith(QStringLiteral("cannot write %1: ").arg(path)), qPrintable(db.failure()));
    QVERIFY2(db.failure().contains(folder) && !db.failure().contains(QStringLiteral("damaged")),
             qPrintable(db.failure()));
    QCOMPARE(readBytes(path), before);
    // The same list of names shows that no journal, copy or half-made file was left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files), files);
}

void TstDevDatabase::modesAreKept_data()
{
    QTest::addColumn<bool>("given"); // the file is there before
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // The mode column is not used when no file is given.
    QTest::newRow("a new file") << false << 0 << 0600;
    QTest::newRow("a given 0644 file") << true << 0644 << 0644;
    QTest::newRow("a given 0640 file") << true << 0640 << 0640;
}

// A file it makes is the owner's only; a file and a folder it was given keep their modes.
void TstDevDatabase::modesAreKept()
{
    QFETCH(bool, given);
    QFETCH(int, mode);
    QFETCH(int, expected);
    QTemporaryDir folder;
    const QString inner = folder.filePath(QStringLiteral("inner"));
    QVERIFY(QDir().mkdir(inner));
    // Set explicitly, because the mode mkdir gives depends on the umask of the process.
    QVERIFY(::chmod(QFile::encodeName(inner).constData(), 0755) == 0);
    const QString path = inner + QStringLiteral("/state.sqlite");
    if (given) {
        QVERIFY(makeSoundFile(path));
        // Done after the file is made, since a file the class creates starts out as 0600.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
    }
    {
        VDevDatabase db(path, false, nullptr);
        QVERIFY(db.isOpen());
        // A real write, so the modes are checked after SQLite has changed and closed the file and
        // not just after an open.
        QVERIFY(db.transaction([&] { return db.setMeta(QStringLiteral("touched"), QStringLiteral("1")); }));
    }
    struct stat file = {};
    struct stat parent = {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &file) == 0);
    QVERIFY(::stat(QFile::encodeName(inner).constData(), &parent) == 0);
    // The mask drops the file type bits: 0100644 becomes 0644.
    QCOMPARE(int(file.st_mode & 07777), expected);
    QCOMPARE(int(parent.st_mode & 07777), 0755);
}

void TstDevDatabase::memoryDatabasesAreSeparate()
{
    // Neither handle has a path. If the two shared one store, the row put into the first would
    // show up in the second.
    VDevDatabase first(QString(), false, nullptr);
    VDevDatabase second(QString(), false, nullptr);
    QVERIFY(first.isNew() && second.isNew());
    QVERIFY(first.ensureSchema(kSchema) && second.ensureSchema(kSchema));
    QVERIFY(insert(first, QStringLiteral("only here")));
    QCOMPARE(names(first), QStringList { QStringLiteral("only here") });
    QVERIFY(names(second).isEmpty());
    QVERIFY(second.takeSeed(QStringLiteral("items")));
}

// What must follow a change (a push) runs once its transaction committed,
// once per key, and never after a rollback.
void TstDevDatabase::stepsWaitForTheCommit()
{
    VDevDatabase db(QString(), false, nullptr);
    QVERIFY(db.ensureSchema(kSchema));
    QStringList ran;
    // With no transaction open there is nothing to wait for, so the step runs at once, within the
    // call.
    db.afterCommit(QStringLiteral("outside"), [&] { ran << QStringLiteral("outside"); });
    QCOMPARE(ran, QStringList { QStringLiteral("outside") });
    ran.clear();

    QVERIFY(db.transaction([&] {
        insert(db, QStringLiteral("a"));
        // Reads the table when it runs, so the "a,b" expected below proves that it ran after the
        // inner insert too.
        db.afterCommit(QStringLiteral("push a"), [&] { ran << names(db).join(QLatin1Char(',')); });
        db.transaction([&] {
            // The key is already waiting, so the first step stays and this one is dropped, even
            // though it comes from a nested transaction.
            db.afterCommit(QStringLiteral("push a"), [&] { ran << QStringLiteral("twice"); });
            // Steps without a key are not merged with others; this one runs after the keyed step,
            // in the order they were added.
            db.afterCommit(QString(), [&] { ran << QStringLiteral("unkeyed"); });
            return insert(db, QStringLiteral("b"));
        });
        // Still empty although the inner transaction has ended: only the outermost commit releases
        // the steps. A step that ran early would make this body return false and fail the check.
        return ran.isEmpty();
    }));
    QCOMPARE(ran, (QStringList { QStringLiteral("a,b"), QStringLiteral("unkeyed") }));
    ran.clear();

    QVERIFY(!db.transaction([&] {
        db.afterCommit(QStringLiteral("push c"), [&] { ran << QStringLiteral("c"); });
        insert(db, QStringLiteral("c"));
        // "a" was committed above, so the primary key refuses it; the waiting step for "c" must go
        // with the rollback.
        return insert(db, QStringLiteral("a")); // taken: the whole rolls back
    }));
    QVERIFY(ran.isEmpty());
    // A later commit must not run steps left over from the transaction that was rolled back.
    QVERIFY(db.transaction([&] { return insert(db, QStringLiteral("d")); }));
    QVERIFY(ran.isEmpty());
}

CV_TEST_GUILESS_MAIN(TstDevDatabase)
#include "tst_devdatabase.moc"
