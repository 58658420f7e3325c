// The brothers-group invitation card and dialog, the level-up poster and the
// welcome row against the local server: the invitation states the server
// reports, a refused load that changes nothing, the acceptance, the
// contributors and the greeting, the welcome sent once per notice.
#include "BroGroupFixture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "IniSettings.h"
#include "KxPromiseError.h"
#include "UiDemo.h"
#include "vBroInviteMessage.h"
#include "VBrotherBlessItem.h"
#include "VBrotherInviteWidget.h"
#include "VBrotherUpWidget.h"
#include "VDevBroGroupCommands.h"
#include "VDevBroInviteCommands.h"
#include "VDevImServer.h"
#include "VGroupMgr.h"
#include "VImageLabel.h"
#include "VImMsg.h"
#include "vLiveListRoomBtn.h"
#include "VLiveMemerItem.h"
#include "VLiveMemerWidget.h"
#include "VToast.h"
#include "VWelcomeWidget.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <atomic>

namespace {

// The tests drive the card, dialog, poster and welcome row as a user would, then compare what they
// show with what the server in m_fixture received. These command names are the keys for its
// request counts and reply delays. init() starts the server, ties its clock to m_now and logs in
// kInvitee; a test that needs another user logs in again. The welcome tests also put
// WelcomeSenders in the way of outgoing messages, so those are recorded and answered locally.
const QString kGetInvitation = QStringLiteral("BroGroupCmd.getBroGroupInvitation");
const QString kAgree = QStringLiteral("BroGroupCmd.agreeJoinBroGroup");
const QString kContributors = QStringLiteral("BroGroupCmd.getBroGroupContributingList");
const QString kGreeting = QStringLiteral("BroGroupCmd.sendBroGroupGreeting");
const QString kInvitee = QStringLiteral("10006");
// Long beside a local answer: the later list's reply comes first.
constexpr int kSlowListMs = 4000;

// Builds the argument of requestInvitation with the key names the card's sigInviteDlg uses, so
// dialog tests can do without a card.
QVariant cardMap(const QString& uuid, const QString& groupId)
{
    return QVariant::fromValue(
        QMap<QString, QString> { { QStringLiteral("uuid"), uuid }, { QStringLiteral("broGroupId"), groupId } });
}

// A hidden toast reads as an empty string, so one comparison covers both "this text" and "no
// toast". It suits checks made straight after a click; use shownToastText() when waiting for a
// server answer.
QString toastText()
{
    return VToast::getInstance()->isVisible() ? VToast::getInstance()->label()->text() : QString();
}

// The text of the toast last shown, also once it has hidden again: a loaded
// machine may hide it before a poll after a server answer sees it.
QString shownToastText()
{
    return VToast::getInstance()->label()->text();
}

// Gives one text per row in the order findChildren finds the rows, which is what lets the tests
// compare by index.
QStringList rowTexts(VBrotherUpWidget& poster, const char* name)
{
    QStringList texts;
    for (VBroMemerItem* row : poster.findChildren<VBroMemerItem*>())
        texts.append(child<QLabel>(row, name)->text());
    return texts;
}

// The group senders of the live manager as the welcome row reaches them:
// the messages of each recorded, answered by the refusal when one is set.
class WelcomeSenders : public CvLiveDouble
{
public:
    // Two lists, so that a test can tell which sender the row chose as well as how often it sent.
    QList<QSharedPointer<VImMsg>> unionSent;
    QList<QSharedPointer<VImMsg>> broSent;
    // Read at each send, so it applies to the messages sent after it is set.
    bool refuse = false;

    QString buildSenderJson(bool) override { return QStringLiteral(R"({"_id":"10001"})"); }
    QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg> msg) override
    {
        // Recorded before the answer is made, so a refused message counts too:
        // welcomeRefusedMayRetry expects two entries after two clicks.
        unionSent.append(msg);
        return answer();
    }
    QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg> msg) override
    {
        broSent.append(msg);
        return answer();
    }

private:
    QtPromise::QPromise<void> answer() const
    {
        // Either promise is settled at once, but its handlers still run from the event loop. A
        // test therefore sees the message right after the click and has to wait for the button to
        // come back.
        return refuse ? QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("含有敏感词"), 4008))
                      : QtPromise::QPromise<void>::resolve();
    }
};
} // namespace

