/*
 * Drives the chat column, the horn bar and the bubble chooser against a development server that
 * runs inside the test process. Before every test or data row, init() enters a scope for the
 * viewer, starts a new server, logs in and waits for the push channel; cleanup() undoes this in a
 * set order. A test then prepares the server's reply or push, lets the widget act, and polls until
 * the answer has changed it. Results are read from child widgets found by object name, from the
 * shared VLiveMgr, and from the requests the server recorded. VLiveMgr and the bubble table
 * outlive a single test, so tests set the parts they depend on.
 */
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "NobilityBubble.h"
#include "PanelTestScope.h"
#include "VBubbleConfigMgr.h"
#include "VChatList.h"
#include "VDevFanIconCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VHornChat.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VMarqueeLabel.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {
// Upper limit for a polling wait. A wait ends as soon as its condition holds, so only a failing
// run spends the whole time.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");

// Reads the label's own hidden flag. isVisible() would not do here, because the chat window is not
// shown in these tests and its children would all count as invisible. The name must belong to an
// existing label, since the result of the search is used directly.
bool shown(VChatList& chat, const char* name)
{
    return !chat.findChild<QLabel*>(QLatin1String(name))->isHidden();
}

QString style(VChatList& chat, const char* name)
{
    return chat.findChild<QLabel*>(QLatin1String(name))->styleSheet();
}

QString text(VChatList& chat, const char* name)
{
    return chat.findChild<QLabel*>(QLatin1String(name))->text();
}

// Polls until the owner has a child box of that name. On a timeout it logs a warning and returns
// null, so callers verify the pointer before they use it.
MyMessageBox* openBox(QWidget& owner)
{
    MyMessageBox* found = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (found = owner.findChild<MyMessageBox*>(QStringLiteral("bubbleMessage"))) != nullptr; },
            kWaitMs))
        qWarning() << "no bubble message box";
    return found;
}
} // namespace

class TstChatServer : public QObject
{
    Q_OBJECT

private slots:

    // Runs once before the first test, while init() runs again for every data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void fansBadge_data();
    void fansBadge();
    void fansBadgeRefusalKeepsTheLook();
    void fansPageAddress();
    void hornPushesShowTheBar();
    void bubbleChooser();
    void bubbleRebuildKeepsConfirm();
    void bubbleNotOwned_data();
    void bubbleNotOwned();

private:
    // Valid only between init() and cleanup(), because the fixture does not exist outside them.
    VDevServer& server() { return m_fixture->server(); }

    PanelTestScope m_scope;
    std::unique_ptr<LoginChainFixture> m_fixture;
};

// The steps depend on each other: the login needs the started server, and the push channel needs
// the login. A failing QVERIFY returns at once, so later steps never run on a half-built setup.
void TstChatServer::init()
{
    QVERIFY(m_scope.enter(kViewer));
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    // hornPushesShowTheBar() sends its first push without a wait of its own, so the channel has to
    // be bound before the test body starts.
    QVERIFY(m_fixture->waitPushBound());
}

// The server stops first, then the scope is left while the fixture object still exists, and the
// fixture is destroyed last.
void TstChatServer::cleanup()
{
    m_fixture->stopServer();
    m_scope.leave();
    m_fixture.reset();
}

