// The friends and messages column as a person meets it: logged in as 10001
// against the in-process local server, the panel in a window of its own.
#include "concernWidget.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "IMFriendListWidget.h"
#include "ImLiveDouble.h"
#include "LoginChainFixture.h"
#include "MessageInfo.h"
#include "QMyButton.h"
#include "vActivityWebResultManager.h"
#include "VDevMessageCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VFollowAnchorInfoModel.h"
#include "vFriendChatManager.h"
#include "VFriendMessageWidget.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "vIMToolBoxChild.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageMgr.h"
#include "VMessageModel.h"
#include "vSecurityCenter.h"
#include "vSignalsMgr.h"
#include "VStartup.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

class TstFriendMessagePanel : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void pagesAndContacts();
    void followsPage();
    void categoryRows();
    void openCategory();
    void pushes();
    void fixedEntries();
    void subscriptionLink_data();
    void subscriptionLink();
    void failuresEndSilently_data();
    void failuresEndSilently();

private:
    // The panel in a top-level window of its own.
    VFriendMessageWidget* makePanel();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

namespace {
constexpr int kWaitMs = 20000;
const QString kUser = QStringLiteral("10001");

bool pointOn(const QLabel* label)
{
    return label->styleSheet().contains(QStringLiteral("100%"));
}

void saveShot(QWidget* widget, const QString& suffix)
{
    const QString shot = qEnvironmentVariable("CV_PANEL_SHOT");
    if (!shot.isEmpty())
        widget->grab().save(shot + suffix + QStringLiteral(".png"));
}

// The panel's lists, follows and newest messages come from the live manager,
// but the show tab's (18) newest is a programme notice of the show id; the
// rooms entered and pages opened are recorded.
class ShowLive : public ImLiveDouble
{
public:
    explicit ShowLive(const QString& showId)
        : m_showId(showId)
    {
    }

    vUserListModel* contactListModel(int groupType) override { return live()->contactListModel(groupType); }
    QStringList blackFriendIds() override { return live()->blackFriendIds(); }
    VFollowAnchorInfoModel* followModel(int listType) override { return live()->followModel(listType); }
    QtPromise::QPromise<void> getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                  int pageSize) override
    {
        return live()->getMyFollowListInfo(userId, lastId, type, pageSize);
    }
    VMessageModel* messageModel(int tabType) override { return live()->messageModel(tabType); }
    void setPendingActivityMessage(const QString& text) override
    {
        VLiveMgr::getInstance()->setPendingActivityMessage(text);
    }
    QtPromise::QPromise<MessageInfo> getLastNewMsg(const QVector<int>& tabTypes, int origin) override
    {
        if (tabTypes != QVector<int> { 18 })
            return live()->getLastNewMsg(tabTypes, origin);
        MessageInfo info;
        info.msgId = QStringLiteral("107");
        info.msgParams = QStringList { QStringLiteral("星光夜"), QStringLiteral("20:00") };
        info.thirdpartyId = m_showId;
        return QtPromise::QPromise<MessageInfo>::resolve(info);
    }

private:
    static VImPort* live() { return VLiveMgr::getInstance(); }

    QString m_showId;
};
} // namespace

void TstFriendMessagePanel::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                             + QStringLiteral("/config/dataTable/Message.json")));
}

void TstFriendMessagePanel::cleanup()
{
    m_window.reset();
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

VFriendMessageWidget* TstFriendMessagePanel::makePanel()
{
    m_window = std::make_unique<QWidget>();
    m_window->setStyleSheet(QStringLiteral("background-color: #2B303B;"));
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 10);
    auto* panel = new VFriendMessageWidget(m_window.get());
    layout->addWidget(panel);
    m_window->resize(262, 700);
    m_window->show();
    return panel;
}

