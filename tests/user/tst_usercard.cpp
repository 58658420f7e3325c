// The user card against the local server: the button bar by relation, the
// noble, VIP and name rows, the guard badge, the medals, the room button and
// the actions handed to the areas above.
#include "BadgeFolder.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "stEnterRoom.h"
#include "UserDataServer.h"
#include "VDevUserDataCommands.h"
#include "VFunLevelMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VNewUserMedalWidget.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserInfoPanel.h"
#include "vUserInfoPanelManager.h"
#include "WindowShots.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// The user logged in on the local server; a card opened for this id is the viewer's own. kRich is
// the other user that most tests look at.
const QString kViewer = QStringLiteral("10001");
const QString kRich = QStringLiteral("10010");
// openCard() counts these requests at the server to learn that a card's refresh has got as far as
// its last step.
const QString kGuardCheck = QStringLiteral("LiveRoomCmd.isInFansGroup");
constexpr int kWaitMs = 10000;
constexpr int kServerRelation = -100; // a buttonBar row that keeps the server's friendStatus

vUserInfoPanelManager* panels()
{
    return vUserInfoPanelManager::getInstance();
}

// The missing name goes to the log first, because a null result shows up in the caller only as a
// failed check or a crash that does not say which child was meant.
template <typename T = QWidget> T* part(QWidget* card, const char* name)
{
    T* child = card->findChild<T*>(QLatin1String(name));
    if (!child)
        qWarning() << "no child" << name;
    return child;
}

// isHidden() tells whether this widget itself was hidden, while isVisible() would also be false
// whenever a parent is not on screen. A missing child counts as not shown.
bool shown(QWidget* card, const char* name)
{
    QWidget* child = part(card, name);
    return child && !child->isHidden();
}

// A check sent now is answered after those sent before it.
bool guardChecksAnswered()
{
    bool answered = false;
    QObject context;
    // On a refusal only the empty handler runs, so the flag stays false and the caller gets false
    // once the wait is over.
    vUserInfoManager::isInFansGroup(kViewer, kRich).then(&context, [&answered](int) { answered = true; }).fail([] {});
    return QTest::qWaitFor([&answered] { return answered; }, kWaitMs);
}

} // namespace

// The room button of the higher area as the card sees it.
class FakeRoomButton : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QString userId;
signals:
    // The tests emit this by hand, in place of a click on a real room button.
    void sigSendRoomState(QString roomId);
};

// The areas above as the card reaches them: the fake room button, the guard
// badges set, the rooms entered, the follows (refused when asked) and the chats.
class CardPorts : public CvLiveDouble
{
public:
    // Each list keeps the calls in the order they came, so a test can compare the whole list and
    // thereby also prove that there was no extra call.
    QList<stEnterRoom> entries;
    QStringList follows;
    QStringList chats;
    QList<QPair<QString, int>> badges;
    bool followFails = false;

    CardPorts()
    {
        // The two names differ, so the badge's name tells which group the card asked for: the
        // room's or the viewer's own.
        roomGroupName = QStringLiteral("房间团");
        ownGroupName = QStringLiteral("自己团");
    }
    QWidget* makeRoomButton(QWidget* parent) override { return new FakeRoomButton(parent); }
    void setRoomButtonUser(QWidget* button, const QString& userId) override
    {
        // The cast holds because makeRoomButton() above is where the card's room button comes
        // from.
        static_cast<FakeRoomButton*>(button)->userId = userId;
    }
    void setGuardBadge(QWidget*, const QString& name, int days) override { badges.append({ name, days }); }
    void enterRoomByPanel(const stEnterRoom& room) override { entries.append(room); }
    // "<user> <type>"
    void openChat(const QString& userId, int type) override { chats.append(userId + ' ' + QString::number(type)); }
    // Only follows; a stop of following would be a fault of the card.
    QtPromise::QPromise<void> addFollow(const QString& userId, bool follow) override
    {
        if (follow)
            follows.append(userId);
        // The follow is noted before this point, so a refused one appears in the list as well; the
        // test needs that to know that the click got through.
        return followFails ? QtPromise::QPromise<void>::reject(QStringLiteral("关注失败"))
                           : QtPromise::QPromise<void>::resolve();
    }
};

