#include "CvLiveVolume.h"
#include "IniSettings.h"
#include "VInstanceOwner.h"
#include "VLiveVolume.h"
#include "kxUtility.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkInterface>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// "@Variant(" with three zero bytes, then `rest`.
QString variantText(const QString& rest)
{
    return QStringLiteral("@Variant(") + QString(3, QChar(0)) + rest;
}
}

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void iniRoundTrip();
    void iniDefaults();
    void iniSharedWithPlainQSettings();
    void iniDefaultConstructedThenInit();
    void iniVariantValueIsText();
    void iniTypedValuesReadAsText_data();
    void iniTypedValuesReadAsText();
    void iniTextStoredAsQSettingsStoresIt_data();
    void iniTextStoredAsQSettingsStoresIt();
    void fileNames();
    void volume();
    void systemFacts();
};

void TestUtility::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestUtility::iniRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cvsetting.ini"));
    {
        IniSettings settings(path);
        settings.setValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("80"));
        settings.setValue(QStringLiteral("10086"), QStringLiteral("nick"), QStringLiteral("小明 & 朋友"));
        settings.setValue(QStringLiteral("10087"), QStringLiteral("VoiceValue"), QStringLiteral("20"));
        QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("100")),
                 QStringLiteral("80"));
    }
    // Written at once: a fresh object on the same file sees every value.
    IniSettings reopened(path);
    QCOMPARE(reopened.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("100")),
             QStringLiteral("80"));
    QCOMPARE(reopened.getValue(QStringLiteral("10086"), QStringLiteral("nick"), QString()),
             QStringLiteral("小明 & 朋友"));
    QCOMPARE(reopened.getValue(QStringLiteral("10087"), QStringLiteral("VoiceValue"), QString()), QStringLiteral("20"));

    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.contains("[10086]"));
    QVERIFY(bytes.contains(QStringLiteral("小明").toUtf8())); // stored as UTF-8 text
}

void TestUtility::iniDefaults()
{
    QTemporaryDir dir;
    IniSettings settings(dir.filePath(QStringLiteral("missing.ini")));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("absent"), QStringLiteral("50")), QStringLiteral("50"));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QString(), QStringLiteral("d")), QStringLiteral("d"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.ini"))));

    const IniSettings closed;
    QVERIFY(!closed.isOpen());
    QCOMPARE(closed.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
}

void TestUtility::iniSharedWithPlainQSettings()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CvsettingTemp.ini"));
    IniSettings settings(path);
    settings.setValue(QStringLiteral("VideoParams"), QStringLiteral("FPS"), QStringLiteral("15"));
    settings.setValue(QStringLiteral("10086"), QStringLiteral("recohist1_nickname"), QStringLiteral("主播"));

    QSettings plain(path, QSettings::IniFormat);
    QCOMPARE(plain.value(QStringLiteral("VideoParams/FPS")).toInt(), 15);
    QSettings utf8(path, QSettings::IniFormat);
    utf8.setIniCodec("UTF-8");
    QCOMPARE(utf8.value(QStringLiteral("10086/recohist1_nickname")).toString(), QStringLiteral("主播"));

    // Values written by plain QSettings (bool, int, escaped text) read back as text.
    {
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue(QStringLiteral("pk_hint/10086"), true);
        writer.setValue(QStringLiteral("SendKey/value"), 1);
        writer.setValue(QStringLiteral("10086/city"), QStringLiteral("北京"));
    }
    IniSettings reader(path);
    QCOMPARE(reader.getValue(QStringLiteral("pk_hint"), QStringLiteral("10086"), QString()), QStringLiteral("true"));
    QCOMPARE(reader.getValue(QStringLiteral("SendKey"), QStringLiteral("value"), QString()), QStringLiteral("1"));
    QCOMPARE(reader.getValue(QStringLiteral("10086"), QStringLiteral("city"), QString()), QStringLiteral("北京"));
    QCOMPARE(reader.getValue(QStringLiteral("10086"), QStringLiteral("recohist1_nickname"), QString()),
             QStringLiteral("主播"));
}