// The three header pages, the double click's friend reload, one selection
// across the contact boxes and the debounced unread points.
void TstFriendMessagePanel::pagesAndContacts()
{
    CvLogCapture log;
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_fri);
    QVERIFY(ui.radioButton_fri->isChecked());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(int(panel->contactBox(i).type()), i + 1);
    QCOMPARE(ui.widget_message->item(2), &panel->contactBox(2));

    ui.radioButton_msg->click();
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_msg);
    QVERIFY(ui.label_msg->styleSheet().contains(QStringLiteral("100%")));
    QVERIFY(ui.label_fri->styleSheet().contains(QStringLiteral("0%")));
    // The follows page always starts on the live list.
    ui.radioButton_unlive->setChecked(true);
    ui.radioButton_concern->click();
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_concern);
    QCOMPARE(ui.stackedWidget_concern->currentWidget(), ui.page_live);
    QVERIFY(ui.radioButton_live->isChecked());

    // A double click on "联系人" reloads both friend lists; on "消息" nothing.
    // The login's own loads finish first, so that only the reload is counted.
    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->friendsLoaded && live->closeFriendsLoaded, kWaitMs);
    log.takeLines();
    QTest::mouseDClick(ui.radioButton_msg, Qt::LeftButton);
    QTest::mouseDClick(ui.radioButton_fri, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("FriendCmd.getCloseFriendPageList -> 1"))
                                 && log.joined().contains(QStringLiteral("FriendCmd.getFriendPageList -> 1"))
                                 && live->friendsLoaded && live->closeFriendsLoaded,
                             kWaitMs);
    // One reload of each list (a reload asks the count, then the pages).
    QCOMPARE(log.joined().count(QStringLiteral("更新亲密好友列表请求")), 1);
    QCOMPARE(log.joined().count(QStringLiteral("更新好友列表请求")), 1);

    // A hub click toggles only the box of its type.
    const bool expanded = panel->contactBox(1).isExpanded();
    emit vSignalsMgr::getInstance()->sigIMToolBoxClicked(E_ChatGroupType(2));
    QCOMPARE(panel->contactBox(1).isExpanded(), !expanded);
    for (int type : { 0, 5 }) {
        emit vSignalsMgr::getInstance()->sigIMToolBoxClicked(E_ChatGroupType(type));
        QCOMPARE(panel->contactBox(1).isExpanded(), !expanded);
    }

    // A burst of updates gives one refresh, 300 ms after the last.
    ui.label_friPoint->setStyleSheet(QStringLiteral("marker"));
    for (int i = 0; i < 10; ++i)
        emit vFriendChatManager::getInstance()->sigUpdate();
    QCOMPARE(ui.label_friPoint->styleSheet(), QStringLiteral("marker"));
    QTRY_VERIFY_WITH_TIMEOUT(ui.label_friPoint->styleSheet() != QStringLiteral("marker"), kWaitMs);
    QCOMPARE(ui.label_friPoint->styleSheet(),
             vFriendChatManager::getInstance()->getTotalUnread() >= 1
                 ? QStringLiteral("background-color: rgba(255, 52, 52, 1);border-radius: 3px;")
                 : QStringLiteral("background-color: rgba(255, 52, 52, 0);border-radius: 3px;"));

    // The add-friend button opens the dialog; a second click keeps its search.
    ui.radioButton_addFri->click();
    QTRY_VERIFY_WITH_TIMEOUT(panel->addFriDialog().isVisible(), kWaitMs);
    saveShot(m_window.get(), QStringLiteral("-contacts"));
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
}