// Each test gets a fresh server and fresh ports, opens cards through openCard() and compares their
// child widgets with the table's row. Data flows from the server's user record into the shared
// user record and from there into the card; what the card asks of the areas above ends up in
// CardPorts. Tests that change the shared record afterwards call setAvatar() to have the card
// follow it.
class TstUserCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonBar_data();
    void buttonBar();
    void followHidesTheButton_data();
    void followHidesTheButton();
    void nobleBackground_data();
    void nobleBackground();
    void vipName_data();
    void vipName();
    void userTextStaysText();
    void prettyNumberOrId();
    void medalsAndSlogan();
    void guardDays_data();
    void guardDays();
    void closeAllDuringGuardCheck();
    void roomButton();
    void demoCases_data();
    void demoCases();
    void chatClosesTheCard();
    void escapeClosesAndReopensInPlace();
    void takesClicksOnlyWherePainted();

private:
    VUserInfoPanel* openCard(const QString& userId, const QJsonObject& profileFields = {});

    // Made anew in init(), so that a profile field changed by one test is not seen by the next.
    std::unique_ptr<UserDataServer> m_server;
    QTemporaryDir m_folder;
    std::unique_ptr<CardPorts> m_ports;
};

void TstUserCard::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the card's pictures are embedded resources
    QVERIFY(CvBadgeTest::enterBadgeFolder(m_folder));
}

void TstUserCard::init()
{
    m_server = std::make_unique<UserDataServer>(kViewer);
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    // The tables are loaded for every test, since cleanup() resets the shared managers that hold
    // them.
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json")));
    QVERIFY(VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(
        tables + QStringLiteral("ImageFrameInfo.json")));
    m_ports = std::make_unique<CardPorts>();
}

void TstUserCard::cleanup()
{
    m_server.reset();
    // guardDays() sets a room type in the session; 0 is the value for being in no room, which the
    // other tests start from.
    VLiveSession::getInstance()->roomType = 0;
    VInstanceOwner::resetAll();
    // The ports go last: until the reset above is through, cards may still exist and call them.
    m_ports.reset();
}

// The user's details with some profile fields replaced, then the card shown.
VUserInfoPanel* TstUserCard::openCard(const QString& userId, const QJsonObject& profileFields)
{
    if (!profileFields.isEmpty()) {
        // The whole profile is written back, so it is read first and only the given fields are
        // replaced; the rest of the user's profile stays as the server had it.
        QJsonObject profile
            = VDevUserDataCommands::userRecord(**m_server, userId).value(QStringLiteral("profile")).toObject();
        for (auto it = profileFields.begin(); it != profileFields.end(); ++it)
            profile.insert(it.key(), it.value());
        VDevUserDataCommands::setUserField(**m_server, userId, QStringLiteral("profile"), profile);
    }
    // Taken before the card is shown, so that the wait below sees this card's check and not an
    // earlier one. With one card open already the count is 1, and the wait ends at 2.
    const int asked = m_server->count(kGuardCheck);
    panels()->showUserInfoPanel(userId, false);
    if (!QTest::qWaitFor([&] { return panels()->panelOf(userId) && panels()->panelOf(userId)->isVisible(); }, kWaitMs))
        return nullptr;
    // The guard check is the refresh's last request.
    if (userId != QString() && !QTest::qWaitFor([&] { return m_server->count(kGuardCheck) > asked; }, kWaitMs))
        return nullptr;
    return panels()->panelOf(userId);
}

void TstUserCard::buttonBar_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<int>("friendStatus");
    QTest::addColumn<QString>("visible");
    // Of the values tried, only 1 makes a friend, for whom chating takes the place of addFri and
    // greeting; -1, 2 and 4 give the same bar. Having followed the user takes away concern alone.
    QTest::newRow("stranger (no relation sent)") << false << false << -1 << "addFri concern greeting separator";
    QTest::newRow("asked to be friends (2)") << false << false << 2 << "addFri concern greeting separator";
    QTest::newRow("refused (4)") << false << false << 4 << "addFri concern greeting separator";
    QTest::newRow("followed stranger") << false << true << -1 << "addFri greeting separator";
    QTest::newRow("friend") << false << false << 1 << "concern chating separator";
    QTest::newRow("followed friend") << false << true << 1 << "chating separator";
    // On the viewer's own card concern, chating and the separator stay away whatever the relation.
    // A status of 1 hides addFri and greeting too, which leaves the bar empty.
    QTest::newRow("own card") << true << false << -1 << "addFri greeting";
    QTest::newRow("own card, friend status") << true << true << 1 << "";
    QTest::newRow("own card, the relation the server tells") << true << false << kServerRelation << "";
}

