// The user card manager: one card per user, the cloak popup, refusals.
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "UserDataServer.h"
#include "vCloakPopup.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VUserInfoPanel.h"
#include "vUserInfoPanelManager.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fetched on each call instead of being stored, since cleanup() resets the instances between
// tests.
vUserInfoPanelManager* panels()
{
    return vUserInfoPanelManager::getInstance();
}

const QString kDetail = QStringLiteral("MyCmd.getUserDetail");

} // namespace

// Cards are reached in two ways. showUserInfoPanel() asks the server for the user's detail first,
// so those tests poll with QTRY macros until the reply has been handled; showPanel() yields its
// card at once, so those tests check straight away.
class TstUserPanels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneCardPerUser();
    void closedCardComesBack();
    void closeAllDeletesCards();
    void exitClosesCards();
    void deletedCardIsMadeAnew();
    void cloakedUserGetsThePopup_data();
    void cloakedUserGetsThePopup();
    void pressAnywhereHidesPopup();
    void refusalNotifies();
    void emptyIdIsSilent();

private:
    std::unique_ptr<UserDataServer> m_server;
    // The areas above the cards (their room button, guard badge and actions).
    std::unique_ptr<CvLiveDouble> m_ports;
};

// Tests compare exact request counts, such as 2 or 0, so each one needs a new server with nothing
// counted yet.
void TstUserPanels::init()
{
    m_server = std::make_unique<UserDataServer>(QStringLiteral("10001"));
    m_ports = std::make_unique<CvLiveDouble>();
}

void TstUserPanels::cleanup()
{
    // The order matters: the server goes first, and m_ports stays until resetAll() has finished,
    // so the instances being torn down can still reach it.
    m_server.reset();
    VInstanceOwner::resetAll();
    m_ports.reset();
}

void TstUserPanels::oneCardPerUser()
{
    panels()->showUserInfoPanel(QStringLiteral("10002"), false);
    panels()->showUserInfoPanel(QStringLiteral("10002"), false);
    // Both calls send their own request, as they are not merged, yet they must end in a single
    // card. Waiting for the second request first keeps the checks below from passing on the first
    // call alone.
    QTRY_COMPARE(m_server->count(kDetail), 2);
    QTRY_VERIFY(panels()->panelOf(QStringLiteral("10002")));
    const QPointer<VUserInfoPanel> card = panels()->panelOf(QStringLiteral("10002"));
    QTRY_VERIFY(card->isVisible());
    QCOMPARE(card->userId(), QStringLiteral("10002"));
    QVERIFY(card->windowFlags() & Qt::FramelessWindowHint);
    // Without a parent the card is a top-level window, and no other widget deletes it.
    QVERIFY(!card->parentWidget());
    panels()->showUserInfoPanel(QStringLiteral("10010"), false);
    QTRY_VERIFY(panels()->panelOf(QStringLiteral("10010")));
    QVERIFY(panels()->panelOf(QStringLiteral("10010")) != card);
    // Opening a second user's card must leave the first one registered and unchanged.
    QCOMPARE(panels()->panelOf(QStringLiteral("10002")), card.data());
}

void TstUserPanels::closedCardComesBack()
{
    panels()->showPanel(QStringLiteral("10002"));
    const QPointer<VUserInfoPanel> card = panels()->panelOf(QStringLiteral("10002"));
    QVERIFY(card && card->isVisible());
    card->close();
    // Closing just hides the card: the QPointer is still set, and the next showPanel() must bring
    // back the same object, not a new one.
    QVERIFY(card);
    QVERIFY(!card->isVisible());
    panels()->showPanel(QStringLiteral("10002"));
    QCOMPARE(panels()->panelOf(QStringLiteral("10002")), card.data());
    QVERIFY(card->isVisible());
}

void TstUserPanels::closeAllDeletesCards()
{
    panels()->showPanel(QStringLiteral("10002"));
    panels()->showPanel(QStringLiteral("10010"));
    const QPointer<VUserInfoPanel> first = panels()->panelOf(QStringLiteral("10002"));
    const QPointer<VUserInfoPanel> second = panels()->panelOf(QStringLiteral("10010"));
    panels()->closeAllPanels();
    // A QPointer turns null when its object is destroyed. No event loop runs in between, so
    // closeAllPanels() has to delete the cards directly; deleteLater() would leave both pointers
    // set here.
    QVERIFY(!first && !second);
    QVERIFY(!panels()->panelOf(QStringLiteral("10002")));
    panels()->showPanel(QStringLiteral("10002"));
    QVERIFY(panels()->panelOf(QStringLiteral("10002")));
}

