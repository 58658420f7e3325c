/*
 * Tests the ini settings store, file listing, the live volume and a few system queries, using real
 * files in temporary folders. Many ini tests write with IniSettings and read with plain QSettings
 * or the other way round, so QSettings is the reference for the file format. A write is visible to
 * other IniSettings objects before it reaches the disk, so tests call IniSettings::waitForWrites()
 * before they look at the file by other means. The program has two roles: when the environment
 * variable named by kEndChild is set it just writes settings and ends, otherwise it runs the
 * tests, one of which starts the program again in that first role.
 */
#include "CvLiveVolume.h"
#include "CvLogCapture.h"
#include "CvQSettingsText.h"
#include "CvTestMain.h"
#include "IniSettings.h"
#include "kxUtility.h"
#include "VIniText.h"
#include "VInstanceOwner.h"
#include "VLiveVolume.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstring>

// Needed before VIniText::Items can be a test data column, because addColumn and QFETCH go through
// the Qt meta-type system.
Q_DECLARE_METATYPE(VIniText::Items)

namespace {
// "@Variant(" with three zero bytes, then `rest`.
QString variantText(const QString& rest)
{
    // The zeros are real U+0000 characters. QString stores its length, so they do not end the
    // text: with a rest of five characters the result has 9 + 3 + 5 = 17.
    return QStringLiteral("@Variant(") + QString(3, QChar(0)) + rest;
}

// Name of the environment variable that hands the ini path to the child process. The parent sets
// it in iniWritesLandAtTheEnd and main reads it.
const char kEndChild[] = "CV_TEST_INI_END_CHILD";
// Shared by the child, which writes k0 to k49, and the parent, which checks the number of keys and
// the last one.
constexpr int kEndWrites = 50;

// A scratch folder that waits for the settings writes into it before it goes.
struct IniDir : QTemporaryDir
{
    // This body runs before the QTemporaryDir destructor removes the folder, so pending writes
    // finish while the folder still exists.
    ~IniDir() { IniSettings::waitForWrites(); }
};

// The path of a file name in dir holding text; empty when it cannot be written.
QString iniFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    // WriteOnly truncates, so calling this again with the same name replaces the whole file;
    // iniReadOncePerLoad and iniOversizedFileSetAside rely on that. The QFile closes on return, so
    // the bytes are on disk before the caller opens the path.
    const QString path = dir.filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() ? path : QString();
}
} // namespace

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
    void iniListsStoredAsQSettingsStoresThem_data();
    void iniListsStoredAsQSettingsStoresThem();
    void iniFormattedAsQSettingsWrites_data();
    void iniFormattedAsQSettingsWrites();
    void iniOutsideTheBmpKeptAsUtf8();
    void iniUnreadableValuesDropped_data();
    void iniUnreadableValuesDropped();
    void iniRemoveGroup();
    void iniReadOncePerLoad();
    void iniWritesSeenAtOnceAndSaved();
    void iniWriteFailureWarned();
    void iniWritesLandAtTheEnd();
    void iniOversizedFileSetAside_data();
    void iniOversizedFileSetAside();
    void fileNames();
    void volume();
    void systemFacts();
};

void TestUtility::cleanup()
{
    // Qt Test calls cleanup after each test function, and after each row of a data-driven one, so
    // the reset also happens between rows.
    VInstanceOwner::resetAll();
}

void TestUtility::iniRoundTrip()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("Cvsetting.ini"));
    {
        IniSettings settings(path);
        settings.setValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("80"));
        settings.setValue(QStringLiteral("10086"), QStringLiteral("nick"), QStringLiteral("小明 & 朋友"));
        // The same key in a second group must not touch the first: 10086 keeps 80 while 10087 gets
        // 20.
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

    // The raw bytes are read from disk next, so the pending write has to be finished first.
    IniSettings::waitForWrites();
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(bytes.contains("[10086]"));
    QVERIFY(bytes.contains(QStringLiteral("小明").toUtf8())); // stored as UTF-8 text
}

void TestUtility::iniDefaults()
{
    IniDir dir;
    IniSettings settings(dir.filePath(QStringLiteral("missing.ini")));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("absent"), QStringLiteral("50")),
             QStringLiteral("50"));
    // An empty key names no value, so the default comes back.
    QCOMPARE(settings.getValue(QStringLiteral("g"), QString(), QStringLiteral("d")), QStringLiteral("d"));
    // Reading alone must not create the file.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.ini"))));

    // An object without a file still answers reads with the caller's default.
    const IniSettings closed;
    QVERIFY(!closed.isOpen());
    QCOMPARE(closed.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
}

void TestUtility::iniSharedWithPlainQSettings()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("CvsettingTemp.ini"));
    IniSettings settings(path);
    settings.setValue(QStringLiteral("VideoParams"), QStringLiteral("FPS"), QStringLiteral("15"));
    settings.setValue(QStringLiteral("10086"), QStringLiteral("recohist1_nickname"), QStringLiteral("主播"));

    IniSettings::waitForWrites();
    QSettings plain(path, QSettings::IniFormat);
    QCOMPARE(plain.value(QStringLiteral("VideoParams/FPS")).toInt(), 15);
    QSettings utf8(path, QSettings::IniFormat);
    // Without a codec, Qt 5 reads ini bytes as Latin-1, which would garble the Chinese nickname.
    // The FPS check above is plain ASCII and needs no codec.
    utf8.setIniCodec("UTF-8");
    QCOMPARE(utf8.value(QStringLiteral("10086/recohist1_nickname")).toString(), QStringLiteral("主播"));

    // Values written by plain QSettings (bool, int, escaped text) read back as text.
    {
        // The inner scope matters: the QSettings destructor saves the values, so they are in the
        // file before the reader below opens it.
        QSettings writer(path, QSettings::IniFormat);
        writer.setValue(QStringLiteral("pk_hint/10086"), true);
        writer.setValue(QStringLiteral("SendKey/value"), 1);
        writer.setValue(QStringLiteral("10086/city"), QStringLiteral("北京"));
    }
    // A new object is needed here, because the earlier one keeps answering from what it loaded
    // before the QSettings writes.
    IniSettings reader(path);
    QCOMPARE(reader.getValue(QStringLiteral("pk_hint"), QStringLiteral("10086"), QString()), QStringLiteral("true"));
    QCOMPARE(reader.getValue(QStringLiteral("SendKey"), QStringLiteral("value"), QString()), QStringLiteral("1"));
    QCOMPARE(reader.getValue(QStringLiteral("10086"), QStringLiteral("city"), QString()), QStringLiteral("北京"));
    QCOMPARE(reader.getValue(QStringLiteral("10086"), QStringLiteral("recohist1_nickname"), QString()),
             QStringLiteral("主播"));
}