void TstUserCard::buttonBar()
{
    QFETCH(bool, own);
    QFETCH(bool, followed);
    QFETCH(int, friendStatus);
    QFETCH(QString, visible);
    const QString userId = own ? kViewer : kRich;
    VUserInfoPanel* card = openCard(userId);
    QVERIFY(card);
    const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
    record->setLiveFocus(followed);
    if (friendStatus != kServerRelation)
        record->setFriendStatus(friendStatus);
    // The record was changed behind the card's back, so the card is made to read it again. Without
    // this the bar would still show the relation from the server.
    card->setAvatar(userId);
    QStringList seen;
    // The names are collected in this order, so the visible column of the table has to list them
    // in the same order.
    const QList<QPair<QString, const char*>> buttons = { { "addFri", "pushButton_addFri" },
                                                         { "concern", "pushButton_concern" },
                                                         { "greeting", "pushButton_greeting" },
                                                         { "chating", "pushButton_chating" },
                                                         { "separator", "label" } };
    for (const auto& button : buttons)
        if (shown(card, button.second))
            seen << button.first;
    QCOMPARE(seen.join(QLatin1Char(' ')), visible);
    // A friend's last button takes the bottom corner(s) on hover.
    if (!own && friendStatus == 1) {
        const QString chatStyle = part(card, "pushButton_chating")->styleSheet();
        // While concern is shown it has the left end of the bar and chating rounds only its right
        // corner. Once the user is followed chating is alone and rounds both.
        QCOMPARE(chatStyle.contains(QLatin1String("border-bottom-left-radius: 6px")), followed);
        QVERIFY(chatStyle.contains(QLatin1String("border-bottom-right-radius: 6px")));
    }
}

void TstUserCard::followHidesTheButton_data()
{
    QTest::addColumn<int>("friendStatus");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("separatorAfter");
    // A stranger's card keeps addFri and greeting after the follow, so the separator stays; a
    // friend's card is left with chating alone and loses it. A refused follow must leave the bar
    // as it was.
    QTest::newRow("stranger") << -1 << false << true;
    QTest::newRow("friend: the separator goes too") << 1 << false << false;
    QTest::newRow("refused follow") << -1 << true << true;
}

void TstUserCard::followHidesTheButton()
{
    QFETCH(int, friendStatus);
    QFETCH(bool, fails);
    QFETCH(bool, separatorAfter);
    VUserInfoPanel* card = openCard(kRich);
    QVERIFY(card);
    // A second card is open at the same time to show that the news of a follow reaches only the
    // card of the user concerned.
    VUserInfoPanel* other = openCard(QStringLiteral("10002"));
    QVERIFY(other);
    vUserInfoManager::getInstance()->getUserInfo(kRich)->setFriendStatus(friendStatus);
    vUserInfoManager::getInstance()->getUserInfo(kRich)->setLiveFocus(false);
    card->setAvatar(kRich);
    QVERIFY(shown(card, "pushButton_concern"));
    // Whether the other card shows the button does not matter here, only that this does not
    // change, so its state is noted and not assumed.
    const bool otherConcern = shown(other, "pushButton_concern");
    m_ports->followFails = fails;
    QTest::mouseClick(part<QPushButton>(card, "pushButton_concern"), Qt::LeftButton);
    QCOMPARE(m_ports->follows, QStringList { kRich });
    if (fails) {
        QTRY_VERIFY(shown(card, "pushButton_concern"));
    } else {
        QTRY_VERIFY(!shown(card, "pushButton_concern"));
    }
    QCOMPARE(shown(card, "label"), separatorAfter);
    // Only the followed user's card reacts.
    QCOMPARE(shown(other, "pushButton_concern"), otherConcern);
}