void TestUtility::iniDefaultConstructedThenInit()
{
    QTemporaryDir dir;
    IniSettings settings;
    settings.setValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("lost")); // nothing open: ignored
    settings.settings_init(dir.filePath(QStringLiteral("a.ini")));
    QVERIFY(settings.isOpen());
    settings.setValue(QString(), QStringLiteral("top"), QStringLiteral("level"));
    settings.setValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(settings.getValue(QString(), QStringLiteral("top"), QString()), QStringLiteral("level"));

    settings.settings_init(dir.filePath(QStringLiteral("b.ini")));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("none")), QStringLiteral("none"));
    QCOMPARE(IniSettings(dir.filePath(QStringLiteral("a.ini"))).getValue(QStringLiteral("g"), QStringLiteral("k"), QString()),
             QStringLiteral("v"));
}

void TestUtility::iniVariantValueIsText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("login.ini"));
    QVERIFY(QFile::copy(QStringLiteral(":/helpkit/ini-variant-badalloc.ini"), path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const QString stored = variantText(QStringLiteral("\t7fc)"));
    IniSettings settings(path);
    QCOMPARE(settings.getValue(QString(), QStringLiteral("F"), QStringLiteral("d")), stored);

    // Writing rewrites the whole file: the hostile value survives as plain text.
    settings.setValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("80"));
    IniSettings reopened(path);
    QCOMPARE(reopened.getValue(QString(), QStringLiteral("F"), QStringLiteral("d")), stored);
    QCOMPARE(reopened.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("80"));
    QSettings plain(path, QSettings::IniFormat);
    plain.setIniCodec("UTF-8");
    QCOMPARE(plain.value(QStringLiteral("F")).toString(), stored);
}

void TestUtility::iniTypedValuesReadAsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    const QString tail = QString(QChar(0x7f)) + QLatin1Char(')');
    QTest::newRow("variant") << QByteArray("v=@Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("huge variant") << QByteArray("v=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)")
                                  << variantText(QString(QChar(0x7f)) + QString(4, QChar(0xff)) + QLatin1Char(')'));
    QTest::newRow("escaped at sign") << QByteArray("v=\\x40Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("octal at sign") << QByteArray("v=\\100Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("quoted") << QByteArray("v=\"@Variant(\\0\\0\\0\\x7f)\"") << variantText(tail);
    QTest::newRow("in a list") << QByteArray("v=a, @Variant(\\0\\0\\0\\x7f)")
                               << QStringLiteral("a, ") + variantText(tail);
    QTest::newRow("date time") << QByteArray("v=@DateTime(\\0\\0\\0\\x10)")
                               << QStringLiteral("@DateTime(") + QString(3, QChar(0)) + QChar(0x10) + QLatin1Char(')');
    QTest::newRow("rect") << QByteArray("v=@Rect(1 2 3 4)") << QStringLiteral("@Rect(1 2 3 4)");
    QTest::newRow("byte array") << QByteArray("v=@ByteArray(abc)") << QStringLiteral("abc");
    QTest::newRow("string") << QByteArray("v=@String(abc)") << QStringLiteral("abc");
    QTest::newRow("doubled at") << QByteArray("v=@@Variant(x)") << QStringLiteral("@Variant(x)");
    QTest::newRow("invalid") << QByteArray("v=@Invalid()") << QString();
    QTest::newRow("escaped backslash at the end") << QByteArray("v=one\\\\\ntwo=2") << QStringLiteral("one\\");
    QTest::newRow("continued line") << QByteArray("v=one \\\n two") << QStringLiteral("one  two");
}

void TestUtility::iniTypedValuesReadAsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("account.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[g]\n" + line + "\nafter=1\n");
    file.close();

    IniSettings settings(path);
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("v"), QStringLiteral("d")), text);
    settings.setValue(QStringLiteral("g"), QStringLiteral("w"), QStringLiteral("2"));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("v"), QStringLiteral("d")), text);
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("after")), QStringLiteral("1"));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("w")), QStringLiteral("2"));
}