// Qt Test calls init() and cleanup() around each test function and each row of its _data function,
// so every row gets a newly started server. A failed check in init() skips the test itself.
class TstBroGroupInvite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cardOpensDialogUnlessOwn_data();
    void cardOpensDialogUnlessOwn();
    void cardKeysComeFromTheSender();
    void invitationState_data();
    void invitationState();
    void invitationOfAnotherUserRefused();
    void refusedLoadKeepsTheView();
    void acceptJoinsGroup();
    void acceptOfExpiredRefused();
    void joinedOpensConversationOrTells();

    void posterListsContributors();
    void posterKeepsRowsOnRefusal();
    void posterShowsEachReply();
    void greetingOneAtATime();

    void welcomeSentOnce();
    void welcomeRefusedMayRetry();
    void welcomeRecordReadsAsABool_data();
    void welcomeRecordReadsAsABool();

    void liveMembersDemo();

private:
    VBrotherInviteWidget* openInvitation(const QString& uuid, const QString& groupId);
    void addInvitation(const QString& uuid, const QString& invitee, bool refused = false, bool agreed = false,
                       qint64 ageMs = 0);

    BroGroupFixture m_fixture;
    // Kept between calls of openInvitation(), so pointers to its buttons stay valid within a test;
    // cleanup() destroys it.
    std::unique_ptr<VBrotherInviteWidget> m_dialog;
    // The time the server sees, in milliseconds since the epoch. It is atomic because the server's
    // clock callback reads it while a test may move it on.
    std::atomic<qint64> m_now { 0 };
};

void TstBroGroupInvite::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBroGroupInvite::init()
{
    QVERIFY(m_fixture.start());
    // The demo invitations are stamped with the real time when the clock is
    // set; the test's clock starts after that, so they are never younger.
    VDevBroInviteCommands::setClock(m_fixture.server(), [this] { return m_now.load(); });
    // The callback above reads m_now at each call, so a test that changes it later moves the
    // server's time without setting the clock again.
    m_now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(m_fixture.loginAs(kInvitee));
}

void TstBroGroupInvite::cleanup()
{
    // The dialog and the other windows go while the server still runs, and the shared instances
    // are reset last, when no dialog is left to use them.
    m_dialog.reset();
    closeShownWindows();
    m_fixture.stop();
    VInstanceOwner::resetAll();
}

void TstBroGroupInvite::addInvitation(const QString& uuid, const QString& invitee, bool refused, bool agreed,
                                      qint64 ageMs)
{
    VDevBroInviteCommands::Invitation invitation;
    invitation.uuid = uuid;
    invitation.groupId = BroGroupFixture::kGroup;
    invitation.inviter = QStringLiteral("10003");
    invitation.invitee = invitee;
    // Counted back from the test's clock, not the real one, so the age is exact: 25 hours gives
    // m_now - 90000000, whatever the machine's time.
    invitation.createdMs = m_now - ageMs;
    invitation.refused = refused;
    invitation.agreed = agreed;
    VDevBroInviteCommands::addInvitation(m_fixture.server(), invitation);
}

// The dialog once the reply of the invitation has been shown.
VBrotherInviteWidget* TstBroGroupInvite::openInvitation(const QString& uuid, const QString& groupId)
{
    if (!m_dialog)
        m_dialog = std::make_unique<VBrotherInviteWidget>();
    // Taken before the request, so the wait below can tell this request from earlier ones of the
    // same test.
    const int asked = m_fixture.requestCount(kGetInvitation);
    // Hidden first, because a dialog still open from an earlier load would meet the visibility
    // condition before the new reply has come.
    m_dialog->hide();
    m_dialog->requestInvitation(cardMap(uuid, groupId));
    // Both conditions are needed: the request has reached the server and its reply has shown the
    // dialog. On a timeout the caller gets null and has to check for it.
    if (!QTest::qWaitFor([&] { return m_fixture.requestCount(kGetInvitation) > asked && m_dialog->isVisible(); },
                         BroGroupFixture::kWaitMs))
        return nullptr;
    return m_dialog.get();
}

void TstBroGroupInvite::cardOpensDialogUnlessOwn_data()
{
    QTest::addColumn<QString>("self");
    QTest::addColumn<bool>("opens");
    QTest::newRow("someone else's") << R"("false")" << true;
    QTest::newRow("own") << R"("true")" << false;
    // Only the string "true" marks the card as the user's own. A bare JSON true does not, so this
    // card opens the dialog like someone else's.
    QTest::newRow("own as a JSON bool") << "true" << true;
}

