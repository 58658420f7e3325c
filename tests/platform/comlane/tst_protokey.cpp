/*
 * Checks the two-way table between push names and integer keys that VProtoKeyMgr loads from JSON,
 * with the real config/ProtoKey.json as reference. initTestCase parses that file once into m_real,
 * and init loads the same file into the manager before each test function and data row. cleanup
 * then drops the shared instance through VInstanceOwner, so a table replaced by one test doesn't
 * reach the next. Tests that need other content write it into a temporary directory.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// With CV_SOURCE_DIR unset this yields /config/ProtoKey.json, and if that can't be opened
// initTestCase fails, which skips the tests.
QString realKeyFile()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json");
}

VProtoKeyMgr* keys()
{
    // Fetched on each call, never kept: after resetAll a different instance answers.
    return VProtoKeyMgr::getInstance();
}

} // namespace

class TstProtoKey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void singletonIsShared();
    void realFileMapsEveryNameBothWays();
    void irregularNamesAreKept_data();
    void irregularNamesAreKept();
    void unknownGivesEmpty_data();
    void unknownGivesEmpty();
    void badFileKeepsTable_data();
    void badFileKeepsTable();
    void reloadReplacesAndSkipsBadEntries();

private:
    QString writeFile(const QByteArray& content);

    QTemporaryDir m_dir;
    QJsonObject m_real;
};

void TstProtoKey::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile file(realKeyFile());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(realKeyFile()));
    // Text that doesn't parse, or isn't an object, gives an empty object here, which the next
    // check turns into a failure.
    m_real = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY(!m_real.isEmpty());
}

void TstProtoKey::init()
{
    QVERIFY(keys()->loadProtoKeyFromFile(realKeyFile()));
}

void TstProtoKey::cleanup()
{
    VInstanceOwner::resetAll();
}

// Returns an empty path if the file can't be opened. Calls share one file name, so a later call
// overwrites the earlier content.
QString TstProtoKey::writeFile(const QByteArray& content)
{
    const QString path = m_dir.filePath(QStringLiteral("keys.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // The file is flushed and closed when it goes out of scope, before the caller can use the
    // path.
    file.write(content);
    return path;
}

void TstProtoKey::singletonIsShared()
{
    VProtoKeyMgr* shared = VProtoKeyMgr::getInstance();
    QCOMPARE(VProtoKeyMgr::getInstance(), shared);
    QVERIFY(!shared->value(QStringLiteral("AchievementResult.RoomInnerFinishNotice")).isEmpty());
    // A reset gives a new, empty table.
    VInstanceOwner::resetAll();
    QCOMPARE(VProtoKeyMgr::getInstance()->size(), 0);
}

void TstProtoKey::realFileMapsEveryNameBothWays()
{
    // Equal sizes mean the loader skipped no entry of the real file.
    QCOMPARE(keys()->size(), m_real.size());
    // Pins the number of entries, so adding or removing one in ProtoKey.json means changing this
    // number too.
    QCOMPARE(m_real.size(), 139);
    QSet<int> seen;
    for (auto it = m_real.constBegin(); it != m_real.constEnd(); ++it) {
        const QString text = keys()->value(it.key());
        const int key = text.toInt();
        // toInt gives 0 for an empty string, so a name missing from the table fails here and is
        // printed.
        QVERIFY2(key != 0, qPrintable(it.key()));
        QCOMPARE(key, it.value().toInt());
        // The text has to be the plain decimal form, so "042" for 42 would fail although it
        // converts to the same number.
        QCOMPARE(text, QString::number(key));
        QCOMPARE(keys()->name(key), it.key());
        // Two names with one key would leave name(key) able to return just one of them.
        QVERIFY2(!seen.contains(key), qPrintable(it.key()));
        seen.insert(key);
    }
}

void TstProtoKey::irregularNamesAreKept_data()
{
    QTest::addColumn<QString>("pushName");
    QTest::newRow("Broadcat") << "ActivityResult.ActivityInTimeBroadcat";
    QTest::newRow("Dialoag") << "ShowDialoagOrToastBroadcast";
    QTest::newRow("BroadCast") << "consumeTipsBroadCast";
    QTest::newRow("broadcast") << "SuperStarbroadcast";
    QTest::newRow("HeadFrameBroadcat") << "ActivityHeadFrameBroadcat";
    QTest::newRow("getWarrior") << "getWarriorCloakPropBroadcast";
}

void TstProtoKey::irregularNamesAreKept()
{
    QFETCH(QString, pushName);
    // The spelling binds: look the family-qualified name up in the file itself.
    QString fullName;
    for (auto it = m_real.constBegin(); it != m_real.constEnd(); ++it) {
        // The dot keeps a match from starting inside a longer word. The first alternative serves
        // names given with their family, such as the Broadcat row.
        if (it.key() == pushName || it.key().endsWith(QLatin1Char('.') + pushName))
            fullName = it.key();
    }
    QVERIFY2(!fullName.isEmpty(), qPrintable(pushName));
    QVERIFY(keys()->value(fullName).toInt() > 0);
    QCOMPARE(keys()->value(fullName.toUpper()), QString()); // names are case-sensitive
}

void TstProtoKey::unknownGivesEmpty_data()
{
    QTest::addColumn<QString>("pushName");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "AchievementResult.NoSuchNotice";
    QTest::newRow("family only") << "AchievementResult";
    QTest::newRow("padded") << " AchievementResult.RoomInnerFinishNotice";
}

void TstProtoKey::unknownGivesEmpty()
{
    QFETCH(QString, pushName);
    // QString's comparison treats null and empty as equal, so either result passes.
    QCOMPARE(keys()->value(pushName), QString());
    QCOMPARE(keys()->value(pushName).toInt(), 0);
    QCOMPARE(keys()->name(0), QString());
    QCOMPARE(keys()->name(-1), QString());
    QCOMPARE(keys()->name(987654), QString());
}

void TstProtoKey::badFileKeepsTable_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("malformed") << QByteArray("{\"A.b\": 1,") << true;
    QTest::newRow("array") << QByteArray("[1, 2, 3]") << true;
}

void TstProtoKey::badFileKeepsTable()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, createFile);
    // none.json is never written, so the first row fails on opening and the others on their
    // content.
    const QString path = createFile ? writeFile(content) : m_dir.filePath(QStringLiteral("none.json"));
    const QString before = keys()->value(QStringLiteral("AchievementResult.RoomInnerFinishNotice"));
    QVERIFY(!before.isEmpty());
    CvLogCapture log;
    QVERIFY(!keys()->loadProtoKeyFromFile(path));
    // The capture starts just before the load, so the count covers that one failure.
    QCOMPARE(log.count(), 1);
    QCOMPARE(keys()->value(QStringLiteral("AchievementResult.RoomInnerFinishNotice")), before);
    QCOMPARE(keys()->size(), m_real.size());
}

void TstProtoKey::reloadReplacesAndSkipsBadEntries()
{
    // Of these seven entries three survive: 5, the numeric string "42" as 42, and the second 5.
    // Zero, negative, fractional and non-numeric values are skipped without failing the load.
    const QString path = writeFile("{\"T.good\": 5, \"T.text\": \"42\", \"T.zero\": 0, \"T.negative\": -4,"
                                   " \"T.fraction\": 1.5, \"T.word\": \"many\", \"T.same\": 5}");
    QVERIFY(keys()->loadProtoKeyFromFile(path));
    QCOMPARE(keys()->value(QStringLiteral("T.good")), QStringLiteral("5"));
    QCOMPARE(keys()->value(QStringLiteral("T.text")), QStringLiteral("42"));
    QCOMPARE(keys()->value(QStringLiteral("T.same")), QStringLiteral("5"));
    for (const char* bad : { "T.zero", "T.negative", "T.fraction", "T.word" })
        QCOMPARE(keys()->value(QLatin1String(bad)), QString());
    QCOMPARE(keys()->size(), 3);
    // Both names hold 5, and the test doesn't fix which of them the reverse lookup returns.
    QVERIFY(keys()->name(5) == QStringLiteral("T.good") || keys()->name(5) == QStringLiteral("T.same"));
    QCOMPARE(keys()->name(42), QStringLiteral("T.text"));
    // A name from the table loaded in init is gone, which shows that a load replaces the table and
    // doesn't merge into it.
    QCOMPARE(keys()->value(QStringLiteral("AchievementResult.RoomInnerFinishNotice")), QString());
}

CV_TEST_GUILESS_MAIN(TstProtoKey)
#include "tst_protokey.moc"