void TestUtility::iniDefaultConstructedThenInit()
{
    IniDir dir;
    IniSettings settings;
    settings.setValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("lost")); // nothing open: ignored
    settings.settings_init(dir.filePath(QStringLiteral("a.ini")));
    QVERIFY(settings.isOpen());
    // An empty group stands for the top level of the file, outside any named group.
    settings.setValue(QString(), QStringLiteral("top"), QStringLiteral("level"));
    settings.setValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("v"));
    QCOMPARE(settings.getValue(QString(), QStringLiteral("top"), QString()), QStringLiteral("level"));

    // A second settings_init switches to the other file. The value k stored in a.ini must not show
    // through, yet it must still be found when a.ini is opened again.
    settings.settings_init(dir.filePath(QStringLiteral("b.ini")));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    QCOMPARE(IniSettings(dir.filePath(QStringLiteral("a.ini")))
                 .getValue(QStringLiteral("g"), QStringLiteral("k"), QString()),
             QStringLiteral("v"));
}

void TestUtility::iniVariantValueIsText()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("login.ini"));
    QVERIFY(QFile::copy(QStringLiteral(":/helpkit/ini-variant-badalloc.ini"), path));
    // Files in Qt resources are read-only and QFile::copy carries the permissions over, so the
    // later setValue could not save without this.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    // The escape here is a tab, followed by the plain characters 7fc and the closing bracket.
    const QString stored = variantText(QStringLiteral("\t7fc)"));
    IniSettings settings(path);
    // getValue returns the characters as they stand and does not decode them into the typed value
    // that the @Variant form describes.
    QCOMPARE(settings.getValue(QString(), QStringLiteral("F"), QStringLiteral("d")), stored);

    // Writing rewrites the whole file: the hostile value survives as plain text.
    settings.setValue(QStringLiteral("10086"), QStringLiteral("VoiceValue"), QStringLiteral("80"));
    IniSettings reopened(path);
    QCOMPARE(reopened.getValue(QString(), QStringLiteral("F"), QStringLiteral("d")), stored);
    QCOMPARE(reopened.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("80"));
    IniSettings::waitForWrites();
    QSettings plain(path, QSettings::IniFormat);
    plain.setIniCodec("UTF-8");
    // QSettings decodes a value that starts with a single @Variant( as a typed value. It comes
    // back as this text because the rewritten file marks the leading @ as literal.
    QCOMPARE(plain.value(QStringLiteral("F")).toString(), stored);
}

void TestUtility::iniTypedValuesReadAsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    // Character 0x7f and the closing bracket: the text that follows the three zeros in the plain
    // variant rows.
    const QString tail = QString(QChar(0x7f)) + QLatin1Char(')');
    QTest::newRow("variant") << QByteArray("v=@Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("huge variant") << QByteArray("v=@Variant(\\0\\0\\0\\x7f\\xff\\xff\\xff\\xff)")
                                  << variantText(QString(QChar(0x7f)) + QString(4, QChar(0xff)) + QLatin1Char(')'));
    // Hex 40 and octal 100 are both 64, the code of @. Spelling the sign as an escape must give
    // the same text as writing it directly.
    QTest::newRow("escaped at sign") << QByteArray("v=\\x40Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("octal at sign") << QByteArray("v=\\100Variant(\\0\\0\\0\\x7f)") << variantText(tail);
    QTest::newRow("quoted") << QByteArray("v=\"@Variant(\\0\\0\\0\\x7f)\"") << variantText(tail);
    // QSettings treats an unquoted comma as a list separator. Read as one text, the items are
    // joined again with a comma and a space.
    QTest::newRow("in a list") << QByteArray("v=a, @Variant(\\0\\0\\0\\x7f)")
                               << QStringLiteral("a, ") + variantText(tail);
    QTest::newRow("date time") << QByteArray("v=@DateTime(\\0\\0\\0\\x10)")
                               << QStringLiteral("@DateTime(") + QString(3, QChar(0)) + QChar(0x10) + QLatin1Char(')');
    QTest::newRow("rect") << QByteArray("v=@Rect(1 2 3 4)") << QStringLiteral("@Rect(1 2 3 4)");
    // The ByteArray and String forms are reduced to their content, while forms such as Rect and
    // DateTime above stay as written.
    QTest::newRow("byte array") << QByteArray("v=@ByteArray(abc)") << QStringLiteral("abc");
    QTest::newRow("string") << QByteArray("v=@String(abc)") << QStringLiteral("abc");
    QTest::newRow("doubled at") << QByteArray("v=@@Variant(x)") << QStringLiteral("@Variant(x)");
    // The key exists, so the result is an empty text and not the default "d" that the test passes.
    QTest::newRow("invalid") << QByteArray("v=@Invalid()") << QString();
    // In the file the value ends in two backslashes, an escaped one. It must not count as a line
    // continuation, or two=2 would be swallowed into the value.
    QTest::newRow("escaped backslash at the end") << QByteArray("v=one\\\\\ntwo=2") << QStringLiteral("one\\");
    // Here a single backslash before the line end does continue the value. The space before it and
    // the one starting the next line both stay, hence two spaces.
    QTest::newRow("continued line") << QByteArray("v=one \\\n two") << QStringLiteral("one  two");
}

void TestUtility::iniTypedValuesReadAsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    IniDir dir;
    // The tested line stands between a section header and after=1, so a parser that misjudges
    // where the value ends loses the key behind it.
    const QString path = iniFile(dir, QStringLiteral("account.ini"), "[g]\n" + line + "\nafter=1\n");
    QVERIFY(!path.isEmpty());

    IniSettings settings(path);
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("v"), QStringLiteral("d")), text);
    // Storing another key must leave the odd value unchanged, so v is read again after the write,
    // together with both of its neighbours.
    settings.setValue(QStringLiteral("g"), QStringLiteral("w"), QStringLiteral("2"));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("v"), QStringLiteral("d")), text);
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("after")), QStringLiteral("1"));
    QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("w")), QStringLiteral("2"));
}

