// The conversation rows and the chat page header against the local server:
// names, unread badges, previews, what a row ignores, the close button, the
// group pictures' downloads, and the header of a partner (its pretty-number
// icon too) and of a group.
#include "../fans/BroGroupFixture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GroupInfo.h"
#include "vChatItemWidget.h"
#include "vFriendChatWidget.h"
#include "vGroupAvatarFiles.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "vLiveListRoomBtn.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Qt Test runs the private slots. init and cleanup surround each test and each data row, so every
// case gets a freshly started fixture, a new login and its own user cache contents. A slot ending
// in _data only feeds rows to the slot it is named after.
class TstChatItems : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void friendRow();
    void rowIgnores_data();
    void rowIgnores();
    void firstFillElided_data();
    void firstFillElided();
    void closeButton();
    void groupPictureDownloads();
    void userHeader_data();
    void userHeader();
    void headerOnlyWhenShown();
    void prettyIconNotArrived();
    void groupHeader();

private:
    // True when the user is in the cache after the request has ended. Tests call it before
    // cachedUser, whose result they use without a null check.
    bool loadUser(const QString& userId);

    // Built in init and released in cleanup, so it lives for one test or data row.
    std::unique_ptr<BroGroupFixture> m_fixture;
};

namespace {
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kMe = QStringLiteral("10001");
const QString kFriend = QStringLiteral("10002");

// Puts a text into a one-to-one conversation as if the partner had written it: the sender is the
// conversation's own id, not kMe.
void addText(const QString& convId, const QString& text)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(convId);
    msg->setConvType(1);
    msg->setSenderId(convId);
    msg->addTextItem(text);
    VImMgr::getInstance().sendFakeMsg(msg);
}

// Hands out the manager's shared object, not a copy to work on: a remark set through it is what
// rows and pages then display.
QSharedPointer<vUserInfo> cachedUser(const QString& userId)
{
    return vUserInfoManager::getInstance()->getUserInfo(userId);
}
} // namespace

// A QVERIFY that fails here makes Qt Test skip the test body, so the tests can rely on the login
// and the config table.
void TstChatItems::init()
{
    cv::resourcesAnchor();
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginAs(kMe));
    // CV_SOURCE_DIR must name the source root. If it is unset, the path becomes /config/dataTable/
    // at the file system root.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json")));
}

void TstChatItems::cleanup()
{
    // The fixture is stopped and destroyed before the shared instances are reset, so the reset
    // comes after everything the test itself held.
    m_fixture->stop();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

bool TstChatItems::loadUser(const QString& userId)
{
    bool settled = false;
    // Success and failure both end the wait, so a refused request does not use up the whole of
    // kWaitMs.
    vUserInfoManager::getInstance()->requestUserInfo(userId).then([&] { settled = true; }).fail([&] {
        settled = true;
    });
    // The cache decides the result, not the request's outcome: a failed request for a user who is
    // already cached still gives true.
    return QTest::qWaitFor([&] { return settled; }, kWaitMs) && cachedUser(userId);
}

void TstChatItems::friendRow()
{
    QVERIFY(loadUser(kFriend));
    // Added before the row exists, so the preview checked below must come from the row's own first
    // fill and not from a later signal.
    addText(kFriend, QStringLiteral("你好呀"));
    vChatItemWidget row(kFriend, 1);
    QCOMPARE(row.size(), QSize(200, 64));
    QCOMPARE(row.nameLabel()->text(), QStringLiteral("演示主播"));
    QVERIFY(row.contentLabel()->text().contains(QStringLiteral("你好呀")));
    QVERIFY(!row.remainButton()->isEnabled());

    // The test emits the notification itself after changing the model, and the row must then show
    // the count in full: 1234, not a capped form.
    VImMgr::getInstance().getImMsgModelById(kFriend)->setUnReadNum(1234);
    emit VImMgr::getInstance().sigNotifyConvEvent(kFriend);
    QCOMPARE(row.remainButton()->text(), QStringLiteral("1234"));
    QVERIFY(row.remainButton()->isEnabled());

    // A remark wins and is elided to the label's width; the service account has its fixed name.
    cachedUser(kFriend)->setFriendRemark(QStringLiteral("一个非常非常非常非常非常长的备注名字"));
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(kFriend, E_DataUpdate_Data);
    QVERIFY(row.nameLabel()->text().startsWith(QStringLiteral("一个")));
    QVERIFY(row.nameLabel()->text().endsWith(QChar(0x2026)));
    // endsWith proves that the text was cut, and this line that the cut version, ellipsis
    // included, fits in 110 pixels.
    QVERIFY(row.nameLabel()->fontMetrics().horizontalAdvance(row.nameLabel()->text()) <= 110);
    QVERIFY(loadUser(QStringLiteral("10000")));
    // Unlike the friend's remark above, this one must lose against the fixed name.
    cachedUser(QStringLiteral("10000"))->setFriendRemark(QStringLiteral("备注"));
    vChatItemWidget service(QStringLiteral("10000"), 1);
    QCOMPARE(service.nameLabel()->text(), QStringLiteral("24小时在线客服"));
}

// Each row names the user and update type of one signal, and whether a row widget standing for
// kFriend redraws its name on it.
void TstChatItems::rowIgnores_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("updateType");
    QTest::addColumn<bool>("redrawn");
    QTest::newRow("online state") << kFriend << int(E_DataUpdate_Online) << false;
    QTest::newRow("another user") << QStringLiteral("10003") << int(E_DataUpdate_Data) << false;
    QTest::newRow("data") << kFriend << int(E_DataUpdate_Data) << true;
    QTest::newRow("current room") << kFriend << int(E_DataUpdate_Room) << true;
}