void TstBroGroupInvite::cardOpensDialogUnlessOwn()
{
    QFETCH(QString, self);
    QFETCH(bool, opens);
    // The cell is put in unquoted, so it must bring its own quotes: "true" in quotes gives a JSON
    // string, plain true a JSON bool.
    vBroInviteMessage card(QStringLiteral(R"({"uuId":"inv-B4001-10006","groupId":"B4001","groupName":"演示兄弟团",)"
                                          R"("inviterUserId":"10003","self":%1})")
                               .arg(self));
    QCOMPARE(child<QLabel>(&card, "label_brogroup")->text(), QStringLiteral("演示兄弟团"));
    QSignalSpy opened(&card, &vBroInviteMessage::sigInviteDlg);
    // A press alone is enough; no release follows. Signal and toast are compared right after it,
    // so the card has to react within the press.
    QTest::mousePress(&card, Qt::LeftButton, Qt::NoModifier, QPoint(70, 100));
    QCOMPARE(opened.size(), opens ? 1 : 0);
    QCOMPARE(toastText(), opens ? QString() : QStringLiteral("无法查看自己发出的邀请哦"));
    if (!opens)
        return;
    // The card's "uuId" and "groupId" come out as "uuid" and "broGroupId", the names the dialog's
    // request uses.
    const auto map = opened.at(0).at(0).value<QMap<QString, QString>>();
    QCOMPARE(map.value(QStringLiteral("uuid")), QStringLiteral("inv-B4001-10006"));
    QCOMPARE(map.value(QStringLiteral("broGroupId")), BroGroupFixture::kGroup);
    QCOMPARE(map.value(QStringLiteral("inviterUserId")), QStringLiteral("10003"));
    UiDemo::save(&card, QStringLiteral("fans-invitecard"), 2);
}

// The chat page's card text: the sender and "self" from the IM layer, never
// from the text another client wrote.
void TstBroGroupInvite::cardKeysComeFromTheSender()
{
    // The text claims inviter 10002 and "self" true, while the arguments say 10003 and false. The
    // arguments must win, and only "uuId" is taken from the text.
    const QString forged = QStringLiteral(R"({"uuId":"u","groupId":"B4001","inviterUserId":"10002","self":"true"})");
    vBroInviteMessage card(vBroInviteMessage::cardJson(forged, QStringLiteral("10003"), false));
    QCOMPARE(card.info().value(QStringLiteral("inviterUserId")), QStringLiteral("10003"));
    QCOMPARE(card.info().value(QStringLiteral("self")), QStringLiteral("false"));
    QCOMPARE(card.info().value(QStringLiteral("uuid")), QStringLiteral("u"));
    // Text that is no JSON at all still gives a card whose "self" follows the argument.
    vBroInviteMessage own(vBroInviteMessage::cardJson(QStringLiteral("not json"), QStringLiteral("10006"), true));
    QCOMPARE(own.info().value(QStringLiteral("self")), QStringLiteral("true"));
}

void TstBroGroupInvite::invitationState_data()
{
    QTest::addColumn<QString>("invitee");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("enabled");
    // A qint64, so that the ageMs cells have the type of their column; Qt Test asserts on a cell
    // of another type.
    const qint64 hour = 3600 * 1000;
    // Pending is state -1, and at 23 hours the invitation is still valid.
    QTest::newRow("pending") << kInvitee << false << false << 23 * hour << -1 << "同意加入" << false << true;
    // The agreed flag alone doesn't mean joined. 10006 agreed but isn't in the group, which gives
    // state 0 and a dead button; 10001 in the next row is a member, which gives state 1 and a
    // button that still takes clicks.
    QTest::newRow("agreed, left since") << kInvitee << false << true << hour << 0 << "已同意" << true << false;
    QTest::newRow("joined") << QStringLiteral("10001") << false << true << hour << 1 << "已加入" << true << true;
    QTest::newRow("refused") << kInvitee << true << false << hour << 2 << "审核不通过" << true << false;
    // At 25 hours the button looks just as it does when pending and stays enabled; only the state,
    // 3 instead of -1, tells them apart. Its click is covered by acceptOfExpiredRefused.
    QTest::newRow("expired") << kInvitee << false << false << 25 * hour << 3 << "同意加入" << false << true;
}