// The global windows holder closes the cards first when the program ends.
void TstUserPanels::exitClosesCards()
{
    panels()->showPanel(QStringLiteral("10002"));
    const QPointer<VUserInfoPanel> card = panels()->panelOf(QStringLiteral("10002"));
    QVERIFY(card);
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    QVERIFY(!card);
    QVERIFY(!panels()->panelOf(QStringLiteral("10002")));
}

void TstUserPanels::deletedCardIsMadeAnew()
{
    panels()->showPanel(QStringLiteral("10002"));
    // The card is deleted behind the manager's back, so panelOf() must report null instead of a
    // dangling pointer, and the next showPanel() must build a new card.
    delete panels()->panelOf(QStringLiteral("10002"));
    QVERIFY(!panels()->panelOf(QStringLiteral("10002")));
    panels()->showPanel(QStringLiteral("10002"));
    const QPointer<VUserInfoPanel> card = panels()->panelOf(QStringLiteral("10002"));
    QVERIFY(card && card->isVisible());
}

// The same cloaked user is asked for in both rows, so the flag alone decides between popup and
// card, and the two exclude each other.
void TstUserPanels::cloakedUserGetsThePopup_data()
{
    QTest::addColumn<bool>("checkCloak");
    QTest::newRow("cloak checked") << true;
    QTest::newRow("cloak not checked") << false;
}

void TstUserPanels::cloakedUserGetsThePopup()
{
    QFETCH(bool, checkCloak);
    // 10010 hides behind the warrior cloak.
    panels()->showUserInfoPanel(QStringLiteral("10010"), checkCloak);
    if (checkCloak) {
        QTRY_VERIFY(panels()->getCloakPopup()->isVisible());
        QVERIFY(!panels()->panelOf(QStringLiteral("10010")));
    } else {
        QTRY_VERIFY(panels()->panelOf(QStringLiteral("10010")));
        QVERIFY(!panels()->getCloakPopup()->isVisible());
    }
}

void TstUserPanels::pressAnywhereHidesPopup()
{
    vCloakPopup* popup = panels()->getCloakPopup();
    QCOMPARE(popup->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QWidget target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    // The first press lands on the popup and the second on an unrelated window, so the popup has
    // to notice presses outside itself. It is shown again each round because the previous press
    // hid it. The cast gives both list entries one type, which the braced list needs.
    for (QWidget* pressed : { static_cast<QWidget*>(popup), &target }) {
        popup->show();
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QTest::mousePress(pressed, Qt::LeftButton);
        QVERIFY(!popup->isVisible());
    }
}

void TstUserPanels::refusalNotifies()
{
    // The spy must exist before the request, as it records just the signals emitted after its
    // creation.
    QSignalSpy notified(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    // 10005 refuses its detail with a text that names the viewer.
    panels()->showUserInfoPanel(QStringLiteral("10005"), true);
    QTRY_COMPARE(notified.count(), 1);
    QCOMPARE(notified.first().first().toString(), QStringLiteral("该用户被对方拉黑，该用户被限制查看资料"));
    // By now the refusal has been handled, so a card missing here is one that was refused, not one
    // still on its way.
    QVERIFY(!panels()->panelOf(QStringLiteral("10005")));
}

void TstUserPanels::emptyIdIsSilent()
{
    QSignalSpy notified(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    // An empty id must cause no notice, no request and no card. Nothing is expected to happen, so
    // there is no condition to wait for, and a QTRY check for zero would pass at once.
    panels()->showUserInfoPanel(QString(), false);
    // The refusal is local: it settles before any reply could come.
    QCoreApplication::processEvents();
    QCOMPARE(notified.count(), 0);
    QCOMPARE(m_server->count(kDetail), 0);
    QVERIFY(!panels()->panelOf(QString()));
}

CV_TEST_MAIN(TstUserPanels)
#include "tst_userpanels.moc"