void TstChatItems::rowIgnores()
{
    QFETCH(QString, userId);
    QFETCH(int, updateType);
    QFETCH(bool, redrawn);
    QVERIFY(loadUser(kFriend));
    // With 10003 in the cache too, the row has to ignore that user by id, not for lack of data.
    QVERIFY(loadUser(QStringLiteral("10003")));
    vChatItemWidget row(kFriend, 1);
    // Marker text: any redraw replaces it with the real name. The comparison follows the emit
    // without running the event loop, so the row must react at once.
    row.nameLabel()->setText(QStringLiteral("旧"));
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(userId, E_DataUpdateType(updateType));
    QCOMPARE(row.nameLabel()->text(), redrawn ? QStringLiteral("演示主播") : QStringLiteral("旧"));
    // The marker is set again because the redrawing cases have overwritten it. This time a
    // conversation event for another partner must leave it alone.
    row.nameLabel()->setText(QStringLiteral("旧"));
    emit VImMgr::getInstance().sigNotifyConvEvent(QStringLiteral("10003"));
    QCOMPARE(row.nameLabel()->text(), QStringLiteral("旧"));
}

// Both rows use the same long text, as remark and as message; the flag picks which label is
// measured.
void TstChatItems::firstFillElided_data()
{
    QTest::addColumn<bool>("preview");
    QTest::newRow("remark") << false;
    QTest::newRow("preview") << true;
}

// The row fills itself before it is ever shown: even then a long text is
// cut to fit its label in the label's own font, ending in an ellipsis.
void TstChatItems::firstFillElided()
{
    QFETCH(bool, preview);
    const QString longText = QStringLiteral("一个非常非常非常非常非常长的备注名字");
    QVERIFY(loadUser(kFriend));
    cachedUser(kFriend)->setFriendRemark(longText);
    addText(kFriend, longText);
    vChatItemWidget row(kFriend, 1);
    QLabel* label = preview ? row.contentLabel() : row.nameLabel();
    // A widget that was never shown may not have its style's font yet. Polishing applies it, so
    // the metrics below measure with the font the label will really use.
    label->ensurePolished();
    QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
}

