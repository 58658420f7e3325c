/*
 * Checks a shared store of settings: how it is filled from a JSON file, by setConfig() or from an
 * SDK init body, and how values are read back as text or as int. Values are held as text whatever
 * their JSON kind, and input that cannot be read must leave the stored ones alone. The tests reach
 * the store through config(), and cleanup() resets the shared instances after each test and row,
 * so a test sets the keys it relies on itself. The temporary folder is the one thing kept for the
 * whole run.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Truncating lets data rows reuse one file name. The file is closed when the QFile goes out of
// scope, so its content is on disk before the caller loads it. An empty path means that it could
// not be opened.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}

// Asks for the instance at every use, because a pointer kept across cleanup() might no longer be
// the current one.
VGlobalConfig* config()
{
    return VGlobalConfig::getInstance();
}

} // namespace

class TstGlobalConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void loadConvertsEveryKindToText_data();
    void loadConvertsEveryKindToText();
    void loadFailsWithoutChanges_data();
    void loadFailsWithoutChanges();
    void loadRealFileNeverLogsValues();

    void setConfigSignalsOnlyChanges();
    void getConfigIntParsesOrDefaults_data();
    void getConfigIntParsesOrDefaults();
    void pcInfoIsShared();

    void parseSDKInitFillsInfoAndConfig_data();
    void parseSDKInitFillsInfoAndConfig();
    void parseSDKInitRejectsBadBodies_data();
    void parseSDKInitRejectsBadBodies();

private:
    // Lives as long as the test object; the folder and the files in it are removed with it.
    QTemporaryDir m_dir;
};

void TstGlobalConfig::cleanup()
{
    VInstanceOwner::resetAll();
}

// Qt Test runs this once, before the first test, and skips the others if it fails.
void TstGlobalConfig::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(VGlobalConfig::getInstance(), VGlobalConfig::getInstance());
    // A lookup by name finds registered types only, and registration is what lets a type travel in
    // queued signals or in a QSignalSpy.
    QVERIFY(QMetaType::type("VInitInfo") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("PCInfo") != QMetaType::UnknownType);
}

// Rows name one key of the shared file in loadConvertsEveryKindToText() and the text it must turn
// into.
void TstGlobalConfig::loadConvertsEveryKindToText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("string") << "ld.str"
                            << "ws://127.0.0.1:1/push";
    QTest::newRow("empty string") << "ld.empty"
                                  << "";
    QTest::newRow("integer") << "ld.int"
                             << "18600";
    QTest::newRow("negative") << "ld.neg"
                              << "-3";
    // Ten digits catch a conversion with Qt's default precision of six, which would give
    // "1.4e+09".
    QTest::newRow("large integer") << "ld.big"
                                   << "1400000001";
    QTest::newRow("fraction") << "ld.frac"
                              << "1.5";
    QTest::newRow("true") << "ld.yes"
                          << "true";
    QTest::newRow("false") << "ld.no"
                           << "false";
    // Null reads as empty text, the same as the absent key in the last row.
    QTest::newRow("null") << "ld.null"
                          << "";
    // Arrays and objects are stored as compact JSON: [1, "a"] in the file loses its space.
    QTest::newRow("array") << "ld.arr"
                           << "[1,\"a\"]";
    QTest::newRow("object") << "ld.obj"
                            << "{\"k\":1}";
    QTest::newRow("unicode") << "ld.uni"
                             << "中文";
    QTest::newRow("absent key") << "ld.absent"
                                << "";
}

void TstGlobalConfig::loadConvertsEveryKindToText()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString path
        = writeFile(m_dir, QStringLiteral("kinds.json"),
                    "{\"ld.str\": \"ws://127.0.0.1:1/push\", \"ld.empty\": \"\", \"ld.int\": 18600,"
                    " \"ld.neg\": -3, \"ld.big\": 1400000001, \"ld.frac\": 1.5, \"ld.yes\": true,"
                    " \"ld.no\": false, \"ld.null\": null, \"ld.arr\": [1, \"a\"], \"ld.obj\": {\"k\": 1},"
                    " \"ld.uni\": \"\xe4\xb8\xad\xe6\x96\x87\"}");
    QVERIFY(config()->loadConfigFromFile(path));
    QCOMPARE(config()->getConfig(key), expected);
}

// A missing file and an empty one both have empty content, so createFile tells them apart.
void TstGlobalConfig::loadFailsWithoutChanges_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("createFile");
    QTest::newRow("missing file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("not JSON") << QByteArray("{\"bad.key\": \"v\",") << true;
    // The key sits in an object inside the array; it must not be picked up from there.
    QTest::newRow("array") << QByteArray("[{\"bad.key\": \"v\"}]") << true;
    // The length is given because the first byte is zero: without it the array would end there and
    // repeat the empty-file row.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01", 4) << true;
}

void TstGlobalConfig::loadFailsWithoutChanges()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, createFile);
    const QString path = createFile ? writeFile(m_dir, QStringLiteral("bad.json"), content)
                                    : m_dir.filePath(QStringLiteral("does-not-exist.json"));
    // The spy and the log start after the file is written, so they record the load alone.
    QSignalSpy changed(config(), &VGlobalConfig::sigConfigChanged);
    CvLogCapture log;
    QVERIFY(!config()->loadConfigFromFile(path));
    // One failure makes exactly one log entry, whatever the reason.
    QCOMPARE(log.count(), 1);
    QCOMPARE(config()->getConfig(QStringLiteral("bad.key")), QString());
    QCOMPARE(changed.count(), 0);
}

void TstGlobalConfig::loadRealFileNeverLogsValues()
{
    const QString path = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/GlobalConfig.json");
    // Has to exist before the load, since the entries checked are those written while loading.
    CvLogCapture log;
    QVERIFY(config()->loadConfigFromFile(path));
    const QString appKey = config()->getAPPKey();
    // Checked first because every string contains the empty one: with an empty key the log check
    // below would fail for the wrong reason.
    QVERIFY(!appKey.isEmpty());
    QCOMPARE(appKey, config()->getConfig(QStringLiteral("appKey")));
    QVERIFY(!config()->getConfig(QStringLiteral("sdkinit")).isEmpty());
    QVERIFY(!log.joined().contains(appKey));
    QVERIFY(!log.joined().contains(QStringLiteral("127.0.0.1")));
}

void TstGlobalConfig::setConfigSignalsOnlyChanges()
{
    QSignalSpy changed(config(), &VGlobalConfig::sigConfigChanged);
    const QString key = QStringLiteral("set.key");
    config()->setConfig(key, QString()); // absent and "" read the same
    QCOMPARE(changed.count(), 0);
    config()->setConfig(key, QStringLiteral("one"));
    config()->setConfig(key, QStringLiteral("one"));
    config()->setConfig(key, QStringLiteral("two"));
    config()->setConfig(key, QString());
    // Four calls since the last check give three signals, as the second "one" changes nothing.
    // Clearing a value that was set does count as a change.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0), (QVariantList { key, QStringLiteral("one") }));
    QCOMPARE(changed.at(1), (QVariantList { key, QStringLiteral("two") }));
    QCOMPARE(changed.at(2), (QVariantList { key, QString() }));
    // A key that was cleared can be set again and reads like a new one.
    config()->setConfig(key, QStringLiteral("kept"));
    QCOMPARE(config()->getConfig(key), QStringLiteral("kept"));
    QCOMPARE(config()->getConfig(QStringLiteral("set.never")), QString());
}

// 77 is the default that the test passes in, so a row expecting it means the text was not accepted
// as a number.
void TstGlobalConfig::getConfigIntParsesOrDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "1000" << 1000;
    QTest::newRow("negative") << "-5" << -5;
    // Blanks around the number are ignored.
    QTest::newRow("spaces") << " 42 " << 42;
    QTest::newRow("text") << "abc" << 77;
    QTest::newRow("empty") << "" << 77;
    // Above the int maximum of 2147483647 the default is returned; the value is neither clamped
    // nor wrapped.
    QTest::newRow("overflow") << "99999999999" << 77;
}

void TstGlobalConfig::getConfigIntParsesOrDefaults()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    config()->setConfig(QStringLiteral("int.key"), text);
    QCOMPARE(config()->getConfigInt(QStringLiteral("int.key"), 77), expected);
    QCOMPARE(config()->getConfigInt(QStringLiteral("int.never"), 77), 77);
}

// Both getters return references, so writing through them changes the stored data. The two records
// are separate: setting the hall's width leaves the other at 800, and the hall's x stays 0 while
// the other's is 10.
void TstGlobalConfig::pcInfoIsShared()
{
    config()->getPCInfo() = PCInfo { 800, 600, 10, 20 };
    config()->getPCInfo_Hall().width = 1280;
    const PCInfo& room = config()->getPCInfo();
    QCOMPARE(room.width, 800);
    QCOMPARE(room.height, 600);
    QCOMPARE(room.x, 10);
    QCOMPARE(room.y, 20);
    QCOMPARE(config()->getPCInfo_Hall().width, 1280);
    QCOMPARE(config()->getPCInfo_Hall().x, 0);
}

// The first two rows use one body to show that the byte and text overloads agree; the others leave
// out parts of it.
void TstGlobalConfig::parseSDKInitFillsInfoAndConfig_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("asText");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("updateType");
    QTest::addColumn<QString>("updateArg");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("wsUrl");

    const QByteArray full = "{\"code\": 1, \"msg\": \"ok\", \"data\": {\"updateType\": 2, \"updateArg\": \"--url x\","
                            " \"version\": \"3.9.0\", \"description\": \"fixes\", \"config\": {\"WSUrlServer\":"
                            " \"ws://127.0.0.1:5/push\", \"sdk.port\": 5, \"sdk.flag\": true}}}";
    QTest::newRow("full body") << full << false << 1 << "ok" << 2 << "--url x"
                               << "3.9.0"
                               << "ws://127.0.0.1:5/push";
    QTest::newRow("full body as text") << full << true << 1 << "ok" << 2 << "--url x"
                                       << "3.9.0"
                                       << "ws://127.0.0.1:5/push";
    // A body without "data" still parses. It yields the server's code and message, and the
    // remaining fields are zero or empty.
    QTest::newRow("failure code, no data")
        << QByteArray("{\"code\": 0, \"msg\": \"签名错误\"}") << false << 0 << "签名错误" << 0 << ""
        << ""
        << "";
    // Numbers in quotes are accepted for code and updateType, and a missing msg gives an empty
    // message.
    QTest::newRow("code as text") << QByteArray("{\"code\": \"1\", \"data\": {\"updateType\": \"1\"}}") << false << 1
                                  << "" << 1 << ""
                                  << ""
                                  << "";
}

void TstGlobalConfig::parseSDKInitFillsInfoAndConfig()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, asText);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, updateType);
    QFETCH(QString, updateArg);
    QFETCH(QString, version);
    QFETCH(QString, wsUrl);

    // Cleared first, so that an empty address expected below means the body set none.
    config()->setConfig(QStringLiteral("WSUrlServer"), QString());
    const bool parsed = asText ? config()->parseSDKInit(QString::fromUtf8(body)) : config()->parseSDKInit(body);
    QVERIFY(parsed);
    const VInitInfo info = config()->getSDKInit();
    QCOMPARE(info.code, code);
    QCOMPARE(info.message, message);
    QCOMPARE(info.updateType, updateType);
    QCOMPARE(info.updateArg, updateArg);
    QCOMPARE(info.version, version);
    QCOMPARE(config()->getConfig(QStringLiteral("WSUrlServer")), wsUrl);
    // An address is expected just in the rows with the full body, and the further values exist
    // there alone.
    if (!wsUrl.isEmpty()) {
        QCOMPARE(info.description, QStringLiteral("fixes"));
        // Settings from the body become text as those from a file do: 5 is "5" and true is "true".
        QCOMPARE(config()->getConfig(QStringLiteral("sdk.port")), QStringLiteral("5"));
        QCOMPARE(config()->getConfig(QStringLiteral("sdk.flag")), QStringLiteral("true"));
    }
}

void TstGlobalConfig::parseSDKInitRejectsBadBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("html") << QByteArray("<html>502 Bad Gateway</html>");
    // Cut off after the address has appeared, so a parser that stored settings while reading would
    // change WSUrlServer before it noticed the error.
    QTest::newRow("truncated") << QByteArray("{\"code\": 1, \"data\": {\"config\": {\"WSUrlServer\": \"ws://x\"");
    QTest::newRow("array") << QByteArray("[1, 2]");
}

void TstGlobalConfig::parseSDKInitRejectsBadBodies()
{
    QFETCH(QByteArray, body);
    config()->setConfig(QStringLiteral("WSUrlServer"), QStringLiteral("ws://before"));
    // A good body first sets the code to 1. The -1 below then proves that the rejected body
    // replaced the old result instead of leaving it in place.
    QVERIFY(config()->parseSDKInit(QByteArray("{\"code\": 1}")));
    QVERIFY(!config()->parseSDKInit(body));
    const VInitInfo info = config()->getSDKInit();
    QCOMPARE(info.code, -1);
    QCOMPARE(info.message, QStringLiteral("SDK初始化数据解析失败"));
    QCOMPARE(info.updateType, 0);
    // Rejection resets the info record but not the settings, so the address in use before is still
    // there.
    QCOMPARE(config()->getConfig(QStringLiteral("WSUrlServer")), QStringLiteral("ws://before"));
}

CV_TEST_GUILESS_MAIN(TstGlobalConfig)
#include "tst_globalconfig.moc"