void TestUtility::iniTextStoredAsQSettingsStoresIt_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("value");
    // Each value needs some care in an ini file: outer spaces, commas, quotes, a leading @,
    // control characters or no text at all. The literal with \x01 is split because the c of ctl9
    // is a hex digit and would otherwise become part of the escape.
    const QStringList values { QStringLiteral("plain"),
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
                               QStringLiteral("\x01"
                                              "ctl9"),
                               QStringLiteral("@Variant(x)") };
    // The groups cover special section names. QSettings writes top-level keys under [General] and
    // therefore a real group called General as [%General]. In "a b/c" the part before the slash is
    // the section and the rest belongs to the key.
    for (const QString& group :
         { QString(), QStringLiteral("10086"), QStringLiteral("General"), QStringLiteral("a b/c") }) {
        // Fourteen values in four groups give 56 rows. A row is named by group and index, for
        // example "10086 #3" for the value with the semicolon.
        for (int i = 0; i < values.size(); ++i)
            QTest::addRow("%s #%d", qPrintable(group), i) << group << values.at(i);
    }
}

void TestUtility::iniTextStoredAsQSettingsStoresIt()
{
    QFETCH(QString, group);
    QFETCH(QString, value);
    IniDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.ini"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    const QString key = group.isEmpty() ? QStringLiteral("key") : group + QStringLiteral("/key");
    // The temporary object is gone at the end of this statement, but its write may still be
    // pending, which is why the test waits before opening the file.
    IniSettings(ours).setValue(group, QStringLiteral("key"), value);
    {
        QSettings plain(theirs, QSettings::IniFormat);
        plain.setIniCodec("UTF-8");
        plain.setValue(key, value);
    }
    IniSettings::waitForWrites();
    QFile a(ours);
    QFile b(theirs);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Comparing whole files also covers section names, key escapes, quoting and line ends, not
    // just the value.
    QCOMPARE(a.readAll(), b.readAll());
    QCOMPARE(IniSettings(theirs).getValue(group, QStringLiteral("key"), QStringLiteral("d")), value);

    // Written without the UTF-8 codec, text comes as \x escapes.
    {
        // The appended é puts a non-ASCII character into every row, even the empty one, so each
        // row reads back at least one escape.
        QSettings latin(theirs, QSettings::IniFormat);
        latin.setValue(key, value + QStringLiteral("é"));
    }
    QCOMPARE(IniSettings(theirs).getValue(group, QStringLiteral("key"), QStringLiteral("d")),
             value + QStringLiteral("é"));
}

void TestUtility::iniListsStoredAsQSettingsStoresThem_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("utf8");
    // Short lists are the easy ones to confuse: QSettings writes an empty list as @Invalid() and a
    // list of one item as bare text, the same as a plain string.
    const QVector<QPair<const char*, QStringList>> lists {
        { "empty", {} },
        { "one", { QStringLiteral("10001") } },
        { "one empty", { QString() } },
        { "two", { QStringLiteral("10001"), QStringLiteral("13800000001") } },
        { "commas and quotes", { QStringLiteral("a,b"), QStringLiteral("q\"x"), QStringLiteral(" sp ") } },
        { "slashes and at", { QStringLiteral("s/l\\b"), QStringLiteral("@at"), QStringLiteral("@Variant(x)") } },
        { "non-ASCII", { QStringLiteral("小明1"), QStringLiteral("é"), QStringLiteral("ü") } },
        { "empty items", { QString(), QStringLiteral("x"), QString() } },
        { "byte order marks", { QString(QChar(0xFEFF)) + QStringLiteral("a"), QStringLiteral("b") + QChar(0xFEFF) } },
    };
    // Each list is written twice, since UTF-8 text and \x escapes give different bytes for the
    // non-ASCII items.
    for (const auto& list : lists) {
        QTest::addRow("%s, UTF-8", list.first) << list.second << true;
        QTest::addRow("%s, escaped", list.first) << list.second << false;
    }
    // QSettings' UTF-8 writer takes a surrogate pair apart; its escapes keep it.
    QTest::newRow("outside the BMP, escaped") << QStringList { QStringLiteral("😀f"), QStringLiteral("a😀") } << false;
}