void TstBroGroupInvite::invitationState()
{
    QFETCH(QString, invitee);
    QFETCH(bool, refused);
    QFETCH(bool, agreed);
    QFETCH(qint64, ageMs);
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(bool, flat);
    QFETCH(bool, enabled);
    // Replaces the login made in init(), because the server refuses an invitation to anyone but
    // its invitee.
    QVERIFY(m_fixture.loginAs(invitee));
    addInvitation(QStringLiteral("case"), invitee, refused, agreed, ageMs);
    VBrotherInviteWidget* dialog = openInvitation(QStringLiteral("case"), BroGroupFixture::kGroup);
    QVERIFY(dialog);
    QCOMPARE(dialog->inviteState(), state);
    auto* accept = child<QPushButton>(dialog, "pushButton_accept");
    QCOMPARE(accept->text(), text);
    QCOMPARE(accept->isFlat(), flat);
    QCOMPARE(accept->isEnabled(), enabled);
    QCOMPARE(child<QLabel>(dialog, "label_brogroup")->text(), QStringLiteral("演示兄弟团"));
    QVERIFY(!child<QLabel>(dialog, "label_inviter")->text().isEmpty());
    if (state == -1)
        UiDemo::save(dialog, QStringLiteral("fans-invitedialog"));
}

void TstBroGroupInvite::invitationOfAnotherUserRefused()
{
    // Made here and not by openInvitation(), which would wait for a dialog that must not appear.
    m_dialog = std::make_unique<VBrotherInviteWidget>();
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOutsider));
    m_dialog->requestInvitation(cardMap(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup));
    // The toast is the sign that the refusal has arrived. Checked any earlier, the hidden dialog
    // and the missing state below would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(shownToastText(), QStringLiteral("这不是发给你的邀请函"), BroGroupFixture::kWaitMs);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->hasState());
}

// Loading another invitation disables nothing; a refused one changes
// neither the names, the state nor the button of the one shown.
void TstBroGroupInvite::refusedLoadKeepsTheView()
{
    VBrotherInviteWidget* dialog = openInvitation(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup);
    QVERIFY(dialog);
    auto* accept = child<QPushButton>(dialog, "pushButton_accept");
    const QString group = child<QLabel>(dialog, "label_brogroup")->text();
    QVERIFY(accept->isEnabled());
    // No invitation has this id, so the server refuses the load. The check that follows runs
    // before the answer can be handled, while the request is still open.
    dialog->requestInvitation(cardMap(QStringLiteral("gone"), BroGroupFixture::kGroup));
    QVERIFY(accept->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(shownToastText(), QStringLiteral("邀请函不存在"), BroGroupFixture::kWaitMs);
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLabel>(dialog, "label_brogroup")->text(), group);
    // Still the state of the first invitation, pending, so the button keeps its text and its
    // action.
    QCOMPARE(dialog->inviteState(), -1);
    QCOMPARE(accept->text(), QStringLiteral("同意加入"));
    QVERIFY(accept->isEnabled());
}

void TstBroGroupInvite::acceptJoinsGroup()
{
    VBrotherInviteWidget* dialog = openInvitation(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup);
    QVERIFY(dialog);
    auto* accept = child<QPushButton>(dialog, "pushButton_accept");
    accept->click();
    // Disabled within the click itself, which keeps a second click from sending another acceptance
    // while the first is open.
    QVERIFY(!accept->isEnabled());
    // The text after accepting differs from the one after a reload, where the server reports the
    // user as joined, as checked at the end of this test.
    QTRY_COMPARE_WITH_TIMEOUT(accept->text(), QStringLiteral("已经同意"), BroGroupFixture::kWaitMs);
    QVERIFY(accept->isFlat());
    QVERIFY(!accept->isEnabled());
    // The server keeps membership in two places, the brothers-group data and the IM group's member
    // list, and an acceptance has to reach both.
    QCOMPARE(VDevBroGroupCommands::groupOfUser(m_fixture.server(), kInvitee), BroGroupFixture::kGroup);
    QVERIFY(m_fixture.server().im().groupMembers(BroGroupFixture::kGroup).contains(kInvitee));
    // The position invited for the user is the one taken.
    QCOMPARE(VDevBroGroupCommands::positionStatus(m_fixture.server(), BroGroupFixture::kGroup, 5), 1);
    // Loaded again it reads as joined.
    QVERIFY(openInvitation(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup));
    // The pointer is still good, since openInvitation() reuses the dialog it made for the first
    // load.
    QCOMPARE(accept->text(), QStringLiteral("已加入"));
}

