#include "CvTestMain.h"
#include "VLiveMgr.h"

#include <QTest>

// The live manager's text conversions.
class TstLiveConversions : public QObject
{
    Q_OBJECT

private slots:
    void stringToInt_data();
    void stringToInt();
    void formatDate_data();
    void formatDate();
    void trayToolTip_data();
    void trayToolTip();
    void splitByKeys_data();
    void splitByKeys();
};

void TstLiveConversions::stringToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("integer") << "12" << 12;
    QTest::newRow("fraction") << "12.9" << 12;
    QTest::newRow("negative fraction") << "-3.7" << -3;
    QTest::newRow("word") << "twelve" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("beyond int") << "1e20" << 0;
}

void TstLiveConversions::stringToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(VLiveMgr::stringToInt(text), value);
}

void TstLiveConversions::formatDate_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("epoch") << qint64(0) << QString();
    QTest::newRow("negative") << qint64(-5) << QString();
    // Noon of the second day: the same date in every time zone within twelve hours.
    QTest::newRow("second day") << qint64(36) * 3600 * 1000 << QStringLiteral("1970-1-2");
}

void TstLiveConversions::formatDate()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(VLiveMgr::formatDate(ms), text);
}

void TstLiveConversions::trayToolTip_data()
{
    QTest::addColumn<QString>("cute");
    QTest::addColumn<QString>("nick");
    QTest::addColumn<QString>("tip");
    QTest::newRow("plain") << ""
                           << "小明" << QStringLiteral("Cv号：10001\n昵称：小明");
    QTest::newRow("pretty number") << "888"
                                   << "小明" << QStringLiteral("Cv号：888\n昵称：小明");
    QTest::newRow("nine characters whole")
        << ""
        << "一二三四五六七八九" << QStringLiteral("Cv号：10001\n昵称：一二三四五六七八九");
    QTest::newRow("ten shortened") << ""
                                   << "一二三四五六七八九十"
                                   << QStringLiteral("Cv号：10001\n昵称：一二三四五六七八") + QChar(0x2026);
    // Code points, not UTF-16 units: nine emoji stay whole.
    QTest::newRow("nine emoji") << "" << QString::fromUtf8("😀😀😀😀😀😀😀😀😀")
                                << QStringLiteral("Cv号：10001\n昵称：") + QString::fromUtf8("😀😀😀😀😀😀😀😀😀");
    QTest::newRow("no name") << ""
                             << "" << QStringLiteral("Cv号：10001\n昵称：10001");
}

void TstLiveConversions::trayToolTip()
{
    QFETCH(QString, cute);
    QFETCH(QString, nick);
    QFETCH(QString, tip);
    QCOMPARE(VLiveMgr::trayToolTipText(QStringLiteral("10001"), cute, nick), tip);
}

void TstLiveConversions::splitByKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("segments");
    QTest::newRow("key twice") << "a{1}b{1}c" << QStringList { "{1}" } << QStringList { "a", "{1}", "b", "{1}", "c" };
    QTest::newRow("two keys") << "{1}送给{2}" << QStringList { "{1}", "{2}" } << QStringList { "{1}", "送给", "{2}" };
    QTest::newRow("no key") << "plain" << QStringList { "{1}" } << QStringList { "plain" };
    QTest::newRow("empty key skipped") << "ab" << QStringList { "" } << QStringList { "ab" };
    QTest::newRow("empty text") << "" << QStringList { "{1}" } << QStringList();
    QTest::newRow("replaced after cutting") << "x&lt;{1}" << QStringList { "{1}" } << QStringList { "x<", "{1}" };
}

void TstLiveConversions::splitByKeys()
{
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, segments);
    const QMap<QString, QString> replacements { { QStringLiteral("&lt;"), QStringLiteral("<") } };
    QCOMPARE(VLiveMgr::splitByKeys(text, keys, replacements), segments);
}

CV_TEST_MAIN(TstLiveConversions)
#include "tst_liveconversions.moc"