void TstChatItems::closeButton()
{
    vChatItemWidget row(kFriend, 1);
    QSignalSpy deleted(&row, &vChatItemWidget::sigDeleteItem);
    // The row is never shown, so isVisible would be false for both buttons. isVisibleTo tells
    // whether each would appear along with the row; the close button and the unread badge take
    // turns.
    QVERIFY(!row.closeButton()->isVisibleTo(&row));
    QVERIFY(row.remainButton()->isVisibleTo(&row));
    row.setCloseVisible(true);
    QVERIFY(row.closeButton()->isVisibleTo(&row));
    QVERIFY(!row.remainButton()->isVisibleTo(&row));
    row.closeButton()->click();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toString(), kFriend);
    // A row without a user id has nothing to delete, so its click must emit nothing.
    vChatItemWidget nobody(QString(), 1);
    QSignalSpy none(&nobody, &vChatItemWidget::sigDeleteItem);
    nobody.closeButton()->click();
    QCOMPARE(none.count(), 0);
}

// A missing member picture stands as the default one and is downloaded at
// every refresh that finds it missing: while one download runs and after
// one failed alike.
void TstChatItems::groupPictureDownloads()
{
    vGroupAvatarFiles* files = vGroupAvatarFiles::getInstance();
    const QString missing = QStringLiteral("http://127.0.0.1:1/res/member.png"); // nothing listens there
    // The same address twice in one call counts as two downloads; nothing merges them.
    const QStringList shown = files->pictureFiles(QStringLiteral("B4001"), { missing, missing });
    QCOMPARE(shown, (QStringList { ":/default.jpg", ":/default.jpg" }));
    QCOMPARE(files->downloadsStarted(), 2);
    // The event loop has not run since the first call, so those two downloads are still pending,
    // and a third starts regardless: 2 becomes 3.
    files->pictureFiles(QStringLiteral("B4001"), { missing });
    QCOMPARE(files->downloadsStarted(), 3);
    // Waiting runs the event loop until the downloads have failed. The next call then starts
    // number 4, which shows that a failure is not remembered.
    QTRY_COMPARE_WITH_TIMEOUT(files->downloadsRunning(), 0, kWaitMs);
    QCOMPARE(files->pictureFiles(QStringLiteral("B4001"), { missing }), QStringList { ":/default.jpg" });
    QCOMPARE(files->downloadsStarted(), 4);
}

// Status 1 is a friend and 0 a stranger, who gets the stranger label and the add button. 10002
// shows its pretty number 8888 in place of its id, while the service account shows its plain id
// and has no gift button.
void TstChatItems::userHeader_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<int>("friendStatus");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<bool>("gift");
    const QString pretty = QStringLiteral("<font color=#FF1E44>ID:8888</font>");
    QTest::newRow("friend") << kFriend << QString() << 1 << QStringLiteral("演示主播") << pretty << false << true;
    QTest::newRow("remark, stranger") << kFriend << QStringLiteral("<b>老友</b>") << 0 << QStringLiteral("<b>老友</b>")
                                      << pretty << true << true;
    QTest::newRow("service account") << QStringLiteral("10000") << QString() << 0 << QStringLiteral("24小时在线客服")
                                     << QStringLiteral("ID:10000") << true << false;
}

void TstChatItems::userHeader()
{
    QFETCH(QString, userId);
    QFETCH(QString, remark);
    QFETCH(int, friendStatus);
    QFETCH(QString, title);
    QFETCH(QString, id);
    QFETCH(bool, stranger);
    QFETCH(bool, gift);
    QVERIFY(loadUser(userId));
    // Remark and status go into the cache before the page is shown, because showing it is what
    // fills the header.
    cachedUser(userId)->setFriendRemark(remark);
    cachedUser(userId)->setFriendStatus(friendStatus);
    vFriendChatWidget page(userId, 1);
    page.show();
    vFriendChatWidgetForm& ui = page.form();
    QCOMPARE(page.windowTitle(), title);
    // A remark is the user's own text: shown, never read as markup.
    QVERIFY(ui.labelName->text().contains(title) || ui.labelName->text().contains(title.toHtmlEscaped()));
    // Outside plain text mode a label may interpret tags, so the raw tag must not be in its text.
    // In plain text mode it may stand there literally.
    if (ui.labelName->textFormat() != Qt::PlainText)
        QVERIFY(!ui.labelName->text().contains(QStringLiteral("<b>")));
    QCOMPARE(ui.labelID->text(), id);
    QCOMPARE(ui.labelStranger->isVisibleTo(&page), stranger);
    QCOMPARE(ui.pushButtonAddFriend->isVisibleTo(&page), stranger);
    QCOMPARE(ui.pushButton_gift->isVisibleTo(&page), gift);
}