void TstBroGroupInvite::acceptOfExpiredRefused()
{
    VBrotherInviteWidget* dialog = openInvitation(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup);
    QVERIFY(dialog);
    // One millisecond past the limit. The dialog was loaded while the invitation was valid and
    // still shows it as pending, so the click does go to the server, which is the one to refuse
    // it.
    m_now += VDevBroInviteCommands::kValidMs + 1;
    auto* accept = child<QPushButton>(dialog, "pushButton_accept");
    accept->click();
    QTRY_COMPARE_WITH_TIMEOUT(shownToastText(), QStringLiteral("邀请函已失效"), BroGroupFixture::kWaitMs);
    // After a refusal the button comes back with its old text, and the user is in no group.
    QTRY_VERIFY_WITH_TIMEOUT(accept->isEnabled(), BroGroupFixture::kWaitMs);
    QCOMPARE(accept->text(), QStringLiteral("同意加入"));
    QVERIFY(VDevBroGroupCommands::groupOfUser(m_fixture.server(), kInvitee).isEmpty());
    // Shown again, the server's verdict: its click only tells.
    QVERIFY(openInvitation(QStringLiteral("inv-B4001-10006"), BroGroupFixture::kGroup));
    QCOMPARE(dialog->inviteState(), 3);
    // Counted before the click, to show that in state 3 the dialog answers by itself and sends no
    // acceptance.
    const int agreed = m_fixture.requestCount(kAgree);
    accept->click();
    QCOMPARE(toastText(), QStringLiteral("已超过24小时邀请函失效啦，找好友再次发出邀请吧"));
    QCOMPARE(m_fixture.requestCount(kAgree), agreed);
}

void TstBroGroupInvite::joinedOpensConversationOrTells()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    // Agreed by a user who is in the group, so the dialog loads it as joined and its button opens
    // the conversation instead of accepting.
    addInvitation(QStringLiteral("old"), BroGroupFixture::kMember, false, true);
    VBrotherInviteWidget* dialog = openInvitation(QStringLiteral("old"), BroGroupFixture::kGroup);
    QVERIFY(dialog);
    auto* accept = child<QPushButton>(dialog, "pushButton_accept");
    accept->click();
    // The server reports the user as joined, yet the click goes by the groups VGroupMgr holds.
    // Until updateBroGroup() adds this one, it tells the user so and leaves the dialog open.
    QCOMPARE(toastText(), QStringLiteral("你已不在该兄弟团"));
    QVERIFY(dialog->isVisible());
    QVERIFY(m_fixture.chats.isEmpty());
    BroGroupInfo group;
    group.roomId = BroGroupFixture::kGroup;
    VGroupMgr::getInstance()->updateBroGroup(group);
    accept->click();
    // Of the two clicks only the second opened a conversation, and it closed the dialog as well.
    QCOMPARE(m_fixture.chats, (QList<QPair<QString, int>> { { BroGroupFixture::kGroup, 2 } }));
    QVERIFY(!dialog->isVisible());
}