void TstUserCard::nobleBackground_data()
{
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("icon");
    QTest::newRow("none") << 0 << QRect(2, 0, 370, 67) << false;
    QTest::newRow("3") << 3 << QRect(2, 0, 370, 67) << true;
    // For 90, 110 and 120 the background starts 5 pixels above the card's top and is 98 high
    // instead of 67, so it reaches down to 93. The values in between and around them use the low
    // one.
    QTest::newRow("90: tall") << 90 << QRect(2, -5, 370, 98) << true;
    QTest::newRow("100") << 100 << QRect(2, 0, 370, 67) << true;
    QTest::newRow("110: tall") << 110 << QRect(2, -5, 370, 98) << true;
    QTest::newRow("120: tall") << 120 << QRect(2, -5, 370, 98) << true;
    QTest::newRow("200") << 200 << QRect(2, 0, 370, 67) << true;
}

void TstUserCard::nobleBackground()
{
    QFETCH(int, nobleId);
    QFETCH(QRect, geometry);
    QFETCH(bool, icon);
    QCOMPARE(VUserInfoPanel::nobleBackgroundGeometry(nobleId), geometry);
    VUserInfoPanel* card = openCard(kRich, { { QStringLiteral("nobleId"), nobleId } });
    QVERIFY(card);
    QLabel* background = part<QLabel>(card, "label_imageBG");
    QCOMPARE(background->geometry(), geometry);
    QCOMPARE(background->styleSheet(), QStringLiteral("border-image: url(:/Noble/noble/noble_bg%1.png);").arg(nobleId));
    // A style sheet that names a missing picture still compares equal as text, so the embedded
    // picture is loaded as well. For 0 this is not asked.
    if (nobleId > 0)
        QVERIFY(!QPixmap(QStringLiteral(":/Noble/noble/noble_bg%1.png").arg(nobleId)).isNull());
    if (!icon)
        QVERIFY(!shown(card, "label_noble"));
}

void TstUserCard::vipName_data()
{
    QTest::addColumn<int>("vipType");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("style");
    QTest::newRow("30") << 30 << false << "color :rgb(143, 255, 138);";
    QTest::newRow("90") << 90 << false << "color :rgb(23, 191, 255);";
    QTest::newRow("180") << 180 << false << "color :rgb(255, 130, 35);";
    QTest::newRow("360") << 360 << false << "color :rgb(255, 69, 237);";
    // A plan with no colour of its own falls back to the red, while an expired one is black
    // whatever its plan.
    QTest::newRow("other plan") << 60 << false << "color :#FF2040;";
    QTest::newRow("expired") << 30 << true << "color :#000000;";
}

void TstUserCard::vipName()
{
    QFETCH(int, vipType);
    QFETCH(bool, expired);
    QFETCH(QString, style);
    // Both are milliseconds since the epoch, one in the past and one decades ahead, so the rows do
    // not depend on the day the test runs.
    const qint64 overTime = expired ? qint64(1600000000000) : qint64(4102444800000);
    // The session's clock is set before the card is opened, as the card needs the present time to
    // tell whether the VIP has run out.
    VLiveSession::getInstance()->updateServerClock(QDateTime::currentMSecsSinceEpoch());
    VUserInfoPanel* card = openCard(kRich,
                                    { { QStringLiteral("vipType"), vipType },
                                      { QStringLiteral("vipLv"), 3 },
                                      { QStringLiteral("isVip"), true },
                                      { QStringLiteral("vipOverTime"), overTime } });
    QVERIFY(card);
    QLabel* name = part<QLabel>(card, "label_userNickName");
    QCOMPARE(name->styleSheet(), style);
    QCOMPARE(shown(card, "label_vip"), !expired);
    const QString prefix = QStringLiteral("<img src=\":/vip/vip/vip%1.png\">").arg(vipType);
    QCOMPARE(name->text(), expired ? QStringLiteral("小红") : prefix + QStringLiteral("小红"));
    // The picture in front of the name needs rich text. Without a running VIP there is no picture,
    // and the name is shown as plain text.
    QCOMPARE(name->textFormat(), expired ? Qt::PlainText : Qt::RichText);
}