// Lists written like QSettings writes a QStringList, and kept as lists when
// another key of the file is written.
void TestUtility::iniListsStoredAsQSettingsStoresThem()
{
    QFETCH(QStringList, list);
    QFETCH(bool, utf8);
    IniDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.ini"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.ini"));
    {
        QSettings plain(theirs, QSettings::IniFormat);
        if (utf8)
            plain.setIniCodec("UTF-8");
        plain.setValue(QStringLiteral("config/userId"), list);
    }
    IniSettings settings(ours);
    // This has to match the codec used for the other file, or the two files differ as soon as an
    // item is not ASCII.
    settings.setUtf8Text(utf8);
    settings.setList(QStringLiteral("config"), QStringLiteral("userId"), list);
    IniSettings::waitForWrites();
    QFile a(ours);
    QFile b(theirs);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());

    IniSettings other(theirs);
    other.setUtf8Text(utf8);
    QCOMPARE(other.getList(QStringLiteral("config"), QStringLiteral("userId")), list);
    // Storing a neighbour key writes the file again. The list must go out as separate items, not
    // as one joined and quoted text.
    other.setValue(QStringLiteral("config"), QStringLiteral("after"), QStringLiteral("1"));
    IniSettings::waitForWrites();
    QSettings plain(theirs, QSettings::IniFormat);
    if (utf8)
        plain.setIniCodec("UTF-8");
    // QSettings' own reader drops a byte order mark that starts UTF-8 text.
    if (!utf8 || !list.join(QString()).contains(QChar(0xFEFF)))
        QCOMPARE(plain.value(QStringLiteral("config/userId")).toStringList(), list);
    // The object that made the write must also still see a list, not just a later reader of the
    // file.
    QCOMPARE(other.getList(QStringLiteral("config"), QStringLiteral("userId")), list);
}

void TestUtility::iniFormattedAsQSettingsWrites_data()
{
    QTest::addColumn<VIniText::Items>("items");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("readsBack"); // every item as written
    // Builds an item holding a single text. The key carries its group as a path, so "z/k" is key k
    // in section z and "top" has no section.
    const auto text = [](const char* key, const QString& value) {
        return VIniText::Item { QString::fromUtf8(key), QStringList { value }, false };
    };
    const auto list = [](const char* key, const QStringList& value) {
        return VIniText::Item { QString::fromUtf8(key), value, false };
    };
    // Makes a one-character string from a code. Building it at run time keeps the letters that
    // follow from being read as part of a hex escape in the literal.
    const auto ctl = [](int c) { return QString(QChar(c)); };
    const QString zero = ctl(0);
    // Keys come in mixed order and case, such as b, a, B, so the order of the output is tested as
    // well as the escaping. The rows with hex digits after an escape matter because \x1 followed
    // by a plain a would read back as \x1a; g is not a hex digit and shows the other side.
    const QVector<QPair<const char*, VIniText::Items>> cases {
        { "top-level keys", { text("b", "2"), text("a", "1"), text("B", "3") } },
        { "sections in their order",
          { text("z/k", "1"), text("a/k", "2"), text("A/k", "3"), text("top", "4"), text("_/k", "5"),
            text("a/j", "6") } },
        { "general sections",
          { text("General/k", "1"), text("general/x", "2"), text("GENERAL/y", "3"), text("k", "4"),
            text("%General/k", "5"), text("Generals/k", "6") } },
        { "nested keys", { text("a/b/c", "1"), text("a/b", "2"), text("a//d/", "3"), text("/e//f", "4") } },
        { "keys with spaces, slashes and percent",
          { text("a b/c d", "1"), text("p%q/r%s", "2"), text("x/y\\z", "3"), text("é/ü", "4"), text("北京/朋友", "5"),
            text("k=v;w", "6"), text("[s]/#h", "7"), text("t/\t\n", "8") } },
        { "lists",
          { list("l/two", { "10001", "13800000001" }), list("l/empty", {}), list("l/one empty", { "" }),
            list("l/empties", { "", "x", "" }), list("l/one", { "a" }) } },
        { "commas and quotes",
          { text("v/comma", "a,b"), text("v/list text", "a, b"), text("v/semi", "a;b"), text("v/equals", "a=b"),
            text("v/quote", "q\"x"), text("v/quoted", "\"q\""), list("v/items", { "a,b", " sp ", "q\"x" }) } },
        { "spaces",
          { text("v/lead", " a"), text("v/trail", "a "), text("v/tab", "\ta\t"), text("v/inner", "a b"),
            text("v/only", " "), text("v/empty", "") } },
        { "backslashes",
          { text("v/one", "a\\b"), text("v/end", "a\\"), text("v/two", "\\\\"), text("v/escape", "\\n\\x41") } },
        { "at signs",
          { text("v/at", "@at"), text("v/two", "@@two"), text("v/variant", "@Variant(x)"),
            text("v/bytes", "@ByteArray(x)"), text("v/invalid", "@Invalid()"), text("v/inner", "a@b"),
            list("v/items", { "@a", "b", "@" }) } },
        { "control characters",
          { text("v/ctl", ctl(1) + "ctl9"), text("v/lines", "tab\tnew\nline\rend"), text("v/bell", "\a\b\f\v"),
            text("v/esc", ctl(0x1b) + "[0m"), text("v/del", ctl(0x7f) + "a") } },
        { "hex digits after an escape",
          { text("v/a", ctl(1) + "abcdefg"), text("v/b", ctl(0x1f) + "F0z9"), text("v/c", "é1"),
            text("v/d", ctl(1) + "g1") } },
        { "zero characters",
          { text("v/zero", zero), text("v/inner", "a" + zero + "1b"), text("v/at", "@" + zero),
            list("v/items", { "a", zero + "f" }) } },
        { "non-ASCII",
          { text("v/han", "北京 & 朋友"), text("v/latin", "é ü ß"), text("v/mark", QString(QChar(0xFEFF)) + "a"),
            text("v/high", QString(QChar(0xFFFD)) + QChar(0x80) + QChar(0xFF)),
            text("v/lone", ctl(0xD83D) + "x" + ctl(0xDE00)) } },
    };
    // strcmp gives nonzero for different strings, so readsBack is false just for the two names
    // listed below. Renaming one of those cases means changing the name there too.
    for (const auto& row : cases) {
        // QSettings writes each case of "general" as "%General"; a lone surrogate is lost.
        const bool readsBack = std::strcmp(row.first, "general sections") && std::strcmp(row.first, "non-ASCII");
        QTest::addRow("%s, UTF-8", row.first) << row.second << true << readsBack;
        QTest::addRow("%s, escaped", row.first) << row.second << false << readsBack;
    }
    // Escaped, a pair is two escapes as QSettings writes it.
    QTest::newRow("outside the BMP, escaped")
        << VIniText::Items { text("v/emoji", QStringLiteral("😀f")), list("v/items", { "a😀", "b" }) } << false << true;
}