void TstBroGroupInvite::posterListsContributors()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    VBrotherUpWidget poster;
    // The old level comes first, then the new one: for 3 and 4 the request carries level 3 while
    // the picture is brogroup_up4.png.
    poster.requestContributingList(BroGroupFixture::kGroup, 3, 4);
    // The poster painted is the new level's picture.
    const QPoint inShield(160, 60);
    // Compared before the list's reply is waited for, so the picture can't depend on it. The same
    // point is read in both images, which holds only while the poster paints the picture unscaled
    // from its top left corner.
    QCOMPARE(poster.grab().toImage().pixelColor(inShield),
             QImage(QStringLiteral(":/BroGroup/BroGroup/brogroup_up4.png")).pixelColor(inShield));
    QTRY_COMPARE_WITH_TIMEOUT(poster.findChildren<VBroMemerItem*>().size(), 3, BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.server().requests(kContributors).last().message->intValue(QStringLiteral("level")), 3);
    QCOMPARE(rowTexts(poster, "label_index"), (QStringList { "1", "2", "3" }));
    const QStringList exps = rowTexts(poster, "label_exp");
    QVERIFY(exps.at(0).contains(QStringLiteral("1200000")));
    QVERIFY(exps.at(2).contains(QStringLiteral("20000")));
    // No placeholder may be left in the text, which shows that the number was really filled in.
    QVERIFY(!exps.at(2).contains(QStringLiteral("%1")));
    QStringList titles;
    for (VBroMemerItem* row : poster.findChildren<VBroMemerItem*>())
        titles.append(child<QLabel>(row, "label_title")->styleSheet());
    QVERIFY(titles.at(0).contains(QStringLiteral(":/BroGroup/BroGroup/brogrouper.png")));
    QVERIFY(titles.at(1).contains(QStringLiteral(":/BroGroup/BroGroup/sorvick.png")));
    QVERIFY(titles.at(2).contains(QStringLiteral(":/BroGroup/BroGroup/brogroup_user.png")));
    auto* layout = child<QWidget>(&poster, "scrollAreaWidgetContentsMemer")->layout();
    // Three rows and one spacer make four items. The spacer has to stay last, at index 3, to keep
    // the rows at the top.
    QCOMPARE(layout->count(), 4);
    QVERIFY(layout->itemAt(3)->spacerItem());
    VBroMemerItem* first = poster.findChildren<VBroMemerItem*>().first();
    // The avatar arrives after the row has been built, so it needs a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(first, "label_logo")->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    UiDemo::save(&poster, QStringLiteral("fans-levelup"));
}

// A refused list keeps the rows of the last reply; the poster shows the new
// level at once.
void TstBroGroupInvite::posterKeepsRowsOnRefusal()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    VBrotherUpWidget poster;
    poster.requestContributingList(BroGroupFixture::kGroup, 3, 4);
    QTRY_COMPARE_WITH_TIMEOUT(poster.findChildren<VBroMemerItem*>().size(), 3, BroGroupFixture::kWaitMs);
    // The member isn't given the list of another group, so this request is refused, while the
    // picture already changes to that of level 2.
    poster.requestContributingList(BroGroupFixture::kOtherGroup, 1, 2);
    const QPoint inShield(160, 60);
    QCOMPARE(poster.grab().toImage().pixelColor(inShield),
             QImage(QStringLiteral(":/BroGroup/BroGroup/brogroup_up2.png")).pixelColor(inShield));
    // The greeting goes to the group stored last; its answer comes after the
    // refused list's.
    auto* bless = child<QPushButton>(&poster, "pushButton_bless");
    bless->click();
    QVERIFY(!bless->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(bless->isEnabled(), BroGroupFixture::kWaitMs);
    // Both list requests reached the server, so the three rows below are those of the first reply,
    // kept through the refusal of the second.
    QCOMPARE(m_fixture.requestCount(kContributors), 2);
    QCOMPARE(m_fixture.requestCount(kGreeting), 1);
    QCOMPARE(m_fixture.server().requests(kGreeting).last().message->stringValue(QStringLiteral("broGroupId")),
             BroGroupFixture::kOtherGroup);
    QCOMPARE(poster.findChildren<VBroMemerItem*>().size(), 3);
}

// Every list reply fills the poster, in the order the replies come: the
// first list, answered last, is the one left.
void TstBroGroupInvite::posterShowsEachReply()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    VBrotherUpWidget poster;
    // Raised to 16000 ms, four times the delay of the slow list, so that the held-back reply isn't
    // given up as timed out.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QString::number(4 * kSlowListMs));
    VDevServer& server = m_fixture.server();
    server.setReplyDelay(kContributors, kSlowListMs);
    // Drops the delay as soon as the other group's request arrives, so that the second list
    // overtakes the first. The poster as context object ends the connection when it is destroyed.
    connect(&server, &VDevServer::sigRequest, &poster, [&server](const VDevRequest& request) {
        if (request.command == kContributors && request.message
            && request.message->stringValue(QStringLiteral("broGroupId")) == BroGroupFixture::kOtherGroup)
            server.setReplyDelay(kContributors, 0);
    });
    poster.requestContributingList(BroGroupFixture::kGroup, 3, 4);
    // Sent under the member's session before the other leader's.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(kContributors), 1, BroGroupFixture::kWaitMs);
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kOtherLeader));
    poster.requestContributingList(BroGroupFixture::kOtherGroup, 1, 2);
    // The single row of the other group has to show first. Only then do the three rows of the
    // delayed reply replace it, which proves the order of the replies.
    QTRY_COMPARE_WITH_TIMEOUT(poster.findChildren<VBroMemerItem*>().size(), 1, BroGroupFixture::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(poster.findChildren<VBroMemerItem*>().size(), 3, BroGroupFixture::kWaitMs);
    QCOMPARE(rowTexts(poster, "label_index"), (QStringList { "1", "2", "3" }));
    QVERIFY(rowTexts(poster, "label_exp").at(0).contains(QStringLiteral("1200000")));
    // The stored group follows the last request and not the last reply: the rows are those of
    // kGroup, but a greeting would go to kOtherGroup.
    QCOMPARE(poster.broGroupId(), BroGroupFixture::kOtherGroup);
}