// Nicknames and slogans are the users' own text: never markup.
void TstUserCard::userTextStaysText()
{
    const QString markup = QStringLiteral("<b style=\"font-size:80px\">大</b><img src=\"/etc/x.png\">");
    // Nicknames and slogans are stored percent-encoded in the profile, so the card has to decode
    // them first and gets the real tags to deal with.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(markup));
    VUserInfoPanel* card
        = openCard(kRich, { { QStringLiteral("nickName"), encoded }, { QStringLiteral("slogan"), encoded } });
    QVERIFY(card);
    QLabel* name = part<QLabel>(card, "label_userNickName");
    // This user has the VIP picture, which makes the label rich text, so the nickname must be
    // escaped: its < has to arrive as &lt; and be drawn as a character.
    QVERIFY(name->text().endsWith(markup.toHtmlEscaped()));
    // The one tag is the VIP picture's. A second would be the one from the nickname.
    QCOMPARE(name->text().count(QLatin1String("<img")), 1);
    QLabel* slogan = part<QLabel>(card, "label_slogan");
    // A plain text label draws tags as they are, so the slogan is expected unescaped; escaping it
    // here would show the user the entities.
    QCOMPARE(slogan->text(), markup);
    QCOMPARE(slogan->textFormat(), Qt::PlainText);
    QCOMPARE(part<QLabel>(card, "label_id")->textFormat(), Qt::PlainText);
}

void TstUserCard::prettyNumberOrId()
{
    VUserInfoPanel* pretty = openCard(kRich);
    QVERIFY(pretty);
    // This user has a pretty number, which is shown in place of the id and in red. User 10006 has
    // none and gets the id in grey, without the picture.
    QCOMPARE(part<QLabel>(pretty, "label_id")->text(), QStringLiteral("6666"));
    QCOMPARE(part<QLabel>(pretty, "label_id")->styleSheet(), QStringLiteral("color :#FF2040;"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(pretty, "label_cuteNumber"), kWaitMs);
    VUserInfoPanel* plain = openCard(QStringLiteral("10006"));
    QVERIFY(plain);
    QCOMPARE(part<QLabel>(plain, "label_id")->text(), QStringLiteral("10006"));
    QCOMPARE(part<QLabel>(plain, "label_id")->styleSheet(), QStringLiteral("color: rgba(34,35,36,50%);"));
    QVERIFY(!shown(plain, "label_cuteNumber"));
}

void TstUserCard::medalsAndSlogan()
{
    VUserInfoPanel* card = openCard(kRich, { { QStringLiteral("slogan"), QString() } });
    QVERIFY(card);
    // The three levels differ (8, 7 and 12), so a medal filled from the wrong level shows.
    QCOMPARE(part<VNewUserMedalWidget>(card, "widget_charmBox")->shown().text, QStringLiteral("LV8"));
    QCOMPARE(part<VNewUserMedalWidget>(card, "widget_funLevelBox")->shown().text, QStringLiteral("LV7"));
    QCOMPARE(part<VNewUserMedalWidget>(card, "widget_levelBox")->shown().text, QStringLiteral("LV12"));
    QCOMPARE(part<QLabel>(card, "label_slogan")->text(), QStringLiteral("老板很忙，什么都没写"));
    QVERIFY(shown(card, "widget_achieve"));
    VUserInfoPanel* viewer = openCard(kViewer);
    QVERIFY(viewer);
    QCOMPARE(part<QLabel>(viewer, "label_slogan")->text(), QStringLiteral("欢迎来玩"));
    QVERIFY(!shown(viewer, "widget_achieve"));
}

void TstUserCard::guardDays_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("name");
    // The badge is shown for 30, 180, 360 and 36000 days; 90 and a missing entry hide it. Room
    // types 1 and 2 take the room's group name, 0 and 3 the viewer's own.
    QTest::newRow("30, no room: own group") << 30 << 0 << "自己团";
    QTest::newRow("180, live room") << 180 << 1 << "房间团";
    QTest::newRow("360, channel room") << 360 << 2 << "房间团";
    QTest::newRow("36000") << 36000 << 3 << "自己团";
    QTest::newRow("90: hidden") << 90 << 1 << "";
    QTest::newRow("absent: hidden") << 0 << 1 << "";
}