void TestUtility::iniTextStoredAsQSettingsStoresIt_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("value");
    const QStringList values{QStringLiteral("plain"),
                             QStringLiteral(" lead and trail "),
                             QStringLiteral("a, b"),
                             QStringLiteral("semi;colon"),
                             QStringLiteral("quote\" inside"),
                             QStringLiteral("back\\slash"),
                             QStringLiteral("@at"),
                             QStringLiteral("@@two"),
                             QStringLiteral("tab\tnew\nline\rend"),
                             QStringLiteral("北京 & 朋友"),
                             QString(),
                             QStringLiteral("=equals#hash[x]"),
                             QStringLiteral("\x01" "ctl9"),
                             QStringLiteral("@Variant(x)")};
    for (const QString& group : {QString(), QStringLiteral("10086"), QStringLiteral("General"), QStringLiteral("a b/c")}) {
        for (int i = 0; i < values.size(); ++i)
            QTest::addRow("%s #%d", qPrintable(group), i) << group << values.at(i);
    }
}

void TestUtility::iniTextStoredAsQSettingsStoresIt()
{
    QFETCH(QString, group);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.ini"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    const QString key = group.isEmpty() ? QStringLiteral("key") : group + QStringLiteral("/key");
    IniSettings(ours).setValue(group, QStringLiteral("key"), value);
    {
        QSettings plain(theirs, QSettings::IniFormat);
        plain.setIniCodec("UTF-8");
        plain.setValue(key, value);
    }
    QFile a(ours);
    QFile b(theirs);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
    QCOMPARE(IniSettings(theirs).getValue(group, QStringLiteral("key"), QStringLiteral("d")), value);

    // Written without the UTF-8 codec, text comes as \x escapes.
    {
        QSettings latin(theirs, QSettings::IniFormat);
        latin.setValue(key, value + QStringLiteral("é"));
    }
    QCOMPARE(IniSettings(theirs).getValue(group, QStringLiteral("key"), QStringLiteral("d")), value + QStringLiteral("é"));
}

void TestUtility::fileNames()
{
    QTemporaryDir dir;
    for (const char* name : {"log_2024-01-02.txt", "b.zip", "a.txt", "log_helper_2024-01-02.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.txt")));

    QCOMPARE(kxUtility::getFileNames(dir.path(), {}),
             (QStringList{"a.txt", "b.zip", "log_2024-01-02.txt", "log_helper_2024-01-02.txt"}));
    QCOMPARE(kxUtility::getFileNames(dir.path(), {QStringLiteral("*.txt")}),
             (QStringList{"a.txt", "log_2024-01-02.txt", "log_helper_2024-01-02.txt"}));
    QCOMPARE(kxUtility::getFileNames(dir.path(), {QStringLiteral("*.zip"), QStringLiteral("a.*")}),
             (QStringList{"a.txt", "b.zip"}));
    QVERIFY(kxUtility::getFileNames(dir.filePath(QStringLiteral("nope")), {}).isEmpty());
    QVERIFY(kxUtility::getFileNames(QString(), {}).isEmpty());
}

void TestUtility::volume()
{
    QSignalSpy changed(VLiveVolume::getInstance(), &VLiveVolume::sigVolumeChanged);
    QCOMPARE(getCvLiveVolume(), 100);
    ChangeCvLiveVolume(35);
    QCOMPARE(getCvLiveVolume(), 35);
    QCOMPARE(VLiveVolume::getInstance()->factor(), 0.35);
    ChangeCvLiveVolume(35);
    ChangeCvLiveVolume(-5);
    QCOMPARE(getCvLiveVolume(), 0);
    ChangeCvLiveVolume(250);
    QCOMPARE(getCvLiveVolume(), 100);
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
}

void TestUtility::systemFacts()
{
    QVERIFY(!kxUtility::getWindowsVersion().trimmed().isEmpty());
    QVERIFY(kxUtility::getWindowsVersion().contains(QSysInfo::kernelVersion()));

    const QString mac = kxUtility::GetMACAddress();
    bool found = false;
    for (const QNetworkInterface& item : QNetworkInterface::allInterfaces()) {
        if (item.hardwareAddress() == mac && !item.flags().testFlag(QNetworkInterface::IsLoopBack))
            found = true;
    }
    QVERIFY(mac.isEmpty() || found);
    QVERIFY(mac != QLatin1String("00:00:00:00:00:00"));

    QElapsedTimer timer;
    timer.start();
    kxUtility::sleep(20);
    QVERIFY(timer.elapsed() >= 19);
    kxUtility::sleep(-1);
}

QTEST_GUILESS_MAIN(TestUtility)
#include "tst_utility.moc"
