// The notice text rule (brand markers, parameter slots, percent decoding,
// escaping for rich text) and the relative time of a notice.
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VMessageMgr.h"
#include "VNoticeText.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks VNoticeText in two ways: directly, with literal templates and times, and through a small
// JSON table that VMessageMgr loads from a temporary directory. The _data methods supply rows, and
// Qt Test runs the method of the same name once for each row. Expected values are exact strings,
// so a change of wording, rounding or replacement order shows up as a failing row.
class TestNoticeText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row as well as after a plain test, so singletons are
    // reset between rows too.
    void cleanup() { VInstanceOwner::resetAll(); }
    void fillsTemplate_data();
    void fillsTemplate();
    void readsTheTemplateTable();
    void relativeTime_data();
    void relativeTime();
};

void TestNoticeText::fillsTemplate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<bool>("escaped");
    QTest::addColumn<QString>("result");
    QTest::newRow("first marker twice") << "#1#与#1#" << QStringList() << false << "Cv与Cv";
    // One marker kind is replaced per text: with #1# present, #2# stays literal. The next row
    // shows the same for #2# before #3#.
    QTest::newRow("only the first kind") << "#1#送#2#" << QStringList() << false << "Cv送#2#";
    QTest::newRow("second kind") << "{1}个#2#，#3#" << QStringList { "5" } << false << "5个晶豆，#3#";
    QTest::newRow("third kind") << "欢迎来到#3#" << QStringList() << false << "欢迎来到Corvane秀";
    QTest::newRow("markers are case-sensitive") << "#1 #" << QStringList() << false << "#1 #";
    QTest::newRow("slot twice") << "{1}和{1}" << QStringList { "甲" } << false << "甲和甲";
    // A slot number beyond the parameter list stays visible as {3} instead of becoming empty.
    QTest::newRow("slot without parameter") << "{1}送{2}给{3}" << QStringList { "甲", "乙" } << false << "甲送乙给{3}";
    QTest::newRow("percent-encoded space") << "[{1}]" << QStringList { "a%20b" } << false << "[a b]";
    QTest::newRow("percent-encoded UTF-8") << "{1}" << QStringList { "%E5%B0%8F%E9%B9%BF" } << false << "小鹿";
    // The % has no hex digits after it, so the parameter is expected back unchanged.
    QTest::newRow("bad percent encoding") << "{1}" << QStringList { "100%" } << false << "100%";
    QTest::newRow("no percent unchanged") << "{1}" << QStringList { "a+b" } << false << "a+b";
    QTest::newRow("empty template") << "" << QStringList { "甲" } << false << "";
    QTest::newRow("plain keeps markup of a parameter") << "{1}关注了你" << QStringList { "<a href=\"联系客服\">x</a>" }
                                                       << false << "<a href=\"联系客服\">x</a>关注了你";
    // Only the parameter is escaped; the template's own <b> survives as markup.
    QTest::newRow("escaped parameter, markup template")
        << "<b>{1}</b>关注了你" << QStringList { "<a href=\"联系客服\">x</a>" } << true
        << "<b>&lt;a href=&quot;联系客服&quot;&gt;x&lt;/a&gt;</b>关注了你";
    // Order matters here: %3Ci%3E has nothing to escape until it is decoded to <i>, so escaping
    // first would let the tag through.
    QTest::newRow("decoded, then escaped") << "{1}" << QStringList { "%3Ci%3E" } << true << "&lt;i&gt;";
}

void TestNoticeText::fillsTemplate()
{
    QFETCH(QString, text);
    QFETCH(QStringList, params);
    QFETCH(bool, escaped);
    QFETCH(QString, result);
    QCOMPARE(VNoticeText::fill(text, params, escaped ? VNoticeText::Params::Escaped : VNoticeText::Params::Plain),
             result);
}

void TestNoticeText::readsTheTemplateTable()
{
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("Message.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(R"({"type": 22, "name": "Message", "version": 1,
                    "rows": [{"id": "900", "title": "t", "content": "{1}在#1#送出{2}"}]})");
    // Closing flushes the buffered JSON, which must be on disk before the loader opens the file by
    // name.
    table.close();
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(table.fileName()));
    QCOMPARE(VNoticeText::text(QStringLiteral("900"), { QStringLiteral("甲"), QStringLiteral("花") }),
             QStringLiteral("甲在Cv送出花"));
    // An id that has no row in the table gives an empty text, even with parameters.
    QCOMPARE(VNoticeText::text(QStringLiteral("901"), { QStringLiteral("甲") }), QString());
}

void TestNoticeText::relativeTime_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("result");
    QTest::newRow("0 s") << qint64(0) << "刚刚";
    QTest::newRow("59 s") << qint64(59) << "刚刚";
    QTest::newRow("60 s") << qint64(60) << "1分钟前";
    QTest::newRow("3599 s") << qint64(3599) << "59分钟前";
    QTest::newRow("3600 s") << qint64(3600) << "1小时前";
    QTest::newRow("86399 s") << qint64(86399) << "23小时前";
    QTest::newRow("86400 s") << qint64(86400) << "1天前";
    // Units round down: 518399 / 86400 is just under 6, hence 5 days. One second more reaches six
    // days and switches to a date.
    QTest::newRow("518399 s") << qint64(518399) << "5天前";
    QTest::newRow("518400 s") << qint64(518400) << QString();
    QTest::newRow("a year") << qint64(365) * 86400 << QString();
    QTest::newRow("future") << qint64(-7200) << "刚刚";
}

void TestNoticeText::relativeTime()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, result);
    // A fixed now is passed in, so the limits don't depend on the clock.
    const qint64 now = QDateTime(QDate(2026, 3, 10), QTime(12, 0)).toMSecsSinceEpoch();
    const qint64 created = now - secondsAgo * 1000;
    // An empty expectation marks a date row. The date is formatted here in local time, so the row
    // holds in any time zone.
    if (result.isEmpty())
        result = QDateTime::fromMSecsSinceEpoch(created).toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(VNoticeText::relativeTime(created, now), result);
    // Part of a second does not round up.
    if (secondsAgo == 59)
        QCOMPARE(VNoticeText::relativeTime(created - 999, now), QStringLiteral("刚刚"));
}

CV_TEST_GUILESS_MAIN(TestNoticeText)
#include "tst_noticetext.moc"