void TstUserCard::guardDays()
{
    QFETCH(int, days);
    QFETCH(int, roomType);
    QFETCH(QString, name);
    VLiveSession::getInstance()->roomType = roomType;
    // Outside a room the guard group asked for is the viewer's own.
    QJsonArray fans;
    // A row with 0 days adds no entry at all, so the server finds no membership, which is not the
    // same as one of 0 days.
    if (days > 0)
        fans.append(QJsonObject { { QStringLiteral("anchorId"), kViewer }, { QStringLiteral("buyFansMaxDay"), days } });
    VUserInfoPanel* card = openCard(kRich, { { QStringLiteral("fansList"), fans } });
    QVERIFY(card);
    const VDevRequest asked = (*m_server)->requests(kGuardCheck).last();
    QCOMPARE(asked.message->stringValue(QStringLiteral("liveUserId")), kViewer);
    QCOMPARE(asked.message->stringValue(QStringLiteral("targetId")), kRich);
    // The badge is set only when the answer arrives. Without this wait the rows that expect no
    // badge would pass before the card had a chance to show one.
    QVERIFY(guardChecksAnswered());
    QCOMPARE(shown(card, "widget_fansGroup"), !name.isEmpty());
    if (name.isEmpty())
        QVERIFY(m_ports->badges.isEmpty());
    else
        QCOMPARE(m_ports->badges, (QList<QPair<QString, int>> { { name, days } }));
}

// The lobby closing deletes the cards while a guard check is on its way.
void TstUserCard::closeAllDuringGuardCheck()
{
    (*m_server)->setReplyDelay(kGuardCheck, 300);
    // openCard() is not used, because the card must be closed while its check is still unanswered.
    // The delay of 300 ms leaves the time for that once the server has the request.
    panels()->showUserInfoPanel(kRich, false);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->count(kGuardCheck) == 1, kWaitMs);
    // A QPointer turns null when its object is deleted, so the check after closeAllPanels() proves
    // that the card is gone at once and not at some later pass of the event loop.
    QPointer<VUserInfoPanel> card = panels()->panelOf(kRich);
    QVERIFY(card);
    panels()->closeAllPanels();
    QVERIFY(!card);
    // This later check is answered after the delayed one, so by now the first answer has arrived
    // with its card deleted. It must neither touch that card nor bring a new one about.
    QVERIFY(guardChecksAnswered());
    QVERIFY(!panels()->panelOf(kRich));
}

void TstUserCard::roomButton()
{
    VUserInfoPanel* card = openCard(kRich);
    QVERIFY(card);
    auto* button = part<FakeRoomButton>(card, "widget_liveroombutton");
    QVERIFY(button);
    QCOMPARE(button->geometry(), QRect(295, 50, 80, 23));
    QCOMPARE(button->parentWidget(), part(card, "widget_main"));
    QCOMPARE(button->userId, kRich);
    // The card has to turn the room id into an entry request that also asks for the check of the
    // viewer's own live, and unlike a chat it stays open.
    emit button->sigSendRoomState(QStringLiteral("LP10002"));
    QCOMPARE(m_ports->entries.size(), 1);
    QCOMPARE(m_ports->entries.first().roomId, QStringLiteral("LP10002"));
    QVERIFY(m_ports->entries.first().bCheckSelfLive);
    QVERIFY(card->isVisible());
    // The avatar arrives from the image server as a disc.
    QTRY_VERIFY_WITH_TIMEOUT(
        part<QLabel>(card, "label_logo")->pixmap() && !part<QLabel>(card, "label_logo")->pixmap()->isNull(), kWaitMs);
    QCOMPARE(part<QLabel>(card, "label_logo")->pixmap()->size(), QSize(82, 82));
    QVERIFY(grabWindowShot(card, QStringLiteral("VUserInfoPanel")));
}

// The demo users of the card's cases, as the local server has them.
void TstUserCard::demoCases_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QRect>("background");
    QTest::addColumn<QString>("nameStyle");
    QTest::addColumn<QString>("slogan");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("frame");
    QTest::newRow("noble 90, VIP 30, animated frame")
        << "10006" << QRect(2, -5, 370, 98) << "color :rgb(143, 255, 138);"
        << "今晚八点PK，不见不散"
        << "LV30" << true;
    QTest::newRow("noble 100, VIP 360, still frame") << "10009" << QRect(2, 0, 370, 67) << "color :rgb(255, 69, 237);"
                                                     << "老板很忙，什么都没写"
                                                     << "LV6" << true;
    QTest::newRow("VIP expired, no frame") << "10007" << QRect(2, 0, 370, 67) << "color :#000000;"
                                           << "老板很忙，什么都没写"
                                           << "LV5" << false;
}