// Our formatter writes what QSettings writes for the same text and lists.
void TestUtility::iniFormattedAsQSettingsWrites()
{
    QFETCH(VIniText::Items, items);
    QFETCH(bool, utf8);
    IniDir dir;
    // Both sides get the same items and the same choice of UTF-8 or escapes. An empty result would
    // leave nothing to compare with, so it fails the test at once.
    const QByteArray theirs = cvQSettingsText(dir.filePath(QStringLiteral("theirs.ini")), items, utf8);
    QVERIFY(!theirs.isEmpty());
    const QByteArray ours = VIniText::formatItems(items, utf8);
    QCOMPARE(ours, theirs);
    // And our reader takes back every item.
    QFETCH(bool, readsBack);
    // These rows end after the byte comparison, because their items cannot be recovered exactly
    // from the written text.
    if (!readsBack)
        return;
    const VIniText::Items read = VIniText::parseItems(ours);
    // Equal counts show that no two items were merged and that no extra ones appeared, which the
    // search by key below would not notice.
    QCOMPARE(read.size(), items.size());
    for (const VIniText::Item& item : items) {
        // QSettings drops empty parts of a key, so "a//d/" is stored as "a/d" and "/e//f" as
        // "e/f". The expected key is normalised the same way before the search.
        const QString key = item.key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
        // Items are looked up by key because the formatted text may hold them in another order
        // than the test row.
        const auto found
            = std::find_if(read.cbegin(), read.cend(), [&](const VIniText::Item& r) { return r.key == key; });
        QVERIFY2(found != read.cend(), qPrintable(key));
        // Compares the item lists, so a list that came back as one joined text would fail.
        QCOMPARE(found->items, item.items);
    }
}

// A character outside the BMP survives a UTF-8 write (QSettings' own writer
// drops it).
void TestUtility::iniOutsideTheBmpKeptAsUtf8()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("Cvsetting.ini"));
    const QString nick = QStringLiteral("小明😀");
    // Both characters take two UTF-16 units in a QString but form a single four-byte sequence in
    // UTF-8. One stands at the end of an item and one at the start.
    const QStringList ids { QStringLiteral("a😀"), QStringLiteral("𝄞b") };
    {
        IniSettings settings(path);
        settings.setValue(QStringLiteral("10086"), QStringLiteral("nick"), nick);
        settings.setList(QStringLiteral("10086"), QStringLiteral("ids"), ids);
    }
    QCOMPARE(IniSettings(path).getValue(QStringLiteral("10086"), QStringLiteral("nick")), nick);
    QCOMPARE(IniSettings(path).getList(QStringLiteral("10086"), QStringLiteral("ids")), ids);
    IniSettings::waitForWrites();
    // QSettings is used just for reading here: it can read such characters from UTF-8 even though
    // it does not write them properly.
    QSettings plain(path, QSettings::IniFormat);
    plain.setIniCodec("UTF-8");
    QCOMPARE(plain.value(QStringLiteral("10086/nick")).toString(), nick);
    QCOMPARE(plain.value(QStringLiteral("10086/ids")).toStringList(), ids);
}

void TestUtility::iniUnreadableValuesDropped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("drops"); // of the three getters
    // The default the test passes to getText. Likewise -1 is the default for getInt, so a row
    // showing d, an empty list and -1 had nothing usable for any getter.
    const QString d = QStringLiteral("d");
    QTest::newRow("variant") << QByteArray("v=@Variant(\\0\\0\\0\\t7fc)") << d << QStringList() << -1 << 3;
    // One unreadable item makes the whole list unreadable: 10001 is not returned on its own.
    QTest::newRow("variant in a list") << QByteArray("v=10001, @Variant(\\0\\0\\0\\t7fc)") << d << QStringList() << -1
                                       << 3;
    QTest::newRow("rect") << QByteArray("v=@Rect(1 2 3 4)") << d << QStringList() << -1 << 3;
    QTest::newRow("date time") << QByteArray("v=@DateTime(\\0\\0\\0\\x10)") << d << QStringList() << -1 << 3;
    QTest::newRow("size") << QByteArray("v=@Size(1 2)") << d << QStringList() << -1 << 3;
    QTest::newRow("point") << QByteArray("v=@Point(1 2)") << d << QStringList() << -1 << 3;
    QTest::newRow("number") << QByteArray("v=25") << QStringLiteral("25") << QStringList { "25" } << 25 << 0;
    QTest::newRow("negative number") << QByteArray("v=-3") << QStringLiteral("-3") << QStringList { "-3" } << -3 << 0;
    QTest::newRow("string form") << QByteArray("v=@String(7)") << QStringLiteral("7") << QStringList { "7" } << 7 << 0;
    QTest::newRow("doubled at") << QByteArray("v=@@Variant(x)") << QStringLiteral("@Variant(x)")
                                << QStringList { "@Variant(x)" } << -1 << 1;
    // Without brackets this is no typed form, so it counts as ordinary text and just the integer
    // getter rejects it.
    QTest::newRow("at without form") << QByteArray("v=@Rect") << QStringLiteral("@Rect") << QStringList { "@Rect" }
                                     << -1 << 1;
    QTest::newRow("text") << QByteArray("v=fast") << QStringLiteral("fast") << QStringList { "fast" } << -1 << 1;
    QTest::newRow("fraction") << QByteArray("v=15.5") << QStringLiteral("15.5") << QStringList { "15.5" } << -1 << 1;
    // 4294967296 is 2 to the power 32, above the int maximum of 2147483647. It must be dropped and
    // not wrap round to 0.
    QTest::newRow("beyond int") << QByteArray("v=4294967296") << QStringLiteral("4294967296")
                                << QStringList { "4294967296" } << -1 << 1;
    // Two items are fine for getList, but neither getText nor getInt accepts them, which makes two
    // drops.
    QTest::newRow("list") << QByteArray("v=1, 2") << d << QStringList { "1", "2" } << -1 << 2;
    QTest::newRow("empty list") << QByteArray("v=@Invalid()") << QString() << QStringList() << -1 << 1;
    // A missing key is not an error: all getters give their defaults and nothing is logged.
    QTest::newRow("absent") << QByteArray("w=1") << d << QStringList() << -1 << 0;
}

