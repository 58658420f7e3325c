// The client's settings files, hostile or damaged, read by the client's own
// readers in a child process (a reader that aborts takes only the child).
#include "CvTestMain.h"
#include "ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The serialized variant whose list count makes Qt's loader allocate without bound.
const QByteArray kVariant = QByteArrayLiteral("@Variant(\\0\\0\\0\\t7fc)");

// An unreadable file gives empty bytes, which the test body turns into a failure before the child
// starts.
QByteArray sourceFile(const QString& relative)
{
    QFile file(qEnvironmentVariable("CV_SOURCE_DIR") + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "file key" of each value the child's readers dropped, from its log.
QStringList droppedValues(const QString& log)
{
    // The first capture is the file's path, the second the key at the end of the line. A line
    // ending in "in /login.ini at config/userId" becomes "login.ini config/userId".
    static const QRegularExpression dropped(QStringLiteral("value dropped, .* in (\\S*) at (\\S+)$"));
    QStringList found;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = dropped.match(line.trimmed());
        if (match.hasMatch())
            found << QFileInfo(match.captured(1)).fileName() + QLatin1Char(' ') + match.captured(2);
    }
    // A value that is read and dropped twice counts once, and sorting removes the order of
    // reading. The lists in the rows must therefore be sorted and free of duplicates as well.
    found.removeDuplicates();
    found.sort();
    return found;
}
} // namespace

using SettingsFiles = QMap<QString, QByteArray>;
// The macro takes one argument, and the comma inside the bare map type would split it, hence the
// alias.
Q_DECLARE_METATYPE(SettingsFiles)

class TestSettingsFiles : public QObject
{
    Q_OBJECT
private slots:
    void readersDropWhatDoesNotRead_data();
    void readersDropWhatDoesNotRead();
};

void TestSettingsFiles::readersDropWhatDoesNotRead_data()
{
    // "files" maps a file name to its raw bytes, and "aliases" becomes the child's command line,
    // one name to look up per argument.
    QTest::addColumn<SettingsFiles>("files");
    QTest::addColumn<QStringList>("aliases");
    QTest::addColumn<QByteArray>("expected"); // JSON, the keys the row checks
    QTest::addColumn<QStringList>("dropped");

    QTest::newRow("login.ini from a user's disk")
        << SettingsFiles { { "login.ini",
                             sourceFile(QStringLiteral("tests/app/data/login-ini-variant-badalloc.ini")) } }
        << QStringList() << QByteArray(R"({"accounts":["10001"],"account":"10001","remembered":false})")
        << QStringList();
    // The account list comes from config/userId and not from the section names: with that value
    // dropped, the [10001] section alone yields no account.
    QTest::newRow("typed account list")
        << SettingsFiles { { "login.ini", "[config]\nuserId=" + kVariant + "\n[10001]\nisCheck=false\n" } }
        << QStringList() << QByteArray(R"({"accounts":[],"account":""})") << QStringList { "login.ini config/userId" };
    // Damage inside a record costs only the damaged values. Account 10002 stays in the list and,
    // being first, is still the current account, now not remembered.
    QTest::newRow("typed account record")
        << SettingsFiles { { "login.ini",
                             "[config]\nuserId=10002, 10001\n[10002]\nisCheck=" + kVariant
                                 + "\nlastLoginTime=" + kVariant + "\n[10001]\nisCheck=false\n" } }
        << QStringList() << QByteArray(R"({"accounts":["10002","10001"],"account":"10002","remembered":false})")
        << QStringList { "login.ini 10002/isCheck", "login.ini 10002/lastLoginTime" };
    // Without a readable id list the alias resolves to itself, although its own section names
    // 10001.
    QTest::newRow("typed alias list")
        << SettingsFiles { { "account.ini", "[config]\nid=" + kVariant + "\n[13800000001]\nuserId=10001\n" } }
        << QStringList { "13800000001" } << QByteArray(R"({"aliases":{"13800000001":"13800000001"}})")
        << QStringList { "account.ini config/id" };
    // One damaged record leaves its neighbour alone: 13800000001 falls back to itself, while 8888
    // still resolves to 10001.
    QTest::newRow("typed alias user id") << SettingsFiles { { "account.ini",
                                                              "[config]\nid=13800000001, 8888\n[13800000001]\nuserId="
                                                                  + kVariant + "\n[8888]\nuserId=10001\n" } }
                                         << QStringList { "13800000001", "8888" }
                                         << QByteArray(R"({"aliases":{"13800000001":"13800000001","8888":"10001"}})")
                                         << QStringList { "account.ini 13800000001/userId" };
    // The stored resolution is translated on reading, here from 1 to 110. The dropped FPS gives
    // 15, the same as in the row without files, and the bitrate of 900 after it is still read.
    QTest::newRow("typed video setting")
        << SettingsFiles { { "Cvsetting.ini", "[VideoParams]\nResolution=1\nFPS=" + kVariant + "\nBitrate=900\n" } }
        << QStringList() << QByteArray(R"({"resolution":110,"fps":15,"bitrate":900})")
        << QStringList { "Cvsetting.ini VideoParams/FPS" };
    // "1e3" is refused rather than read as 1000, so the bitrate becomes 600. Bitrate stands before
    // FPS in the expected list because droppedValues() sorts.
    QTest::newRow("video settings that are no numbers")
        << SettingsFiles { { "Cvsetting.ini", "[VideoParams]\nResolution=2\nFPS=fast\nBitrate=1e3\n" } }
        << QStringList() << QByteArray(R"({"resolution":112,"fps":15,"bitrate":600})")
        << QStringList { "Cvsetting.ini VideoParams/Bitrate", "Cvsetting.ini VideoParams/FPS" };
    // As the client has always written them: escapes outside ASCII.
    QTest::newRow("good files")
        << SettingsFiles { { "login.ini",
                             "[config]\nuserId=\\x5c0f\\x660e, 10001\n\n[%U5C0F%U660E]\nisCheck=false\n"
                             "lastLoginTime=\n" },
                           { "account.ini",
                             "[config]\nid=\\x5c0f\\x660e, 13800000001\n\n[%U5C0F%U660E]\nuserId=10003\n\n"
                             "[13800000001]\nuserId=10001\n" },
                           { "Cvsetting.ini", "[VideoParams]\nResolution=5\nFPS=20\nBitrate=1200\n" } }
        << QStringList { QStringLiteral("小明"), "13800000001", "10009" }
        << QByteArray(
               R"({"accounts":["小明","10001"],"account":"小明","aliases":{"小明":"10003","13800000001":"10001",)"
               R"("10009":"10009"},"resolution":64,"fps":20,"bitrate":1200})")
        << QStringList();
    // These are the plain defaults. A value that is absent is not reported as dropped.
    QTest::newRow("no files") << SettingsFiles() << QStringList { "10001" }
                              << QByteArray(R"({"accounts":[],"aliases":{"10001":"10001"},"resolution":62,"fps":15,)"
                                            R"("bitrate":600})")
                              << QStringList();
}

