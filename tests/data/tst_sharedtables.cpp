/*
 * Pins the shared constant tables to exact contents, so that a shifted index, a lost entry or a
 * changed order fails here. The emoticon map is checked for its whole key range and then for
 * single entries, through rows that Qt Test collects from the matching data slot first. The
 * kaomoji list is compared by code point where a character is invisible or easily confused. The
 * remaining lists are compared whole, order included where they are vectors. The slots share no
 * state and can run in any order.
 */
#include "CvTestMain.h"
#include "SharedTables.h"

#include <QTest>

class TestSharedTables : public QObject
{
    Q_OBJECT
private slots:
    void emoticonsCoverExactlyZeroTo111();
    void emoticonEntries_data();
    void emoticonEntries();
    void kaomojiCodePoints();
    void fixedLists();
};

void TestSharedTables::emoticonsCoverExactlyZeroTo111()
{
    // Map keys are unique, so 112 entries with 0 as first key and 111 as last leave no room for a
    // gap.
    QCOMPARE(emotionNameMap.size(), 112);
    QCOMPARE(emotionNameMap.firstKey(), 0);
    QCOMPARE(emotionNameMap.lastKey(), 111);
    QVERIFY(!emotionNameMap.contains(112));
    QVERIFY(!emotionNameMap.contains(-1));
    QCOMPARE(emotionNameMap.value(112), QString());
    for (auto it = emotionNameMap.cbegin(); it != emotionNameMap.cend(); ++it)
        QVERIFY2(it.value().startsWith(QLatin1Char('[')), qPrintable(it.value()));
}

void TestSharedTables::emoticonEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 0 << QStringLiteral("[微笑]");
    QTest::newRow("65 keeps its parenthesis") << 65 << QStringLiteral("[没问题])");
    QTest::newRow("gift twice, 69") << 69 << QStringLiteral("[礼物]");
    QTest::newRow("gift twice, 91") << 91 << QStringLiteral("[礼物]");
    QTest::newRow("dollar twice, 71") << 71 << QStringLiteral("[美元]");
    QTest::newRow("dollar twice, 106") << 106 << QStringLiteral("[美元]");
    QTest::newRow("ascii") << 96 << QStringLiteral("[YES]");
    QTest::newRow("last") << 111 << QStringLiteral("[棒棒糖]");
}

void TestSharedTables::emoticonEntries()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(emotionNameMap.value(index), name);
    // Two brackets, three characters and the extra parenthesis make six UTF-16 units; a trimmed
    // entry would give five.
    if (index == 65)
        QCOMPARE(emotionNameMap.value(index).size(), 6);
}

void TestSharedTables::kaomojiCodePoints()
{
    QCOMPARE(kaomojiList.size(), 22);
    QCOMPARE(kaomojiList.at(0), QString::fromUtf8("｡◕‿◕｡"));
    // A no-break space looks like an ordinary one in an editor, so blanks at the ends are compared
    // by number.
    QCOMPARE(kaomojiList.at(2).at(0).unicode(), char16_t(0x00A0));
    QCOMPARE(kaomojiList.at(2).size(), 10);
    QCOMPARE(kaomojiList.at(19).back().unicode(), char16_t(0x0020));
    QCOMPARE(kaomojiList.at(9).at(4).unicode(), char16_t(0x0300)); // combining grave
    QCOMPARE(kaomojiList.at(21), QString::fromUtf8("(●Ｕ_Ｕ●)"));
}

void TestSharedTables::fixedLists()
{
    QCOMPARE(systemAdminAccount, QStringLiteral("brenik_admin"));
    QCOMPARE(systemNoticeAccount, QStringLiteral("10004"));
    QCOMPARE(customNoticeTypes, (QSet<QString> { QStringLiteral("44"), QStringLiteral("46") }));
    QCOMPARE(specialGiftIds,
             (QVector<QString> { QStringLiteral("G28"), QStringLiteral("G35"), QStringLiteral("G29"),
                                 QStringLiteral("G36") }));
    QCOMPARE(resolutionList, (QVector<int> { 108, 110, 112, 114, 62, 64 }));
    QCOMPARE(resolutionOrderA, (QVector<int> { 62, 108, 110, 64, 112, 114 }));
    QCOMPARE(resolutionOrderB, (QVector<int> { 112, 108, 62, 110, 64, 114 }));
    // The three orders hold the same six values.
    auto sorted = [](QVector<int> v) {
        // v is a copy, so sorting leaves the shared list as it was.
        std::sort(v.begin(), v.end());
        return v;
    };
    QCOMPARE(sorted(resolutionOrderA), sorted(resolutionList));
    QCOMPARE(sorted(resolutionOrderB), sorted(resolutionList));
}

CV_TEST_GUILESS_MAIN(TestSharedTables)
#include "tst_sharedtables.moc"