// The typed getters drop what does not read as their kind, naming file and
// key in the log but never the value.
void TestUtility::iniUnreadableValuesDropped()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(QStringList, list);
    QFETCH(int, number);
    QFETCH(int, drops);
    IniDir dir;
    const QString path = iniFile(dir, QStringLiteral("Cvsetting.ini"), "[VideoParams]\nFPS=20\n" + line + "\n");
    QVERIFY(!path.isEmpty());

    // The capture starts before the file is loaded, so warnings given while loading would be
    // counted too.
    CvLogCapture log;
    const IniSettings settings(path);
    const QString group = QStringLiteral("VideoParams");
    QCOMPARE(settings.getText(group, QStringLiteral("v"), QStringLiteral("d")), text);
    QCOMPARE(settings.getList(group, QStringLiteral("v")), list);
    QCOMPARE(settings.getInt(group, QStringLiteral("v"), -1), number);
    // FPS stands next to the tested value and must stay readable. It adds no warning, so the count
    // below belongs to the three reads of v.
    QCOMPARE(settings.getInt(group, QStringLiteral("FPS"), 15), 20);
    const QStringList lines = log.takeLines();
    QCOMPARE(lines.size(), drops);
    // Cuts off "v=", leaving the raw value as it stands in the file. That is the text the warnings
    // must not contain.
    const QByteArray value = line.mid(2);
    for (const QString& warning : lines) {
        QVERIFY2(warning.contains(path) && warning.contains(QStringLiteral("VideoParams/v")), qPrintable(warning));
        QVERIFY2(!warning.toUtf8().contains(value), qPrintable(warning));
    }
}

void TestUtility::iniRemoveGroup()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("login.ini"));
    {
        QSettings plain(path, QSettings::IniFormat);
        plain.setValue(QStringLiteral("config/userId"),
                       QStringList { QStringLiteral("10001"), QStringLiteral("10002") });
        // 10001x begins with the name of the group to be removed, so a removal that compares just
        // the start of the key would delete it too.
        for (const char* account : { "10001", "10002", "10001x" })
            plain.setValue(QLatin1String(account) + QStringLiteral("/isCheck"), QStringLiteral("true"));
        plain.setValue(QStringLiteral("10001/sub/key"), QStringLiteral("1"));
        // A top-level key with the same name as the group. The key list checked below shows that
        // removeGroup takes it away along with the nested sub/key.
        plain.setValue(QStringLiteral("10001"), QStringLiteral("top"));
    }
    IniSettings settings(path);
    // The file was written by QSettings without a codec, so the rewrite keeps to escapes as well.
    settings.setUtf8Text(false);
    settings.removeGroup(QStringLiteral("10001"));
    settings.removeGroup(QString()); // no group: nothing
    IniSettings::waitForWrites();
    {
        QSettings plain(path, QSettings::IniFormat);
        QCOMPARE(plain.allKeys(), (QStringList { "10001x/isCheck", "10002/isCheck", "config/userId" }));
        // The id 10001 inside the list is a value, not a key, and must survive the removal of the
        // group of that name.
        QCOMPARE(plain.value(QStringLiteral("config/userId")).toStringList(),
                 (QStringList { QStringLiteral("10001"), QStringLiteral("10002") }));
    }
    for (const char* group : { "10002", "10001x", "config" })
        settings.removeGroup(QLatin1String(group));
    IniSettings::waitForWrites();
    // Once the last group is gone, no empty section header may stay behind.
    QCOMPARE(QFileInfo(path).size(), 0);
}

// Gets answer from what the load read; a write keeps what others stored since.
void TestUtility::iniReadOncePerLoad()
{
    IniDir dir;
    const QString path = iniFile(dir, QStringLiteral("Cvsetting.ini"), "[10086]\nVoiceValue=80\nMicValue=20\n");
    QVERIFY(!path.isEmpty());
    IniSettings settings(path);
    QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("80"));
    {
        // Plays another writer that changes the file behind the open object. Leaving the scope
        // saves it.
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("10086/VoiceValue"), QStringLiteral("10"));
        other.setValue(QStringLiteral("10087/BgValue"), QStringLiteral("5"));
    }
    // The open object still gives 80 and knows nothing of group 10087, because reads do not go
    // back to the disk.
    QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("80"));
    QCOMPARE(settings.getInt(QStringLiteral("10087"), QStringLiteral("BgValue"), -1), -1);

    // Storing a key takes in the current file first. VoiceValue then reads 10 and BgValue 5, both
    // from the other writer; saving the old picture would have undone them.
    settings.setValue(QStringLiteral("10086"), QStringLiteral("MicValue"), QStringLiteral("30"));
    QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("10"));
    QCOMPARE(settings.getInt(QStringLiteral("10087"), QStringLiteral("BgValue"), -1), 5);
    const IniSettings reopened(path);
    QCOMPARE(reopened.getValue(QStringLiteral("10086"), QStringLiteral("MicValue")), QStringLiteral("30"));
    QCOMPARE(reopened.getValue(QStringLiteral("10087"), QStringLiteral("BgValue")), QStringLiteral("5"));

    // The file is replaced by hand next. A write still pending at that moment could land on top of
    // it.
    IniSettings::waitForWrites();
    QVERIFY(!iniFile(dir, QStringLiteral("Cvsetting.ini"), "[10086]\nVoiceValue=60\n").isEmpty());
    QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("10"));
    // Calling settings_init again with the same path loads the file anew, so 60 replaces the
    // remembered 10.
    settings.settings_init(path);
    QCOMPARE(settings.getValue(QStringLiteral("10086"), QStringLiteral("VoiceValue")), QStringLiteral("60"));
}

