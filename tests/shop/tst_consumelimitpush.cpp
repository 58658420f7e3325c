// The daily consumption-limit notice end to end: the local server's push
// opens a card through the live manager, and the card's "今日不再提醒"
// keeps the rest of the day's pushes, and so the cards, away.
#include "CvResources.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "LoginChainFixture.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VDevConsumeLimitCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");

QList<vDailyComsumptionLimitWidget*> limitCards()
{
    QList<vDailyComsumptionLimitWidget*> cards;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* card = qobject_cast<vDailyComsumptionLimitWidget*>(widget);
        if (card && card->isVisible())
            cards.append(card);
    }
    return cards;
}

} // namespace

class TstConsumeLimitPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyPushOpensACard();
    void noRemindSilencesTheDay();
    void cardTakesClicksOnlyWherePainted();

private:
    // A type-2 push after the ones before it: once the live manager took it,
    // the earlier pushes were handled too.
    bool pushesHandled(bool marker);

    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstConsumeLimitPush::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

void TstConsumeLimitPush::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(m_fixture->waitPushBound());
}

void TstConsumeLimitPush::cleanup()
{
    for (vDailyComsumptionLimitWidget* card : limitCards())
        delete card;
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

bool TstConsumeLimitPush::pushesHandled(bool marker)
{
    if (!m_fixture->server().sendConsumeTips(m_fixture->sessionId(), 2, marker))
        return false;
    return QTest::qWaitFor([marker] { return VLiveMgr::getInstance()->isRealNameCheckRequired() == marker; }, kWaitMs);
}

// Each push of type 1 is a further card; earlier ones stay.
void TstConsumeLimitPush::everyPushOpensACard()
{
    VDevServer& server = m_fixture->server();
    QVERIFY(VDevConsumeLimitCommands::addSpending(server, kViewer, VDevConsumeLimitCommands::kDemoDailyLimit));
    QTRY_COMPARE_WITH_TIMEOUT(limitCards().size(), 1, kWaitMs);
    QVERIFY(VDevConsumeLimitCommands::addSpending(server, kViewer, 1));
    QTRY_COMPARE_WITH_TIMEOUT(limitCards().size(), 2, kWaitMs);
    // A type-2 push opens none.
    QVERIFY(pushesHandled(true));
    QCOMPARE(limitCards().size(), 2);
}

void TstConsumeLimitPush::noRemindSilencesTheDay()
{
    VDevServer& server = m_fixture->server();
    QVERIFY(VDevConsumeLimitCommands::addSpending(server, kViewer, VDevConsumeLimitCommands::kDemoDailyLimit));
    QTRY_COMPARE_WITH_TIMEOUT(limitCards().size(), 1, kWaitMs);
    QPointer<vDailyComsumptionLimitWidget> card = limitCards().first();
    auto* noRemind = card->findChild<QPushButton*>(QStringLiteral("pushButton_noRemind"));
    QVERIFY(noRemind);
    noRemind->click();
    QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), kWaitMs);
    QVERIFY(VDevConsumeLimitCommands::silencedToday(server, kViewer));
    QVERIFY(!VDevConsumeLimitCommands::addSpending(server, kViewer, VDevConsumeLimitCommands::kDemoDailyLimit));
    QVERIFY(pushesHandled(true));
    QVERIFY(limitCards().isEmpty());
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(server, kViewer), 1);
}

// Above its picture the card paints nothing: a click there reaches what lies under it.
void TstConsumeLimitPush::cardTakesClicksOnlyWherePainted()
{
    QVERIFY(
        VDevConsumeLimitCommands::addSpending(m_fixture->server(), kViewer, VDevConsumeLimitCommands::kDemoDailyLimit));
    QTRY_COMPARE_WITH_TIMEOUT(limitCards().size(), 1, kWaitMs);
    vDailyComsumptionLimitWidget* card = limitCards().first();
    auto* confirm = card->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"));
    QVERIFY(confirm);
    QVERIFY2(!cvTakesClicksAt(card, QPoint(146, 10)), "the empty band above the card's picture takes its clicks");
    QVERIFY(cvTakesClicksAt(card, confirm->geometry().center() + confirm->parentWidget()->pos()));
}

CV_TEST_MAIN(TstConsumeLimitPush)

#include "tst_consumelimitpush.moc"