// "visible" names the labels that must be shown; the others of the five must be hidden. One entry
// means a state without a medal, more than one means a medal. "plate" is a part of the style
// sheet, not all of it.
void TstChatServer::fansBadge_data()
{
    QTest::addColumn<QVariantMap>("reply");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("anchorText");
    QTest::addColumn<QString>("levText");
    // Builds a reply with a medal. The three icon addresses cover three cases: a relative path, a
    // full "http" address, and a path whose upper-case "HTTP" must not pass for a scheme.
    const auto medal = [](int level, bool custom) {
        return QVariantMap { { "iconType", 2 },
                             { "medalName", "团" },
                             { "medalLevel", level },
                             { "isCustomMedal", custom },
                             { "anchorMedalIcon2", "app/medal/anchor.png" },
                             { "medalIcon2", "http://cdn.example/m.png" },
                             { "customMedalIcon", "HTTP/custom.png" } };
    };
    QTest::newRow("not joined") << QVariantMap { { "iconType", 0 } } << QStringList { "label_fansIcon" } << "icon_bcfs"
                                << ""
                                << "";
    QTest::newRow("no medal") << QVariantMap { { "iconType", 1 } } << QStringList { "label_fansIcon" } << "icon_wpd"
                              << ""
                              << "";
    // An ordinary medal writes its level as text into label_lev. The padding after the name
    // depends on the level: two spaces for the one-digit 7, one space for 30.
    QTest::newRow("level 7") << medal(7, false) << QStringList { "label_anchor", "label_lev" } << "ic_fsxz2"
                             << "团  "
                             << "7";
    QTest::newRow("level 30") << medal(30, false) << QStringList { "label_anchor", "label_lev" } << "ic_fsxz7"
                              << "团 "
                              << "30";
    // A custom medal draws its level with pictures and leaves label_lev empty. Level 12 needs a
    // tens and a ones label; level 9 below has no tens label.
    QTest::newRow("custom level 12") << medal(12, true)
                                     << QStringList { "label_anchor", "label_lev", "label_shi", "label_ge" }
                                     << "ic_fsxz3"
                                     << "团 "
                                     << "";
    QTest::newRow("custom level 9") << medal(9, true) << QStringList { "label_anchor", "label_lev", "label_ge" }
                                    << "ic_fsxz2"
                                    << "团 "
                                    << "";
}

void TstChatServer::fansBadge()
{
    QFETCH(QVariantMap, reply);
    QFETCH(QStringList, visible);
    QFETCH(QString, plate);
    QFETCH(QString, anchorText);
    QFETCH(QString, levText);
    // The reply is set before the chat is built, because the test itself triggers no request
    // afterwards.
    VDevFanIconCommands::setFanIcon(server(), reply);
    VLiveMgr* live = VLiveMgr::getInstance();
    // VLiveMgr is shared, so values from an earlier row could satisfy the comparisons below.
    // Resetting them shows that this reply filled them.
    live->fansIconType = -1;
    live->fansMedalLevel.clear();
    live->fansMedalName.clear();
    live->fansAnchorMedalIcon2.clear();
    live->fansMedalIcon2.clear();
    live->fansCustomMedalIcon.clear();
    live->fansIsCustomMedal = false;
    VChatList chat;
    // Waits for the label this reply has to remove: the plain icon when a medal is expected, the
    // medal name otherwise. Its disappearance marks the moment the answer was applied.
    QTRY_VERIFY_WITH_TIMEOUT(!shown(chat, visible.size() > 1 ? "label_fansIcon" : "label_anchor"), kWaitMs);
    // Compares in both directions, so a label that is shown by mistake fails just like a missing
    // one.
    for (const char* name : { "label_fansIcon", "label_anchor", "label_lev", "label_shi", "label_ge" })
        QVERIFY2(shown(chat, name) == visible.contains(QLatin1String(name)), name);
    QVERIFY(style(chat, visible.size() > 1 ? "label_anchor" : "label_fansIcon").contains(plate));
    QCOMPARE(live->fansIconType, reply.value("iconType").toInt());
    if (visible.size() == 1)
        return;
    QCOMPARE(text(chat, "label_anchor"), anchorText);
    QCOMPARE(text(chat, "label_lev"), levText);
    const int level = reply.value("medalLevel").toInt();
    // Level 12 splits into 1 for the tens and 2 for the ones. The two picture names hold for that
    // row only; another custom level of 10 or more would need its own names here.
    if (level >= 10 && reply.value("isCustomMedal").toBool()) {
        QVERIFY(style(chat, "label_shi").contains(QStringLiteral("sz_1.png")));
        QVERIFY(style(chat, "label_ge").contains(QStringLiteral("sz_2.png")));
    }
    // Relative icon paths are expected with this server address in front, so
    // "app/medal/anchor.png" becomes the address followed by that path.
    const QString images = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    QCOMPARE(live->fansMedalLevel, QString::number(level));
    QCOMPARE(live->fansMedalName, reply.value("medalName").toString());
    QCOMPARE(live->fansIsCustomMedal, reply.value("isCustomMedal").toBool());
    // Outgoing lines carry "anchorMedalIcon2" as "medalIcon" and "medalIcon2" as "medalBg".
    QCOMPARE(live->fansAnchorMedalIcon2, images + QStringLiteral("app/medal/anchor.png"));
    QCOMPARE(live->fansMedalIcon2, QStringLiteral("http://cdn.example/m.png"));
    // Only lower-case "http" counts as a full address.
    QCOMPARE(live->fansCustomMedalIcon, images + QStringLiteral("HTTP/custom.png"));
}