// Every IniSettings sees a write at once; on disk the files get each
// path's newest text, and a file removed after the writes stays removed.
void TestUtility::iniWritesSeenAtOnceAndSaved()
{
    IniDir dir;
    const QString first = dir.filePath(QStringLiteral("Cvsetting.ini"));
    const QString second = dir.filePath(QStringLiteral("CvsettingTemp.ini"));
    IniSettings a(first);
    IniSettings b(second);
    for (int i = 1; i <= 200; ++i) {
        a.setValue(QStringLiteral("10086"), QStringLiteral("n"), QString::number(i));
        // i % 3 spreads the writes over g0, g1 and g2. The last i for each is 198, 199 and 200,
        // which are the values checked on disk below.
        b.setValue(QStringLiteral("g") + QString::number(i % 3), QStringLiteral("k"), QString::number(i));
        // A new object must see the newest number in every round, whether or not the save has
        // happened yet.
        QCOMPARE(IniSettings(first).getInt(QStringLiteral("10086"), QStringLiteral("n"), -1), i);
    }
    // Removing a group that does not exist must do no harm. The group is then added and removed
    // again, and of the two changes the later one has to win.
    a.removeGroup(QStringLiteral("gone"));
    a.setValue(QStringLiteral("gone"), QStringLiteral("k"), QStringLiteral("1"));
    a.removeGroup(QStringLiteral("gone"));
    QCOMPARE(IniSettings(first).getValue(QStringLiteral("gone"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
    IniSettings::waitForWrites();
    QSettings plain(first, QSettings::IniFormat);
    QCOMPARE(plain.allKeys(), QStringList { QStringLiteral("10086/n") });
    QCOMPARE(plain.value(QStringLiteral("10086/n")).toString(), QStringLiteral("200"));
    QSettings other(second, QSettings::IniFormat);
    QCOMPARE(other.value(QStringLiteral("g0/k")).toString(), QStringLiteral("198"));
    QCOMPARE(other.value(QStringLiteral("g1/k")).toString(), QStringLiteral("199"));
    QCOMPARE(other.value(QStringLiteral("g2/k")).toString(), QStringLiteral("200"));
    // Hidden files are listed too, so a leftover temporary file with a dot name would be noticed.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 2); // no save file left

    // Nothing is pending any more, so waiting again must not bring the file back, and a new object
    // must not answer from remembered text.
    QVERIFY(QFile::remove(first));
    IniSettings::waitForWrites();
    QVERIFY(!QFile::exists(first));
    QCOMPARE(IniSettings(first).getValue(QStringLiteral("10086"), QStringLiteral("n"), QStringLiteral("d")),
             QStringLiteral("d"));
}

// A file that cannot be saved is named in a warning; readers then see the
// disk again.
void TestUtility::iniWriteFailureWarned()
{
    IniDir dir;
    // The folder "missing" is never created, so the file cannot be opened for writing.
    const QString path = dir.filePath(QStringLiteral("missing/Cvsetting.ini"));
    CvLogCapture log;
    IniSettings(path).setValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("v"));
    // The failure shows up when the save is tried, not in setValue, so the log is checked after
    // the wait.
    IniSettings::waitForWrites();
    QVERIFY2(log.joined().contains(QStringLiteral("could not write")) && log.joined().contains(path),
             qPrintable(log.joined()));
    QCOMPARE(IniSettings(path).getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("d")),
             QStringLiteral("d"));
}

// A program that ends right after its writes still has them all on disk.
void TestUtility::iniWritesLandAtTheEnd()
{
    IniDir dir;
    const QString path = dir.filePath(QStringLiteral("Cvsetting.ini"));
    QProcess child;
    // Starts from the current environment, so the child keeps what it needs to run, such as
    // library paths, and adds the one variable that selects its role.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kEndChild), path);
    child.setProcessEnvironment(env);
    // Runs this same test program again, without arguments.
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    // A crash while the child shuts down would show here, even if its files were already complete.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // Plain QSettings looks at the disk alone. Finding 50 keys with k49 holding 49 shows that the
    // last write arrived, not just the early ones.
    QSettings plain(path, QSettings::IniFormat);
    QCOMPARE(plain.allKeys().size(), kEndWrites);
    QCOMPARE(plain.value(QStringLiteral("g/k%1").arg(kEndWrites - 1)).toString(), QString::number(kEndWrites - 1));
}

void TestUtility::iniOversizedFileSetAside_data()
{
    QTest::addColumn<int>("loads"); // of an oversized file in a row
    QTest::newRow("once") << 1;
    QTest::newRow("three times") << 3;
}

// A file above the limit is not parsed: it is kept under another name, the
// defaults are used and the next write starts a new file. A file at the
// limit is read.
void TestUtility::iniOversizedFileSetAside()
{
    QFETCH(int, loads);
    IniDir dir;
    const QString name = QStringLiteral("CvsettingTemp.ini");
    const QString path = dir.filePath(name);
    // The semicolon starts a comment line that the padding below fills. The text so far is 12
    // bytes, so the file ends up exactly kMaxFileBytes long and k is still readable.
    QByteArray atLimit = "[g]\nk=kept\n;";
    atLimit += QByteArray(int(IniSettings::kMaxFileBytes) - atLimit.size(), 'x');
    QVERIFY(!iniFile(dir, name, atLimit).isEmpty());
    QCOMPARE(IniSettings(path).getValue(QStringLiteral("g"), QStringLiteral("k")), QStringLiteral("kept"));

    QList<QByteArray> damaged;
    for (int i = 0; i < loads; ++i) {
        // One more digit puts the file a single byte over the limit. The digit differs between
        // rounds, so the copies can be told apart later.
        damaged << atLimit + QByteArray::number(i);
        // From the second round on, the write of the round before may still be pending and would
        // overwrite the damaged file.
        IniSettings::waitForWrites();
        QVERIFY(!iniFile(dir, name, damaged.last()).isEmpty());
        CvLogCapture log;
        IniSettings settings(path);
        QCOMPARE(settings.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("default")),
                 QStringLiteral("default"));
        QVERIFY2(log.joined().contains(path), qPrintable(log.joined()));
        // By now the oversized file has been moved away, so its path is free for the write that
        // follows.
        QVERIFY(!QFile::exists(path));
        settings.setValue(QStringLiteral("g"), QStringLiteral("other"), QStringLiteral("1"));
        const IniSettings fresh(path);
        QCOMPARE(fresh.getValue(QStringLiteral("g"), QStringLiteral("other")), QStringLiteral("1"));
        // The new file starts from nothing: k from the oversized file must not turn up in it.
        QCOMPARE(fresh.getValue(QStringLiteral("g"), QStringLiteral("k"), QStringLiteral("default")),
                 QStringLiteral("default"));
    }
    // Every damaged file is kept beside the settings file.
    IniSettings::waitForWrites();
    QList<QByteArray> kept;
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files)) {
        // The plain name is the new settings file; all other files in the folder should be
        // set-aside copies.
        if (file == name)
            continue;
        QVERIFY2(file.startsWith(name), qPrintable(file));
        QFile aside(dir.filePath(file));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        kept << aside.readAll();
    }
    // The listing order need not be the order of loading, so the contents are sorted. The expected
    // texts are in order already, as they differ just in the last digit: 0, 1, 2.
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, damaged);
}