// The reload fills both lists from the server, the first live anchor turns
// the panel to the follows page once, the bottom of a list asks the next page
// after its last id, and the 180th tick reloads.
void TstFriendMessagePanel::followsPage()
{
    CvLogCapture log;
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    VFollowAnchorInfoModel* live = VLiveMgr::getInstance()->getLiveFollowAnchorModel();
    VFollowAnchorInfoModel* unlive = VLiveMgr::getInstance()->getUnLiveFollowAnchorModel();
    QAbstractItemModelTester liveTester(live, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester unliveTester(unlive, QAbstractItemModelTester::FailureReportingMode::QtTest);
    live->clear();
    unlive->clear();

    // An empty list asks nothing at its bottom and leaves paging free.
    QMetaObject::invokeMethod(panel, "sltGetLiveFollowAnchorInfo", Q_ARG(int, 0));
    QVERIFY(!panel->isFollowLoading());

    ui.radioButton_refresh->click();
    QVERIFY(!ui.radioButton_refresh->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ui.radioButton_refresh->isEnabled(), kWaitMs);
    QCOMPARE(live->rowCount(), 10);
    QVERIFY(unlive->rowCount() >= 3);
    QVERIFY(!panel->isFollowLoading());
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_concern);
    QTRY_COMPARE_WITH_TIMEOUT(ui.scrollAreaWidget_liveconcern->rows().size(), 10, kWaitMs);
    saveShot(m_window.get(), QStringLiteral("-follows"));

    // The user goes back to messages; a later live list leaves the page alone.
    ui.radioButton_msg->click();
    emit vSignalsMgr::getInstance()->sigRequestLiveFollowAnchorInfoFinsh(0);
    QCOMPARE(ui.stackedWidget->currentWidget(), ui.page_msg);

    // The bottom of the live list: the page after the last row's id.
    log.takeLines();
    const QString lastId = live->getList().last().id;
    QMetaObject::invokeMethod(panel, "sltGetLiveFollowAnchorInfo",
                              Q_ARG(int, ui.scrollArea_liveconcern->verticalScrollBar()->maximum()));
    QVERIFY(panel->isFollowLoading());
    // One loading flag for both lists: the other list's bottom asks nothing meanwhile.
    QMetaObject::invokeMethod(panel, "sltGetUnLiveFollowAnchorInfo",
                              Q_ARG(int, ui.scrollArea_unliveconcern->verticalScrollBar()->maximum()));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isFollowLoading(), kWaitMs);
    QVERIFY(live->rowCount() > 10);
    QCOMPARE(log.joined().count(QStringLiteral("LiveRoomCmd.getMyFollowListInfo ->")), 1);
    QVERIFY2(log.joined().split(QLatin1Char('\n')).contains(QStringLiteral("正在拉取关注已开播主播列表... 10")),
             qPrintable(log.joined()));
    QCOMPARE(live->getList().at(9).id, lastId);

    // The 179th tick waits, the 180th reloads and counts from 0 again.
    panel->followRefreshTimer().stop();
    QTRY_VERIFY_WITH_TIMEOUT(ui.radioButton_refresh->isEnabled(), kWaitMs);
    while (panel->refreshTicks() < 179)
        QMetaObject::invokeMethod(panel, "sltUpdateFollowAnchorListData");
    QVERIFY(ui.radioButton_refresh->isEnabled());
    QMetaObject::invokeMethod(panel, "sltUpdateFollowAnchorListData");
    QCOMPARE(panel->refreshTicks(), 0);
    QVERIFY(!ui.radioButton_refresh->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ui.radioButton_refresh->isEnabled(), kWaitMs);
    QCOMPARE(live->rowCount(), 10);
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
}

// The latest notice of each category fills its row; nicknames stay text.
void TstFriendMessagePanel::categoryRows()
{
    VDevServer& server = m_fixture->server();
    const QString nasty = QStringLiteral("<a href=\"联系客服\">x</a>");
    VDevMessageCommands::addMessage(server, kUser, 16, QStringLiteral("104"), { QStringLiteral("黄金贵族"), nasty });
    VDevMessageCommands::addMessage(server, kUser, 5, QStringLiteral("1103"), { QStringLiteral("暂停直播") });
    VDevMessageCommands::addMessage(server, kUser, 18, QStringLiteral("107"), { nasty, QStringLiteral("20:00") });
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    ui.radioButton_msg->click();

    QTRY_VERIFY_WITH_TIMEOUT(!ui.sysMsg.content->text().isEmpty(), kWaitMs);
    QCOMPARE(ui.sysMsg.content->textFormat(), Qt::PlainText);
    QVERIFY(ui.sysMsg.content->text().startsWith(QStringLiteral("你的黄金贵族将于<a href")));
    QVERIFY(pointOn(ui.sysMsg.point));
    QVERIFY(pointOn(ui.label_msgPoint));
    QVERIFY(panel->isUnread(VFriendMessageWidget::System));

    // The union row appears once its latest notice has parameters.
    QTRY_VERIFY_WITH_TIMEOUT(ui.unionMsg.row->isVisible(), kWaitMs);
    QVERIFY(ui.unionMsg.content->text().startsWith(QStringLiteral("你的直播间因违规被暂停")));

    // The subscription preview is rich text: the nickname comes escaped, the
    // only link can be the template's link word (none here: the text is too wide).
    QTRY_VERIFY_WITH_TIMEOUT(ui.subscribe.content->text().contains(QStringLiteral("你预约的节目")), kWaitMs);
    const QString rich = ui.subscribe.content->text();
    QVERIFY2(!rich.contains(QStringLiteral("<a href=\"联系客服\">")), qPrintable(rich));
    QVERIFY(rich.contains(QStringLiteral("&lt;a href=")));
    QCOMPARE(rich.count(QStringLiteral("<a ")), rich.count(QStringLiteral("<a href = 查看节目>")));

    QVERIFY(ui.safeEducation.row->isVisible());
    saveShot(m_window.get(), QStringLiteral("-messages"));
}