// The failing reply still carries iconType 0, which on success gives "icon_bcfs". Finding
// "icon_wpd" and the text "30" instead shows that the reply's data was not applied.
void TstChatServer::fansBadgeRefusalKeepsTheLook()
{
    VDevFanIconCommands::setFanIcon(server(), { { "iconType", 0 } }, 4001);
    // The capture starts before the chat exists, so the failure line cannot be missed. Waiting for
    // that line also makes sure the labels are read after the answer, not before it.
    CvLogCapture log;
    VChatList chat;
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取守护团信息失败")), kWaitMs);
    QVERIFY(style(chat, "label_fansIcon").contains(QStringLiteral("icon_wpd")));
    QCOMPARE(text(chat, "label_lev"), QStringLiteral("30"));
    // Another request per signal, one page per click.
    QSignalSpy pages(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowserSetWidth);
    emit VLiveMgr::getInstance()->sigUpdateFansIcon();
    emit VLiveMgr::getInstance()->sigUpdateFansIcon();
    chat.findChild<QPushButton*>(QStringLiteral("pushButton_toFans"))->click();
    // If handling the signal connected the button once more, a single click would open several
    // pages and the count would exceed 1.
    QCOMPARE(pages.count(), 1);
}

// The query's values are encoded, the page is of the H5 server, and the
// session id stays out of the log.
void TstChatServer::fansPageAddress()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString session = config->getConfig(QStringLiteral("sessionId"));
    // A missing query item reads as an empty string, so with an empty session the comparison below
    // would pass without proving anything.
    QVERIFY(!session.isEmpty());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    // The "&" and "=" are there on purpose. Unencoded, the query would give anchorId "LP2" and an
    // extra item x with value 1, which is what the check for "x" looks for.
    live->liveRoomId = QStringLiteral("LP2&x=1");
    live->currentRoomId = live->liveRoomId;
    VChatList chat;
    QSignalSpy pages(live, &VLiveMgr::sigOpenBrowserSetWidth);
    CvLogCapture log;
    chat.sltOpenFansH5();
    QCOMPARE(pages.count(), 1);
    const QUrl url(pages.first().at(0).toString());
    // mid(1) drops the address and leaves the signal's other arguments.
    QCOMPARE(pages.first().mid(1), (QVariantList { 415, true, false }));
    QVERIFY(url.toString().startsWith(config->getConfig(QStringLiteral("H5WebServer"))
                                      + QStringLiteral("h5/fansTeam/index.html?")));
    const QUrlQuery query(url);
    // The default decoding keeps delimiters such as %26 encoded, so the full decoding is needed to
    // get the room id back.
    QCOMPARE(query.queryItemValue(QStringLiteral("anchorId"), QUrl::FullyDecoded), live->getCurrentRoomId());
    QCOMPARE(query.queryItemValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(query.queryItemValue(QStringLiteral("sessionId"), QUrl::FullyDecoded), session);
    QVERIFY(!query.hasQueryItem(QStringLiteral("x")));
    QVERIFY(!log.joined().contains(session));
}

