#include "VInstanceOwner.h"
#include "vCheckingPayGo.h"

#include <QLabel>
#include <QTest>

namespace {
VRewardList rewardsOf(int count)
{
    VRewardList rewards;
    for (int i = 0; i < count; ++i)
        rewards.append({QStringLiteral("/res/reward/r%1.png").arg(i), QStringLiteral("<i>奖励%1</i>").arg(i), i, 7});
    return rewards;
}

QStringList shownNames(const vRewardPopup& popup)
{
    QStringList names;
    for (const QLabel* label : popup.findChildren<QLabel*>(QStringLiteral("rewardName"))) {
        if (label->textFormat() != Qt::PlainText)
            return {};
        names.append(label->text());
    }
    return names;
}
} // namespace

class TstRewardPopups : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void rowsOfTheLastList_data()
    {
        QTest::addColumn<bool>("six");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::newRow("small, four") << false << 4 << 4;
        QTest::newRow("six slots, five") << true << 5 << 5;
        QTest::newRow("six slots, eight: the first six") << true << 8 << 6;
        QTest::newRow("six slots, none") << true << 0 << 0;
    }

    // One row per reward up to the popup's slots, names as text; a new list
    // replaces the rows of the last.
    void rowsOfTheLastList()
    {
        QFETCH(bool, six);
        QFETCH(int, count);
        QFETCH(int, rows);
        vRewardPopup* popup = six ? static_cast<vRewardPopup*>(vCheckingPayGo_6::getInstance()) : vCheckingPayGo::create();
        QCOMPARE(six ? static_cast<vRewardPopup*>(vCheckingPayGo_6::getInstance()) : vCheckingPayGo::create(), popup);
        popup->setRewardList(rewardsOf(3));
        popup->setRewardList(rewardsOf(count));
        QCOMPARE(popup->rewardList().size(), rows);
        QCOMPARE(popup->findChildren<QWidget*>(QStringLiteral("rewardRow")).size(), rows);
        const QStringList names = shownNames(*popup);
        QCOMPARE(names.size(), rows);
        if (rows > 0) {
            QCOMPARE(names.first(), QStringLiteral("<i>奖励0</i>"));
            QCOMPARE(names.last(), QStringLiteral("<i>奖励%1</i>").arg(rows - 1));
        }
    }
};

QTEST_MAIN(TstRewardPopups)
#include "tst_rewardpopups.moc"