void TstUserCard::demoCases()
{
    QFETCH(QString, userId);
    QFETCH(QRect, background);
    QFETCH(QString, nameStyle);
    QFETCH(QString, slogan);
    QFETCH(QString, platform);
    QFETCH(bool, frame);
    VLiveSession::getInstance()->updateServerClock(QDateTime::currentMSecsSinceEpoch());
    VUserInfoPanel* card = openCard(userId);
    QVERIFY(card);
    QCOMPARE(part(card, "label_imageBG")->geometry(), background);
    QCOMPARE(part(card, "label_userNickName")->styleSheet(), nameStyle);
    QCOMPARE(part<QLabel>(card, "label_slogan")->text(), slogan);
    QCOMPARE(part<VNewUserMedalWidget>(card, "widget_levelBox")->shown().text, platform);
    // The plain border around the avatar is shown exactly when the user has no head frame.
    QCOMPARE(shown(card, "frame_logoStyle"), !frame);
    // Only the still frame is awaited as a pixmap on the label; the animated one of user 10006 is
    // not looked for there.
    if (userId == QLatin1String("10009"))
        QTRY_VERIFY_WITH_TIMEOUT(part<QLabel>(card, "label_userImageFrame")->pixmap()
                                     && !part<QLabel>(card, "label_userImageFrame")->pixmap()->isNull(),
                                 kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(part<QLabel>(card, "label_logo")->pixmap(), kWaitMs);
    // The id in the name keeps the shots of the rows apart; with one name each row would write
    // over the one before.
    QVERIFY(grabWindowShot(card, QStringLiteral("VUserInfoPanel-") + userId));
}

void TstUserCard::chatClosesTheCard()
{
    VUserInfoPanel* card = openCard(kRich);
    QVERIFY(card);
    QTest::mouseClick(part<QPushButton>(card, "pushButton_greeting"), Qt::LeftButton);
    QVERIFY(!card->isVisible());
    QCOMPARE(m_ports->chats, QStringList { kRich + QStringLiteral(" 1") });
    // The card is only hidden, not deleted: the manager still has it and can show it again.
    QVERIFY(panels()->panelOf(kRich));
}

void TstUserCard::escapeClosesAndReopensInPlace()
{
    VUserInfoPanel* card = openCard(kRich);
    QVERIFY(card);
    // The card is moved away from where it was first placed, so that finding it at the same spot
    // later cannot be a matter of its default place.
    card->move(card->pos() + QPoint(40, 30));
    const QPoint place = card->pos();
    QTest::keyClick(card, Qt::Key_Escape);
    QVERIFY(!card->isVisible());
    // The same object has to come back, and with it the place it was moved to.
    QCOMPARE(openCard(kRich), card);
    QCOMPARE(card->pos(), place);
}

// The band beside the avatar passes its clicks on; a head frame that arrives
// later takes them where it paints.
void TstUserCard::takesClicksOnlyWherePainted()
{
    VUserInfoPanel* card = openCard(kRich, { { QStringLiteral("nobleId"), 0 } });
    QVERIFY(card);
    QVERIFY2(!cvTakesClicksAt(card, QPoint(20, 20)), "the band beside the avatar takes its clicks");
    for (const char* name : { "pushButton_close", "radioButton_report", "label_logo" }) {
        QWidget* control = part(card, name);
        QVERIFY2(cvTakesClicksAt(card, control->geometry().center()), name);
    }
    // One pixel inside the frame's corner, where the card paints something only once a frame
    // picture has arrived.
    const QPoint frameCorner = part(card, "label_userImageFrame")->geometry().topLeft() + QPoint(1, 1);
    QImage picture(98, 98, QImage::Format_ARGB32);
    // The picture is opaque to its very corner. One with a transparent corner would paint nothing
    // at the tested point and so take no clicks there.
    picture.fill(Qt::red);
    const QString path = m_folder.filePath(QStringLiteral("frame.png"));
    QVERIFY(picture.save(path));
    // The signal stands in for a finished download; the user id and the type direct the picture to
    // this card's head frame. The card must work out the area that takes clicks again when the
    // picture comes, not only when it opens.
    emit vUserImageInfoManager::getInstance()->sigDownLoadImageFinsh(kRich, path, E_LoadImage_HeadFrame);
    QVERIFY2(cvTakesClicksAt(card, frameCorner), "the head frame does not take its clicks");
}

CV_TEST_MAIN(TstUserCard)
#include "tst_usercard.moc"