// Both horn pushes reach the bar with the decoded content shown as text.
void TstChatServer::hornPushesShowTheBar()
{
    VLivePanel panel;
    // As in a room.
    panel.connectRoomPushes();
    QSignalSpy horns(&panel, &VLivePanel::sigHornBroadcast);
    QSignalSpy annual(&panel, &VLivePanel::sigThousandBroadcast);
    const QString session = m_fixture->sessionId();
    // The nickname carries plain markup, the content carries percent-encoded markup. The content
    // must be decoded first and escaped after that; in the other order "%3Cimg" would pass the
    // escaping and turn into a tag.
    QVERIFY(server().sendPush(
        session, QStringLiteral("ActivityResult.HornBroadcast"),
        { { "userId", "20001" },
          { "nickName", "<b>n</b>" },
          { "content", QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("我爱你<img src=x>"))) },
          { "roomId", "LP20001" },
          { "giftId", "ConfessionsHorn" } }));
    QTRY_COMPARE_WITH_TIMEOUT(horns.count(), 1, kWaitMs);
    auto* bar = panel.findChild<VHornChat*>();
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), panel.findChild<VChatList*>()->chatStack());
    QVERIFY(bar->property("SplitterFixed").toBool());
    QCOMPARE(bar->pos(), QPoint(9, 0));
    QVERIFY(bar->isConfession());
    QCOMPARE(bar->roomId(), QStringLiteral("LP20001"));
    QCOMPARE(bar->textLabel()->text(),
             QStringLiteral("<font color=#FFFB4F>&lt;b&gt;n&lt;/b&gt;:我爱你&lt;img src=x&gt;</font>"));

    QVERIFY(server().sendPush(
        session, QStringLiteral("ActivityResult.AnnualCeremonyHornVo"),
        { { "userId", "20002" }, { "nickName", "m" }, { "content", "hi%21" }, { "roomId", "LP20002" } }));
    QTRY_COMPARE_WITH_TIMEOUT(annual.count(), 1, kWaitMs);
    // The second push reuses the bar, so the pointer taken after the first one is still the widget
    // to check. This push has no giftId, and the confession state and its colour must not stay
    // from the one before.
    QCOMPARE(panel.findChildren<VHornChat*>().size(), 1);
    QVERIFY(!bar->isConfession());
    QCOMPARE(bar->textLabel()->text(), QStringLiteral("<font color=#E2AB48>m:hi!</font>"));
    QCOMPARE(bar->roomId(), QStringLiteral("LP20002"));
}

// Owned bubbles are set through the server; the result closes the chooser.
void TstChatServer::bubbleChooser()
{
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    // The table has to be loaded before the chooser is filled, because the chooser makes its
    // buttons from the table's entries.
    QVERIFY(
        VBubbleConfigMgr::getInstance().loadListTable(source + QStringLiteral("/config/dataTable/BubbleConfig.json")));
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QSignalSpy known(users, &vUserInfoManager::sigSetBubbleConfig);
    NobilityBubble chooser;
    chooser.loadBubbles();
    // The first load runs while the bubble in use may still be unknown. Once the user data names
    // bubble 2, the second load builds the buttons with that knowledge, so the right one is
    // checked.
    QTRY_COMPARE_WITH_TIMEOUT(users->getBubbleId().bubbleId, QStringLiteral("2"), kWaitMs);
    chooser.loadBubbles();
    const QList<QAbstractButton*> items = chooser.buttonGroup()->buttons();
    // One more than the table, for the "none" button with id 0. Table entry i therefore has button
    // id i + 1.
    const int count = VBubbleConfigMgr::getInstance().getMessageList().size() + 1;
    QCOMPARE(items.size(), count);
    QCOMPARE(chooser.buttonGroup()->checkedId(), 2);
    QVERIFY(chooser.buttonGroup()->button(0)->findChild<QLabel*>(QStringLiteral("ownedBadge")));
    QVERIFY(chooser.buttonGroup()->button(1)->findChild<QLabel*>(QStringLiteral("ownedBadge")));
    QVERIFY(!chooser.buttonGroup()->button(3)->findChild<QLabel*>(QStringLiteral("ownedBadge")));

    // The bubble in use closes without a request.
    chooser.show();
    server().clearRequests();
    // Calls the slot directly, so the result does not depend on whether the confirm button is
    // enabled. The requests were cleared just before, so anything recorded now would come from
    // this call.
    chooser.sltConfirm();
    QVERIFY(!chooser.isVisible());
    QVERIFY(server().requests(QStringLiteral("MyCmd.setUseBubble")).isEmpty());

    // "None" is always allowed.
    chooser.show();
    chooser.buttonGroup()->button(0)->click();
    QVERIFY(chooser.confirmButton()->isEnabled());
    chooser.confirmButton()->click();
    MyMessageBox* box = openBox(chooser);
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("设置气泡成功"));
    QCOMPARE(server().requests(QStringLiteral("MyCmd.setUseBubble")).size(), 1);
    // The chooser goes away after the success box is accepted. This is polled because the closing
    // need not happen within the click.
    box->button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!chooser.isVisible());
}