void TestUtility::fileNames()
{
    QTemporaryDir dir;
    // Created out of alphabetical order, so the comparisons below also show that the result is
    // sorted.
    for (const char* name : { "log_2024-01-02.txt", "b.zip", "a.txt", "log_helper_2024-01-02.txt" }) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits *.txt must not be listed, since the function returns files.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.txt")));

    QCOMPARE(kxUtility::getFileNames(dir.path(), {}),
             (QStringList { "a.txt", "b.zip", "log_2024-01-02.txt", "log_helper_2024-01-02.txt" }));
    QCOMPARE(kxUtility::getFileNames(dir.path(), { QStringLiteral("*.txt") }),
             (QStringList { "a.txt", "log_2024-01-02.txt", "log_helper_2024-01-02.txt" }));
    // Several patterns are alternatives: a file that fits one of them is enough.
    QCOMPARE(kxUtility::getFileNames(dir.path(), { QStringLiteral("*.zip"), QStringLiteral("a.*") }),
             (QStringList { "a.txt", "b.zip" }));
    QVERIFY(kxUtility::getFileNames(dir.filePath(QStringLiteral("nope")), {}).isEmpty());
    // QDir takes an empty path as the current directory, so without special care this call would
    // list whatever lies there.
    QVERIFY(kxUtility::getFileNames(QString(), {}).isEmpty());
}

void TestUtility::volume()
{
    // The spy is connected before the first change, so it counts from the start value of 100.
    QSignalSpy changed(VLiveVolume::getInstance(), &VLiveVolume::sigVolumeChanged);
    QCOMPARE(getCvLiveVolume(), 100);
    ChangeCvLiveVolume(35);
    QCOMPARE(getCvLiveVolume(), 35);
    QCOMPARE(VLiveVolume::getInstance()->factor(), 0.35);
    // Setting the same volume again changes nothing and must send no signal.
    ChangeCvLiveVolume(35);
    ChangeCvLiveVolume(-5);
    QCOMPARE(getCvLiveVolume(), 0);
    ChangeCvLiveVolume(250);
    QCOMPARE(getCvLiveVolume(), 100);
    // Signals come for 35, for -5 limited to 0, and for 250 limited to 100. The repeated 35 adds
    // none.
    QCOMPARE(changed.size(), 3);
    // The signal carries the limited value 0, not the -5 that was asked for.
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
    // A machine without a usable network interface may give an empty address. Otherwise it has to
    // belong to an interface that is not loopback.
    QVERIFY(mac.isEmpty() || found);
    QVERIFY(mac != QLatin1String("00:00:00:00:00:00"));

    QElapsedTimer timer;
    timer.start();
    kxUtility::sleep(20);
    // Allows one millisecond less than asked, because elapsed() counts in whole milliseconds.
    QVERIFY(timer.elapsed() >= 19);
    // A negative time must return at once. Converted to an unsigned delay, -1 would become an
    // extremely long wait.
    kxUtility::sleep(-1);
}

// The child of iniWritesLandAtTheEnd: settings written, then the end of
// main without waiting for them.
int writeAndEnd(const QString& path)
{
    // The object is destroyed on return with writes possibly still pending. No waitForWrites is
    // called here, since saving at program end is what the parent checks.
    IniSettings settings(path);
    for (int i = 0; i < kEndWrites; ++i)
        settings.setValue(QStringLiteral("g"), QStringLiteral("k%1").arg(i), QString::number(i));
    return 0;
}

int main(int argc, char** argv)
{
    // Checked before the application object is created, so the child writes and ends without a
    // QCoreApplication and without running any test.
    const QString child = qEnvironmentVariable(kEndChild);
    if (!child.isEmpty())
        return writeAndEnd(child);
    QCoreApplication app(argc, argv);
    TestUtility test;
    // Records the source path of this file for QFINDTESTDATA; Qt's own test main macros do the
    // same.
    QTEST_SET_MAIN_SOURCE_PATH
    return cvTestExec(&test, argc, argv);
}
#include "tst_utility.moc"