// A double click loads the first page, opens the window centred on the
// lobby and turns the category's point off; the page point waits for the
// other unread category.
void TstFriendMessagePanel::openCategory()
{
    CvLogCapture log;
    VDevServer& server = m_fixture->server();
    VDevMessageCommands::addMessage(server, kUser, 16, QStringLiteral("103"), { QStringLiteral("黄金贵族") });
    VDevMessageCommands::addMessage(server, kUser, 17, QStringLiteral("105"), { QStringLiteral("100") });
    PCInfo& hall = VGlobalConfig::getInstance()->getPCInfo_Hall();
    hall = PCInfo { 1000, 700, 300, 120 };
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    ui.radioButton_msg->click();
    QTRY_VERIFY_WITH_TIMEOUT(pointOn(ui.sysMsg.point) && pointOn(ui.nobleMsg.point), kWaitMs);

    log.takeLines();
    QTest::mouseDClick(ui.sysMsg.button, Qt::LeftButton, {}, QPoint(100, 20));
    QVERIFY(!ui.sysMsg.button->isEnabled());
    // A second double click while the page loads sends nothing.
    QTest::mouseDClick(ui.sysMsg.button, Qt::LeftButton, {}, QPoint(100, 20));
    VMessageWarnWidget& window = panel->noticeWindow(VFriendMessageWidget::System);
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ui.sysMsg.button->isEnabled(), kWaitMs);
    QVERIFY(!ui.sysMsg.button->isDown());
    QCOMPARE(log.joined().count(QStringLiteral("MessageCmd.getMsgList ->")), 1);
    QCOMPARE(window.tabType(), 16);
    QCOMPARE(window.pos() + window.rect().center(), QRect(300, 120, 1000, 700).center());
    QVERIFY(VLiveMgr::getInstance()->getMessageModelTab16()->rowCount() > 0);
    QVERIFY(!pointOn(ui.sysMsg.point));
    QVERIFY(pointOn(ui.label_msgPoint));

    QTest::mouseDClick(ui.nobleMsg.button, Qt::LeftButton, {}, QPoint(100, 20));
    QTRY_VERIFY_WITH_TIMEOUT(panel->noticeWindow(VFriendMessageWidget::Noble).isVisible(), kWaitMs);
    QVERIFY(!pointOn(ui.nobleMsg.point));
    // The page point stays only while another category is unread.
    bool othersUnread = false;
    for (int c = 0; c < VFriendMessageWidget::CategoryCount; ++c)
        othersUnread |= panel->isUnread(VFriendMessageWidget::Category(c));
    QCOMPARE(pointOn(ui.label_msgPoint), othersUnread);
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
}

// Notice pushes by tab type, the friend-request push, and an unmapped code.
void TstFriendMessagePanel::pushes()
{
    CvLogCapture log;
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    ui.radioButton_msg->click();
    VLiveMgr* live = VLiveMgr::getInstance();

    emit live->sigSysMessageRedPoint(QStringLiteral("102"), { QStringLiteral("<b>阿花</b>") });
    QVERIFY(ui.groupMsg.row->isVisible());
    QCOMPARE(ui.groupMsg.content->text(), QStringLiteral("<b>阿花</b>关注了你"));
    QVERIFY(pointOn(ui.groupMsg.point));
    QVERIFY(panel->isUnread(VFriendMessageWidget::Group));

    emit live->sigSysMessageRedPoint(QStringLiteral("108"), { QStringLiteral("你") });
    QVERIFY(ui.brogroupMsg.row->isVisible());
    QCOMPARE(ui.brogroupMsg.content->text(), QStringLiteral("Cv年度盛典开启，你等你来战"));

    log.takeLines();
    emit live->sigSysMessageRedPoint(QStringLiteral("106"), { QStringLiteral("5000") });
    QVERIFY(ui.nobleMsg.row->isVisible());
    QVERIFY(pointOn(ui.nobleMsg.point));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("NobleCmd.getNobleInfo ->"))
                                 && log.joined().contains(QStringLiteral("MyCmd.getMyBubbleInfo ->")),
                             kWaitMs);

    // Friend requests (tab 2) and unknown codes change no row by this push.
    const QString friText = ui.friMsg.content->text();
    emit live->sigSysMessageRedPoint(QStringLiteral("110"),
                                     { QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("b") });
    emit live->sigSysMessageRedPoint(QStringLiteral("999999"), { QStringLiteral("x") });
    QCOMPARE(ui.friMsg.content->text(), friText);

    emit live->sigToChangeFriMessagePonit(QStringLiteral("<i>小王</i>"));
    QVERIFY(ui.friMsg.row->isVisible());
    QCOMPARE(ui.friMsg.content->text(), QStringLiteral("<i>小王</i>加你为好友"));
    QCOMPARE(ui.friMsg.content->textFormat(), Qt::PlainText);
    QVERIFY(pointOn(ui.friMsg.point));
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
}