void TestSettingsFiles::readersDropWhatDoesNotRead()
{
    QFETCH(SettingsFiles, files);
    QFETCH(QStringList, aliases);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, dropped);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        // Catches a sample file that could not be read, which would otherwise be tested as an
        // empty settings file.
        QVERIFY(!it.value().isEmpty());
        // The file object goes out of scope at the end of each pass, so the content is flushed and
        // closed before the child starts.
        QFile file(folder.filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(it.value()), qint64(it.value().size()));
    }

    ProgramProcess child;
    // Standard output carries the JSON result and standard error the log. Merged, the log lines
    // would break the parsing below.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    // The child gets no path to the files; its working directory is what leads it to them.
    child.setWorkingDirectory(folder.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the offscreen platform the child needs no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/tests/bin/settingsfiles_child"), aliases);
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(60000));
    // The folder's random name stays out of the search for logged values.
    const QString log = QString::fromUtf8(child.readAllStandardError()).remove(folder.path());
    // An abort in a reader shows up here as a crash exit, with the child's log as the message.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(log));

    QJsonParseError error {};
    const QJsonObject result = QJsonDocument::fromJson(child.readAllStandardOutput(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    // A typing error in a row's JSON would give an empty object, and the loop below would then
    // compare nothing and pass.
    QVERIFY(!want.isEmpty());
    // Only the keys named by the row are compared. A key missing from the result yields an
    // undefined value, which differs from whatever the row expects.
    for (auto it = want.constBegin(); it != want.constEnd(); ++it)
        QVERIFY2(result.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ") + QJsonDocument(result).toJson(QJsonDocument::Compact)));
    // The lists must match exactly, so an unexpected drop fails the row just as a missing one
    // does.
    QCOMPARE(droppedValues(log), dropped);
    // The log may name the file and key of a dropped value but must not quote the value. The
    // search covers pieces of the bad values from all rows, whichever row is running.
    for (const char* value : { "@Variant", "7fc", "fast", "1e3" })
        QVERIFY2(!log.contains(QLatin1String(value)), qPrintable(log));
}

CV_TEST_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