// A rebuild keeps "确定" as the last choice left it.
void TstChatServer::bubbleRebuildKeepsConfirm()
{
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    QVERIFY(
        VBubbleConfigMgr::getInstance().loadListTable(source + QStringLiteral("/config/dataTable/BubbleConfig.json")));
    NobilityBubble chooser;
    chooser.loadBubbles();
    QVERIFY(!chooser.confirmButton()->isEnabled());
    // Choosing a button is what turns the confirm button on; right after the first load it is off.
    chooser.buttonGroup()->button(1)->click();
    QVERIFY(chooser.confirmButton()->isEnabled());
    chooser.loadBubbles();
    // The count shows that the second load replaced the buttons. Adding to the old ones would give
    // twice as many.
    QCOMPARE(chooser.buttonGroup()->buttons().size(), VBubbleConfigMgr::getInstance().getMessageList().size() + 1);
    QVERIFY(chooser.confirmButton()->isEnabled());
}

void TstChatServer::bubbleNotOwned_data()
{
    QTest::addColumn<bool>("noble");
    QTest::addColumn<QString>("message");
    QTest::newRow("noble bubble") << true << "仅限贵族使用哦，开通贵族马上享受气泡哦";
    QTest::newRow("other bubble") << false << "您还没有获取这个气泡呢";
}

// Picks a bubble the viewer does not own and confirms it. Both rows must be refused without a
// request to set it; they differ in the message, in the page that opens and in whether the chooser
// stays.
void TstChatServer::bubbleNotOwned()
{
    QFETCH(bool, noble);
    QFETCH(QString, message);
    const QString source = qEnvironmentVariable("CV_SOURCE_DIR");
    QVERIFY(
        VBubbleConfigMgr::getInstance().loadListTable(source + QStringLiteral("/config/dataTable/BubbleConfig.json")));
    NobilityBubble chooser;
    chooser.loadBubbles();
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBubbleId().bubbleId, QStringLiteral("2"), kWaitMs);
    chooser.loadBubbles();
    const QList<VBubbleConfigInfo> table = VBubbleConfigMgr::getInstance().getMessageList();
    int index = -1;
    for (int i = 0; i < table.size(); ++i) {
        // One condition serves both rows: with noble true it accepts kind "1", with false any
        // other kind. The ids "1" and "2" are left out. The last match wins, and i + 1 turns the
        // table position into a button id.
        if ((table.at(i).kind == QLatin1String("1")) == noble && !QStringList({ "1", "2" }).contains(table.at(i).id))
            index = i + 1;
    }
    // Without a match the index stays -1, and 0 would be the "none" button, so only a positive
    // value is usable.
    QVERIFY(index > 0);
    QSignalSpy noblePage(VLiveMgr::getInstance(), &VLiveMgr::sigOpenNobleIntroduce);
    chooser.show();
    chooser.buttonGroup()->button(index)->click();
    server().clearRequests();
    chooser.sltConfirm();
    MyMessageBox* box = openBox(chooser);
    QVERIFY(box);
    QCOMPARE(box->text(), message);
    box->button(QDialogButtonBox::Ok)->click();
    // Waits until the box is no longer a child of the chooser, so the effects of accepting it are
    // checked afterwards.
    QTRY_VERIFY(!chooser.findChild<MyMessageBox*>(QStringLiteral("bubbleMessage")));
    QCOMPARE(noblePage.count(), noble ? 1 : 0);
    // index - 1 goes back from the button id to the table entry, whose id is passed on as a
    // number.
    if (noble)
        QCOMPARE(noblePage.first(), (QVariantList { table.at(index - 1).id.toInt(), false }));
    // The noble refusal closes the chooser as it opens the page; the other leaves it open for
    // another choice.
    QCOMPARE(chooser.isVisible(), !noble);
    QVERIFY(server().requests(QStringLiteral("MyCmd.setUseBubble")).isEmpty());
}

CV_WEBENGINE_TEST_MAIN(TstChatServer)
#include "tst_chatserver.moc"