// The security centre always opens; the anchor health entry shows only for
// a signed anchor (10001 is none) and opens the page the local server serves.
void TstFriendMessagePanel::fixedEntries()
{
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    ui.radioButton_msg->click();
    QVERIFY(!vUserInfoManager::getInstance()->getLoginFlag());
    QVERIFY(!ui.healtyScore.row->isVisible());
    ui.safeEducation.button->click();
    QVERIFY(panel->securityCenter()->isVisible());

    // The hidden entry's button still names the page the server serves.
    QStringList asked;
    {
        CvLiveDouble live;
        ui.healtyScore.button->click();
        asked = live.calls;
    }
    const QString page = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
        + QStringLiteral("/h5/anchorHealth/index.html");
    QCOMPARE(asked, QStringList { QStringLiteral("openAnchorHealthPage ") + page });
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(page))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(QString::fromUtf8(reply->readAll()).contains(QStringLiteral("主播健康分")));
}

void TstFriendMessagePanel::subscriptionLink_data()
{
    QTest::addColumn<QString>("showId");
    QTest::addColumn<QString>("enteredRoom");
    QTest::addColumn<QString>("openedPage");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("on air") << QStringLiteral("12") << QStringLiteral("880001") << QString() << QString() << QString();
    QTest::newRow("not on air yet") << QStringLiteral("4176") << QString() << QStringLiteral("preview") << QString()
                                    << QString();
    QTest::newRow("over") << QStringLiteral("4177") << QString() << QString() << QStringLiteral("节目已结束")
                          << QString();
    QTest::newRow("refused") << QStringLiteral("4178") << QString() << QString() << QString()
                             << QStringLiteral("根据节目演出id获取开播房间id===>4178 1302 节目暂不可观看");
    QTest::newRow("no data") << QStringLiteral("4179") << QString() << QString() << QString() << QString();
    QTest::newRow("letters") << QStringLiteral("abc") << QString() << QString() << QString()
                             << QStringLiteral("根据节目演出id获取开播房间id===>0 1301");
}