void TstBroGroupInvite::greetingOneAtATime()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    VBrotherUpWidget poster;
    poster.requestContributingList(BroGroupFixture::kGroup, 3, 4);
    // Holds the answer back long enough for the second click to fall while the first greeting is
    // still open.
    m_fixture.server().setReplyDelay(kGreeting, 300);
    auto* bless = child<QPushButton>(&poster, "pushButton_bless");
    bless->click();
    QVERIFY(!bless->isEnabled());
    // A disabled button ignores the click, so the server counts one request and one greeting.
    QTest::mouseClick(bless, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(bless->isEnabled(), BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.requestCount(kGreeting), 1);
    QCOMPARE(VDevBroInviteCommands::greetings(m_fixture.server(), BroGroupFixture::kGroup), 1);
}

void TstBroGroupInvite::welcomeSentOnce()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    WelcomeSenders senders;
    // A reference and not a copy, so the later size checks see the messages added by later clicks.
    const QList<QSharedPointer<VImMsg>>& sent = senders.broSent;
    auto notice = QSharedPointer<VImMsg>::create();
    notice->setConvId(BroGroupFixture::kGroup);
    notice->setConvType(2);
    // This id is the key under which the welcome is recorded, as the settings check below shows.
    notice->setUniqueId(424242);
    VWelcomeWidget row(notice, QStringLiteral(R"({"nickName":"团长","inviteNickName":"新兄弟"})"));
    UiDemo::save(&row, QStringLiteral("fans-welcome"), 2);
    auto* button = child<QPushButton>(&row, "pushButton");
    button->click();
    QCOMPARE(sent.size(), 1);
    // The message goes out within the click, but the record is written only once the sender has
    // answered. The enabled button marks that point, so the settings are read after it.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), BroGroupFixture::kWaitMs);
    QCOMPARE(sent.at(0)->getConvId(), BroGroupFixture::kGroup);
    QCOMPARE(sent.at(0)->getConvType(), 2);
    QCOMPARE(sent.at(0)->getSenderId(), BroGroupFixture::kMember);
    // The welcome addresses the person in "inviteNickName", the new member, and not the one in
    // "nickName".
    QVERIFY(sent.at(0)->getPureText().startsWith(QStringLiteral("@新兄弟 ")));
    QCOMPARE(
        IniSettings(QStringLiteral("CvsettingTemp.ini")).getText(QStringLiteral("10001VEZ"), QStringLiteral("424242")),
        QStringLiteral("true"));
    button->click();
    QCOMPARE(toastText(), QStringLiteral("已经欢迎过了哦"));
    QCOMPARE(sent.size(), 1);
    // Another user of the machine welcomes the same notice once too.
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kLeader));
    button->click();
    QCOMPARE(sent.size(), 2);
}