void TstChatItems::headerOnlyWhenShown()
{
    QVERIFY(loadUser(kFriend));
    vFriendChatWidget page(kFriend, 1);
    // This is the label's initial text. It must survive both construction and an explicit refresh
    // while the page is hidden; show then fills in the name.
    QCOMPARE(page.form().labelName->text(), QStringLiteral("昵称"));
    page.refreshUserHeader(kFriend, 1);
    QCOMPARE(page.form().labelName->text(), QStringLiteral("昵称"));
    page.show();
    QCOMPARE(page.form().labelName->text(), QStringLiteral("演示主播"));
    // Marker text again: on the visible page, a refresh for another user and one that reports only
    // the online state must both leave it in place.
    page.form().labelName->setText(QStringLiteral("旧"));
    page.refreshUserHeader(QStringLiteral("10003"), 1);
    page.refreshUserHeader(kFriend, E_DataUpdate_Online);
    QCOMPARE(page.form().labelName->text(), QStringLiteral("旧"));
}

// A pretty-number icon whose request ends without its file leaves the icon
// label empty, also where an icon stood before.
void TstChatItems::prettyIconNotArrived()
{
    QVERIFY(loadUser(kFriend));
    // Precondition: the user needs a pretty number for the icon case to mean anything.
    QVERIFY(!cachedUser(kFriend)->getCuteNumber().isEmpty());
    // Nothing listens there: the download fails.
    vUserImageInfoManager::getInstance()->setImageUrl(kFriend, QStringLiteral("http://127.0.0.1:1/res/cute.png"),
                                                      E_LoadImage_CuteIcon);
    vFriendChatWidget page(kFriend, 1);
    QLabel* icon = page.form().labelCuteIco;
    QPixmap earlier(16, 16);
    earlier.fill(Qt::red);
    // With a picture already in the label, finding it empty later proves that it was cleared and
    // not merely never set.
    icon->setPixmap(earlier);
    page.show();
    // The download fails asynchronously, so the check is repeated until the label is empty or the
    // time runs out.
    QTRY_VERIFY_WITH_TIMEOUT(icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
}

void TstChatItems::groupHeader()
{
    GroupInfo group;
    group.roomId = QStringLiteral("G3901");
    // The tags belong to the name and must appear literally, hence the check for the PlainText
    // format below.
    group.roomName = QStringLiteral("<i>测试公会群</i>");
    group.onlines = 7;
    // The group is entered straight into the manager, so the header's name and its 7 online
    // members come from here and not from the server.
    VGroupMgr::getInstance()->updateGroup(group);
    vFriendChatWidget page(group.roomId, 2);
    page.show();
    // Opened on purpose before the refresh: with 0 members live, the refresh has to hide this
    // window again.
    page.getLiveMemberWindow().show();
    page.refreshGroupHeader(group.roomId, 1);
    QCOMPARE(page.form().labelUnionName->text(), group.roomName);
    QCOMPARE(page.form().labelUnionName->textFormat(), Qt::PlainText);
    QCOMPARE(page.form().labelUnionOnlines->text(), QStringLiteral("7人在线"));
    // The label is looked up by object name, which gives null when there is no such child, so it
    // is checked before use.
    auto* liveText = page.getLiveListButton().findChild<QLabel*>(QStringLiteral("label_txt"));
    QVERIFY(liveText);
    QCOMPARE(liveText->text(), QStringLiteral("0个成员正在直播"));
    QVERIFY(!page.getLiveMemberWindow().isVisible());
    page.form().labelUnionName->setText(QStringLiteral("旧"));
    // A refresh for a different group must not touch this page's header.
    page.refreshGroupHeader(QStringLiteral("G3001"), 1);
    QCOMPARE(page.form().labelUnionName->text(), QStringLiteral("旧"));
}

CV_TEST_MAIN(TstChatItems)
#include "tst_chatitems.moc"