// The link of the subscription row asks the show's room by the notice's
// show id and enters it, opens the preview page with its text, or tells why not.
void TstFriendMessagePanel::subscriptionLink()
{
    QFETCH(QString, showId);
    QFETCH(QString, enteredRoom);
    QFETCH(QString, openedPage);
    QFETCH(QString, toast);
    QFETCH(QString, logLine);
    CvLogCapture log;
    ShowLive live(showId);
    const auto rooms = [&live] {
        QStringList ids;
        for (const stEnterRoom& entry : live.entered) {
            // The panel's entry leaves without asking and checks the own live first.
            if (!entry.bConfirmLeave && entry.bCheckSelfLive)
                ids << entry.roomId;
        }
        return ids;
    };
    const auto pages = [&live] {
        QStringList urls;
        for (const auto& page : live.browsed) {
            if (std::get<1>(page) && !std::get<2>(page)) // half, no toast
                urls << std::get<0>(page);
        }
        return urls;
    };
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigAudiencePanelShowToast);
    VFriendMessageWidget* panel = makePanel();
    QTRY_COMPARE_WITH_TIMEOUT(panel->subscriptionShowId(), showId, kWaitMs);
    QLabel* label = panel->form().subscribe.content;
    QVERIFY(label->text().contains(QStringLiteral("<a href = 查看节目>")));

    log.takeLines();
    emit label->linkActivated(QStringLiteral("查看节目"));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId ->")),
                             kWaitMs);
    // Continuations run in order: one queued after the reply's has seen it handled.
    bool settled = false;
    QtPromise::resolve().then([&settled] { settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rooms(), enteredRoom.isEmpty() ? QStringList() : QStringList { enteredRoom }, kWaitMs);
    if (!openedPage.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(pages().size(), 1, kWaitMs);
        QCOMPARE(pages().first(), vH5WebConfigMgr::getInstance()->getURLByDefine(41));
        QCOMPARE(vActivityWebResultManager::getInstance()->pendingMessage(),
                 QStringLiteral("节目还未开播，先看看节目预告吧"));
    }
    if (!toast.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(toasts.size() ? toasts.first().first().toString() : QString(), toast, kWaitMs);
    if (!logLine.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(logLine), kWaitMs);
    QCOMPARE(live.entered.size(), enteredRoom.isEmpty() ? 0 : 1);
    QCOMPARE(live.browsed.size(), openedPage.isEmpty() ? 0 : 1);
    QCOMPARE(pages().size(), openedPage.isEmpty() ? 0 : 1);
    QCOMPARE(toasts.size(), toast.isEmpty() ? 0 : 1);
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
}

void TstFriendMessagePanel::failuresEndSilently_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("action");
    QTest::newRow("latest notices refused") << QStringLiteral("MessageCmd.getLastNewMsg") << QStringLiteral("build");
    QTest::newRow("notice page refused") << QStringLiteral("MessageCmd.getMsgList") << QStringLiteral("open");
    QTest::newRow("noble push, noble data refused")
        << QStringLiteral("NobleCmd.getNobleInfo") << QStringLiteral("noble push");
}

// A refused request of the panel leaves its row as it was and writes no
// line of the panel's own (the live manager and the user data write theirs).
void TstFriendMessagePanel::failuresEndSilently()
{
    QFETCH(QString, command);
    QFETCH(QString, action);
    VDevServer& server = m_fixture->server();
    server.setHandler(command, [](const VDevRequest&) { return refusalOf(1302, QStringLiteral("暂时无法获取")); });
    server.clearRequests();
    CvLogCapture log;
    VFriendMessageWidget* panel = makePanel();
    const VFriMessageForm& ui = panel->form();
    ui.radioButton_msg->click();
    // The same command asked again answers after the panel's: that one has been handled.
    const auto askAgain = [&] {
        bool settled = false;
        VLiveMgr* live = VLiveMgr::getInstance();
        QtPromise::QPromise<void> again = command == QLatin1String("MessageCmd.getLastNewMsg")
            ? live->getLastNewMsg({ 16 }, 0).then([] {})
            : command == QLatin1String("MessageCmd.getMsgList")
            ? live->getMsgList(QString(), 10, 17, 0)
            : vUserInfoManager::getInstance()->requestNobleInfo(kUser);
        again.then([&settled] { settled = true; }, [&settled] { settled = true; });
        return QTest::qWaitFor([&settled] { return settled; }, kWaitMs);
    };
    if (action == QLatin1String("build")) {
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(command).size(), 8, kWaitMs);
        QVERIFY(askAgain());
        QCOMPARE(ui.friMsg.content->text(), QString());
        QCOMPARE(ui.sysMsg.content->text(), QString());
    } else if (action == QLatin1String("open")) {
        QTest::mouseDClick(ui.sysMsg.button, Qt::LeftButton, {}, QPoint(100, 20));
        QTRY_VERIFY_WITH_TIMEOUT(ui.sysMsg.button->isEnabled(), kWaitMs);
        QVERIFY(askAgain());
        QVERIFY(!panel->noticeWindow(VFriendMessageWidget::System).isVisible());
    } else {
        emit VLiveMgr::getInstance()->sigSysMessageRedPoint(QStringLiteral("106"), { QStringLiteral("5000") });
        QTRY_COMPARE_WITH_TIMEOUT(server.requests(command).size(), 1, kWaitMs);
        QVERIFY(askAgain());
        QVERIFY(pointOn(ui.nobleMsg.point));
    }
    QCoreApplication::processEvents();
    QVERIFY2(!log.joined().contains(QStringLiteral("unhandled rejection")), qPrintable(log.joined().right(4000)));
}

CV_WEBENGINE_TEST_MAIN(TstFriendMessagePanel)
#include "tst_friendmessagepanel.moc"