void TstBroGroupInvite::welcomeRefusedMayRetry()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    WelcomeSenders senders;
    senders.refuse = true;
    auto notice = QSharedPointer<VImMsg>::create();
    // The conversation type is 2 here as well, yet this notice has to leave through the union
    // sender, so the type can't be what picks between the two.
    notice->setConvId(QStringLiteral("G3001"));
    notice->setConvType(2);
    notice->setUniqueId(7);
    // The names come with the notice itself here, so the row gets no JSON text.
    notice->addCustomItem(QStringLiteral("6#x#a,欢迎新成员,c,新人,e,f"), QString(), QString());
    VWelcomeWidget row(notice, QString());
    auto* button = child<QPushButton>(&row, "pushButton");
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), BroGroupFixture::kWaitMs);
    // A refused welcome must leave no record; with one, the next click would only say that the
    // welcome was already given.
    QVERIFY(IniSettings(QStringLiteral("CvsettingTemp.ini"))
                .getText(QStringLiteral("10001VEZ"), QStringLiteral("7"))
                .isEmpty());
    button->click();
    // The second click sends again at once, and neither message went to the brothers-group sender.
    QCOMPARE(senders.unionSent.size(), 2);
    QVERIFY(senders.broSent.isEmpty());
}

void TstBroGroupInvite::welcomeRecordReadsAsABool_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("welcomed");
    // Case doesn't matter and "1" counts as true, while "false" and "0" are read as not welcomed
    // although a record exists.
    QTest::newRow("true") << "true" << true;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("false") << "false" << false;
    QTest::newRow("0") << "0" << false;
}

// The record of a notice counts when its text reads as a true bool.
void TstBroGroupInvite::welcomeRecordReadsAsABool()
{
    QFETCH(QString, stored);
    QFETCH(bool, welcomed);
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    // Stored before the row is used, under the key that the notice below gets as its unique id, so
    // that the click finds it.
    IniSettings(QStringLiteral("CvsettingTemp.ini")).setValue(QStringLiteral("10001VEZ"), QStringLiteral("31"), stored);
    WelcomeSenders senders;
    auto notice = QSharedPointer<VImMsg>::create();
    notice->setConvId(BroGroupFixture::kGroup);
    notice->setConvType(2);
    notice->setUniqueId(31);
    VWelcomeWidget row(notice, QStringLiteral(R"({"nickName":"新兄弟"})"));
    child<QPushButton>(&row, "pushButton")->click();
    // A record read as true gives no message and a toast; any other gives one message and no
    // toast.
    QCOMPARE(senders.broSent.size(), welcomed ? 0 : 1);
    QCOMPARE(toastText(), welcomed ? QStringLiteral("已经欢迎过了哦") : QString());
}

// The live-members bar and column with the demo avatars, and blessing cards.
void TstBroGroupInvite::liveMembersDemo()
{
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    auto* layout = new QVBoxLayout(&page);
    auto* bar = new vLiveListRoomBtn(&page);
    bar->setInfo(QStringLiteral("3个成员正在直播"), true);
    bar->setChecked(true);
    auto* column = new VLiveMemerWidget(&page);
    QVector<StuLiveRoomInfo> members;
    for (const QString& id : { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10010") }) {
        StuLiveRoomInfo info;
        info.userId = id;
        info.roomId = QStringLiteral("LP") + id;
        info.nickName = QStringLiteral("演示主播") + id;
        // A relative address built from the user id: 10002 gives "avatar/10002". The id also
        // serves as the key of the image.
        info.headUrl = QStringLiteral("avatar/") + id;
        info.imageKey = id;
        members.append(info);
    }
    column->setMembers(members);
    layout->addWidget(bar);
    layout->addWidget(column);
    layout->addWidget(new VBrotherBlessItem(
        QStringLiteral(R"({"level":4,"beforeLevel":3,"groupId":"B4001","groupName":"演示兄弟团"})"), &page));
    // This blessing has no "groupId" and a very long name, so the picture shows how the card copes
    // with both.
    layout->addWidget(new VBrotherBlessItem(
        QStringLiteral(R"({"level":7,"beforeLevel":6,"groupName":"这是一个名字特别特别长的兄弟团，大家一起冲冲冲"})"),
        &page));
    page.setAttribute(Qt::WA_StyledBackground);
    // The selector names the page object, so the dark background isn't passed on to the widgets
    // inside it.
    page.setStyleSheet(QStringLiteral("QWidget#page{background-color: #1E1E20;}"));
    page.show();
    // Avatars load after the page is shown. The picture is saved only once the first one is there,
    // or it would show an empty column.
    QTRY_VERIFY_WITH_TIMEOUT(!column->items().first()->findChild<VImageLabel*>()->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    QCOMPARE(column->items().size(), 3);
    UiDemo::save(&page, QStringLiteral("fans-livemembers"), 2);
}

CV_TEST_MAIN(TstBroGroupInvite)
#include "tst_brogroupinvite.moc"
