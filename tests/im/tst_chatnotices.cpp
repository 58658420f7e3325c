// The chat page's custom notices (the type table, escaped fields, the
// nobility copy link, the two greetings) and the cards they make: the system
// hello and safety cards, the room share cards and the recreation card.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "ImLiveDouble.h"
#include "stEnterRoom.h"
#include "vBroInviteMessage.h"
#include "VBrotherBlessItem.h"
#include "VBrotherUpWidget.h"
#include "vChatRecreationItem.h"
#include "vChatRoomShare.h"
#include "vChatShareRoom.h"
#include "vChatSystemHello.h"
#include "vChatSystemSafe.h"
#include "vChatTextBrowser.h"
#include "vFriendChatWidget.h"
#include "VGifLabel.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VMessageMgr.h"
#include "VRecreationMgr.h"
#include "VSystemConfigMgr.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {
// Signed-in user for the whole suite: init() stores it as "userId", noticeMsg() uses it as the
// sender of own messages, and the keys in ChatSys.ini and recreation.ini begin with it.
const QString kMe = QStringLiteral("10001");
// The other side of the chat. It is both the conversation id of the messages from noticeMsg() and
// their default sender, so pages must be opened with it to match.
const QString kPartner = QStringLiteral("10002");

// Builds a sent message with one custom element, whose data is the raw notice such as "8#44#小明".
// When own is true the sender argument is ignored and kMe is stored instead.
QSharedPointer<VImMsg> noticeMsg(const QString& data, bool own = false, const QString& sender = kPartner)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(kPartner);
    msg->setConvType(1);
    msg->setOwn(own);
    msg->setSenderId(own ? kMe : sender);
    // Dated half a minute back, so the message is recent but lies before the moment the page shows
    // it.
    msg->setTime(QDateTime::currentSecsSinceEpoch() - 30);
    msg->setStatus(VImMsg::StatusSent);
    // A fixed id shared by all messages made here. cardTypes() expects it back from the recreation
    // card's msgId(), so the two numbers must change together.
    msg->setUniqueId(77);
    msg->addCustomItem(data, QString(), QString());
    return msg;
}

// The visible grey lines of the list, the time label first.
QList<QLabel*> noticeLabels(vFriendChatWidget& page)
{
    // Walks the layout instead of searching the children, which gives the labels in display order
    // and leaves out those nested inside cards. An item without a widget yields null, which
    // qobject_cast passes on.
    QList<QLabel*> labels;
    QVBoxLayout* list = page.form().verticalLayout_4;
    for (int i = 0; i < list->count(); ++i) {
        auto* label = qobject_cast<QLabel*>(list->itemAt(i)->widget());
        // Notice lines and time labels are told from other labels by their grey in the style
        // sheet; a new colour there needs a change here. isHidden() is used because the tests do
        // not show the page, and isVisible() is false for the children of an unshown window.
        if (label && label->styleSheet().contains(QLatin1String("#8E8E8E")) && !label->isHidden())
            labels.append(label);
    }
    return labels;
}

// Finds the widgets of one card type at any depth below the list's contents. The call can destroy
// widgets waiting for deletion, so don't rely on pointers from an earlier call once the page has
// dropped rows.
template <class T> QList<T*> listed(vFriendChatWidget& page)
{
    // Carries out pending deleteLater() calls now. The tests mostly run without an event loop, so
    // rows already released would otherwise still be found and counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page.form().scrollAreaWidgetContents->findChildren<T*>();
}

// Path of a file in the source tree. CV_SOURCE_DIR has to be absolute, because init() changes the
// working folder before it calls this. If it is unset the result starts with "/", and the table
// loads in init() are expected to fail there.
QString sourceFile(const QString& path)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QLatin1Char('/') + path;
}

// An image-sequence animation of frames 0 .. count - 1 in the working folder.
bool writeAnimation(const QString& folder, int count)
{
    // mkpath() creates missing parents too and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        QImage frame(20, 20, QImage::Format_ARGB32);
        // The hue encodes the frame number, so a test can tell from one pixel which frame is
        // shown: frame 21 has hue 210. The colours repeat after 36 frames, so longer animations
        // would be ambiguous.
        frame.fill(QColor::fromHsv(i * 10 % 360, 200, 200));
        // PNG keeps the pixels exact, which the colour comparison in recreationPlaysOnce() depends
        // on.
        if (!frame.save(QStringLiteral("%1/f_%2.png").arg(folder).arg(i)))
            return false;
    }
    return true;
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row starts with its own working
// folder, freshly configured singletons and an empty live double. Page tests feed messages through
// appendMessage() and inspect the widgets that result; card tests build a card alone and send it
// mouse events or emit its signals. What a card would open or enter is read from m_live, in the
// lists browsed and entered.
class TstChatNotices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a function with its "_data" slot by name and runs it once per row, so both
    // must be renamed together.
    void typeTable_data();
    void typeTable();
    void cardTypes_data();
    void cardTypes();
    void nobilityCopyLink();
    void blessingAndInvitationRows();
    void systemHelloOncePerDay();
    void serviceHelloOnce();
    void helloCardOpensRules();
    void safeCardLinks_data();
    void safeCardLinks();
    void roomShareCard_data();
    void roomShareCard();
    void roomShareLogo_data();
    void roomShareLogo();
    void sharedRoomCard_data();
    void sharedRoomCard();
    void sharedRoomPicture_data();
    void sharedRoomPicture();
    void recreationPlaysOnce();
    void recreationWithoutStopFrame();

private:
    // Working folder of the current row; the files that tests open by bare name end up in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The folder to return to, read before init() switches away from it.
    QString m_startDir;
    // Records pages opened and rooms entered instead of letting them happen. It is created last in
    // init() and released last in cleanup(), after the singletons are reset.
    std::unique_ptr<ImLiveDouble> m_live;
};

void TstChatNotices::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // QSettings resolves a relative file name against the working folder, so ChatSys.ini and
    // recreation.ini start out absent in each row. Without this a greeting recorded by one test
    // would suppress the one another test expects.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kMe);
    // The trailing slash matters: expected addresses are this base with a relative path appended,
    // such as "rules/civility.html".
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://h5.test/h5/"));
    // The tables come from the source tree itself, so an edit to a text, address or animation
    // entry there can fail rows here without any code change.
    QVERIFY(
        VMessageMgr::getInstance()->loadMessageListTable(sourceFile(QStringLiteral("config/dataTable/Message.json"))));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(
        sourceFile(QStringLiteral("config/dataTable/SystemConfig.json"))));
    QVERIFY(
        vH5WebConfigMgr::getInstance()->loadListTable(sourceFile(QStringLiteral("config/dataTable/H5WebConfig.json"))));
    QVERIFY(
        VRecreationMgr::getInstance()->loadListTable(sourceFile(QStringLiteral("config/dataTable/Recreation.json"))));
    m_live = std::make_unique<ImLiveDouble>();
}

void TstChatNotices::cleanup()
{
    // Closes windows that a test left open, such as the level-up window of
    // blessingAndInvitationRows(), while the singletons still exist.
    closeShownWindows();
    // Leave the folder before deleting it: some platforms refuse to remove a process's current
    // directory.
    QDir::setCurrent(m_startDir);
    m_dir.reset();
    // Drops the singletons so that settings, loaded tables and remembered greetings do not reach
    // the next row; init() sets them up again.
    VInstanceOwner::resetAll();
    m_live.reset();
}

// Each row gives the raw notice, its direction and sender, and the exact line expected. An empty
// line means that the page must add neither a notice nor a time label.
void TstChatNotices::typeTable_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("line"); // the notice line; empty: no row (and no time label)
    QTest::addColumn<bool>("rich");
    // Wrapper for the coloured parts of a type 8 line. Rows using it expect rich text, since the
    // tags must be interpreted.
    const QString hi = QStringLiteral("<font color=#00FFD1>%1</font>");
    QTest::newRow("8: id 44 colours the argument and 扩列广场")
        << "8#44#小明" << false << kPartner
        << hi.arg(QStringLiteral("小明")) + QStringLiteral("邀请你加入#2#") + hi.arg(QStringLiteral("扩列广场"))
        << true;
    QTest::newRow("8: id 46 colours 扩列广场 too")
        << "8#46#3" << false << kPartner
        << QStringLiteral("你在%1的动态收到了%2条新评论")
               .arg(hi.arg(QStringLiteral("扩列广场")), hi.arg(QStringLiteral("3")))
        << true;
    // The argument is the very phrase that ids 44 and 46 colour by themselves. With id 101 it must
    // be wrapped once; colouring the phrase as well would nest one font tag inside another.
    QTest::newRow("8: another id colours the argument only")
        << "8#101#扩列广场" << false << kPartner
        << QStringLiteral("你关注的主播%1开播啦，快去看看吧").arg(hi.arg(QStringLiteral("扩列广场"))) << true;
    // The line is rich text, so the argument has to be escaped before it is wrapped; "<img src=x>"
    // would otherwise become an image element.
    QTest::newRow("8: a markup argument stays text")
        << "8#101#<img src=x>" << false << kPartner
        << QStringLiteral("你关注的主播%1开播啦，快去看看吧").arg(hi.arg(QStringLiteral("&lt;img src=x&gt;"))) << true;
    QTest::newRow("12: '|' splits like '#'") << "12|a|一行字" << false << kPartner << "一行字" << false;
    // The ids decide the wording of type 23. Here userId and gainUserId are both kMe, which gives
    // "我" as the taker and "自己的" as the owner.
    QTest::newRow("23: own envelope taken by me")
        << "23#{\"userId\":\"10001\",\"gainUserId\":\"10001\",\"nickName\":\"我\",\"gainNickName\":\"我\"}" << true
        << kMe << "我领取了自己的红包" << false;
    // Equal ids again, but not mine: the taker is named by gainNickName and the ending stays
    // "自己的". No nickName is needed for that.
    QTest::newRow("23: own envelope taken by another")
        << "23#{\"userId\":\"10003\",\"gainUserId\":\"10003\",\"gainNickName\":\"阿三\"}" << false << kPartner
        << "阿三领取了自己的红包" << false;
    // Different ids name both sides. The markup stays unescaped in the expected text because this
    // label is plain text, unlike the type 8 row above, where the same care shows as "&lt;".
    QTest::newRow("23: a markup name stays text")
        << "23#{\"userId\":\"10003\",\"gainUserId\":\"10010\",\"nickName\":\"阿三\",\"gainNickName\":\"<b>阿四</b>\"}"
        << false << kPartner << "<b>阿四</b>领取了阿三的红包" << false;
    // Unreadable JSON does not drop the row: the name is missing and the ending is the one used
    // for equal ids.
    QTest::newRow("23: no JSON") << "23#x" << false << kPartner << "领取了自己的红包" << false;
    QTest::newRow("28: its msg") << "28#{\"msg\":\"系统通知\"}" << false << kPartner << "系统通知" << false;
    // Nicknames of type 30 arrive percent-encoded and must be decoded before display. As receiveId
    // is kMe, the sender's name is shown and the receiver's "x" is not.
    QTest::newRow("30: I received it")
        << "30#{\"senderId\":\"10002\",\"receiveId\":\"10001\",\"senderNickName\":\"%E5%B0%8F%E7%BA%A2\","
           "\"receiveNickName\":\"x\"}"
        << false << kPartner << "你查收了小红的礼物" << false;
    // The mirrored case: senderId is kMe, so the receiver is named. Both rows have own set to
    // false, which shows that the ids in the JSON choose the sentence, not the message's
    // direction.
    QTest::newRow("30: I sent it") << "30#{\"senderId\":\"10001\",\"receiveId\":\"10002\",\"senderNickName\":\"x\","
                                      "\"receiveNickName\":\"%E5%B0%8F%E7%BA%A2\"}"
                                   << false << kPartner << "小红查收了你的礼物" << false;
    const QString unsupported = QStringLiteral("[此版本不支持该类型消息, 请更新到最新版本]");
    QTest::newRow("5: unsupported") << "5#x" << false << kPartner << unsupported << false;
    QTest::newRow("40: unsupported") << "40#x#y" << false << kPartner << unsupported << false;
    // A type field that is no number gets the same visible line as an unknown type and is not
    // dropped silently.
    QTest::newRow("not a number: unsupported") << "abc#x" << false << kPartner << unsupported << false;
    // From here on the rows expect nothing in the list: notices meant for other handling, or with
    // too few or empty fields.
    QTest::newRow("1: group notice") << "1#x" << false << kPartner << "" << false;
    QTest::newRow("6: admin full forbid") << "6#x#a,fullForbid" << false << "brenik_admin"
                                          << "" << false;
    // Type 8 is known, but without a separator there is no second field to work with, so no row is
    // made.
    QTest::newRow("one field") << "8" << false << kPartner << "" << false;
    // The field after the type is empty, so there is no greeting to show. With text in that place,
    // as in "17#你好呀" of cardTypes_data(), a bubble appears.
    QTest::newRow("17: empty greeting") << "17##x" << false << kPartner << "" << false;
}

void TstChatNotices::typeTable()
{
    QFETCH(QString, data);
    QFETCH(bool, own);
    QFETCH(QString, sender);
    QFETCH(QString, line);
    QFETCH(bool, rich);
    // The id and the 1 match the conversation id and type that noticeMsg() gives its messages.
    vFriendChatWidget page(kPartner, 1);
    page.appendMessage(noticeMsg(data, own, sender), false);
    const QList<QLabel*> labels = noticeLabels(page);
    if (line.isEmpty()) {
        QVERIFY(labels.isEmpty());
        return;
    }
    // One time label plus one notice, so last() below is the notice. A failed comparison returns
    // at once, which keeps last() from running on an empty list.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.last()->text(), line);
    // The format is checked with the text, since whether markup must be escaped depends on it.
    QCOMPARE(labels.last()->textFormat(), rich ? Qt::RichText : Qt::PlainText);
}

// The kind column selects the branch of cardTypes() that checks the row: "share", "recreation", or
// else a text bubble.
void TstChatNotices::cardTypes_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("kind");
    QTest::newRow("11: room share") << "11#{\"roomId\":\"880001\",\"desc\":\"来玩\"}" << false << "share";
    QTest::newRow("17: greeting") << "17#你好呀" << false << "bubble";
    QTest::newRow("20: recreation") << "20#{\"recreationId\":\"2\",\"results\":[1]}" << false << "recreation";
    // Being an own message matters here. typeTable() has a type 6 notice from another sender that
    // must leave no row.
    QTest::newRow("6: own welcome shows its preview") << "6#x#a,欢迎新人" << true << "bubble";
}

// Cards stand in a row with the sender's avatar, after one time label.
void TstChatNotices::cardTypes()
{
    QFETCH(QString, data);
    QFETCH(bool, own);
    QFETCH(QString, kind);
    vFriendChatWidget page(kPartner, 1);
    page.appendMessage(noticeMsg(data, own), false);
    // Just the time label: a card must not also leave a grey notice line.
    QCOMPARE(noticeLabels(page).size(), 1);
    if (kind == QLatin1String("share")) {
        const QList<vChatRoomShare*> cards = listed<vChatRoomShare>(page);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->roomId(), QStringLiteral("880001"));
    } else if (kind == QLatin1String("recreation")) {
        const QList<vChatRecreationItem*> cards = listed<vChatRecreationItem>(page);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first()->msgId(), quint64(77));
        // The 1 comes from "results":[1] in the data.
        QCOMPARE(cards.first()->result(), 1);
    } else {
        const QList<vChatTextBrowser*> bubbles = listed<vChatTextBrowser>(page);
        QCOMPARE(bubbles.size(), 1);
        QVERIFY(!bubbles.first()->toPlainText().isEmpty());
    }
}

// The text before "{1}" is one line, copyContent the underlined last line
// with its link; both are shown as text.
void TstChatNotices::nobilityCopyLink()
{
    vFriendChatWidget page(kPartner, 1);
    page.appendMessage(
        noticeMsg(QStringLiteral("32#{\"msg\":\"<i>恭喜</i>开通贵族，兑换码：{1}\",\"copyContent\":\"VIP-2024\"}")),
        false);
    const QList<vChatTextBrowser*> bubbles = listed<vChatTextBrowser>(page);
    QCOMPARE(bubbles.size(), 1);
    vChatTextBrowser* bubble = bubbles.first();
    // The tags of msg appear literally, "{1}" is gone, and the code stands on a new line followed
    // by a space and the copy word.
    QCOMPARE(bubble->toPlainText(), QStringLiteral("<i>恭喜</i>开通贵族，兑换码：\nVIP-2024 复制"));
    // A disabled browser would receive no clicks, so the link could never be used.
    QVERIFY(bubble->isEnabled());
    QVERIFY(bubble->toHtml().contains(QLatin1String("href=\"VIP-2024\"")));
    // Emptied first, so that older clipboard contents cannot satisfy the check below.
    QApplication::clipboard()->clear();
    // The link's address is the code itself, so the handler can copy it from the URL alone.
    // Emitting the signal replaces a real click, which would need a laid-out, visible page.
    emit bubble->anchorClicked(QUrl(QStringLiteral("VIP-2024")));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("VIP-2024"));
}

// A blessing stands with the administrator icon and opens the page's
// level-up window; an invitation carries its sender and whether it is own.
void TstChatNotices::blessingAndInvitationRows()
{
    vFriendChatWidget page(kPartner, 1);
    page.appendMessage(noticeMsg(QStringLiteral("24#{\"beforeLevel\":1,\"level\":2}")), false);
    page.appendMessage(noticeMsg(QStringLiteral("27#{\"broGroupId\":\"B4001\",\"uuid\":\"u1\",\"self\":\"true\"}")),
                       false);
    const QList<VBrotherBlessItem*> blessings = listed<VBrotherBlessItem>(page);
    QCOMPARE(blessings.size(), 1);
    // Depends on the row's nesting: the item sits in a container, and the container sits in the
    // row beside the icon. An extra wrapper around the item would make this look in the wrong
    // widget.
    QWidget* row = blessings.first()->parentWidget()->parentWidget();
    bool icon = false;
    // The administrator icon is recognised by its shape, a 48 by 48 direct child holding a label.
    // Searching direct children alone keeps widgets inside the blessing from matching.
    for (QWidget* child : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        icon = icon || (child->size() == QSize(48, 48) && child->findChild<QLabel*>());
    QVERIFY(icon);
    // Emitted by hand with the levels from the data, 1 to 2; this checks the page's connection to
    // the item, not the item's own button handling.
    emit blessings.first()->sigBroGroupUp(QStringLiteral("B4001"), 1, 2);
    bool levelUpShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        levelUpShown = levelUpShown || (qobject_cast<VBrotherUpWidget*>(top) && top->isVisible());
    QVERIFY(levelUpShown);
    const QList<vBroInviteMessage*> invitations = listed<vBroInviteMessage>(page);
    QCOMPARE(invitations.size(), 1);
    // The notice's JSON has no inviterUserId; it has to be added from the message's sender.
    QCOMPARE(invitations.first()->info().value(QStringLiteral("inviterUserId")), kPartner);
    // The data claims "self":"true", yet the message is not an own one. The message's direction
    // must win over the field in the notice.
    QCOMPARE(invitations.first()->info().value(QStringLiteral("self")), QStringLiteral("false"));
}

void TstChatNotices::systemHelloOncePerDay()
{
    vFriendChatWidget page(kPartner, 1);
    page.showSystemHello();
    // The second call on the same page must not add another card.
    page.showSystemHello();
    QCOMPARE(listed<vChatSystemHello>(page).size(), 1);
    QSettings sys(QStringLiteral("ChatSys.ini"), QSettings::IniFormat);
    // One date per pair of user and partner, under the key "10001/10002", so the hello is counted
    // separately for each conversation.
    const QString today = sys.value(kMe + QLatin1Char('/') + kPartner).toString();
    QCOMPARE(today, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd")));
    // A rebuild the same day leaves it out; the next day brings it back.
    page.clearMessages();
    page.showSystemHello();
    QCOMPARE(listed<vChatSystemHello>(page).size(), 0);
    // Any date other than today's works; an old one saves the test from waiting for midnight.
    sys.setValue(kMe + QLatin1Char('/') + kPartner, QStringLiteral("2000-01-01"));
    // Writes the changed date out before the page reads the file through its own settings object.
    sys.sync();
    page.showSystemHello();
    QCOMPARE(listed<vChatSystemHello>(page).size(), 1);
}

void TstChatNotices::serviceHelloOnce()
{
    // An ordinary conversation must ignore the service greeting; the page of "10000" below gets
    // it.
    vFriendChatWidget partnerPage(kPartner, 1);
    partnerPage.showServiceHello();
    QCOMPARE(listed<vChatTextBrowser>(partnerPage).size(), 0);
    vFriendChatWidget page(QStringLiteral("10000"), 1);
    page.showServiceHello();
    page.showServiceHello();
    const QList<vChatTextBrowser*> bubbles = listed<vChatTextBrowser>(page);
    QCOMPARE(bubbles.size(), 1);
    QCOMPARE(bubbles.first()->toPlainText(), QStringLiteral("您好，欢迎咨询在线客服，请问有什么可以帮您？"));
    // A new page with an empty list still gets no greeting, so the memory of having greeted lives
    // outside the page object.
    vFriendChatWidget again(QStringLiteral("10000"), 1);
    again.showServiceHello();
    QCOMPARE(listed<vChatTextBrowser>(again).size(), 0);
}

// Whatever the link's target, the rules page below the image server opens.
void TstChatNotices::helloCardOpensRules()
{
    vChatSystemHello card;
    QCOMPARE(card.height(), 24);
    QVERIFY(card.label()->text().contains(QStringLiteral("文明公约")));
    // A foreign address is passed on purpose: the handler must open its own fixed page and
    // disregard the link's target.
    emit card.label()->linkActivated(QStringLiteral("http://elsewhere.example/"));
    // Checks the count first, because first() needs a non-empty list.
    QCOMPARE(m_live->browsed.size(), 1);
    QCOMPARE(std::get<0>(m_live->browsed.first()), QStringLiteral("http://img.test/res/rules/civility.html"));
    QCOMPARE(std::get<1>(m_live->browsed.first()), false);
}

// The link is a keyword, not an address. The guide keyword leads to "safety/antiFraud.html" below
// the H5WebServer set in init(); the other two must open nothing.
void TstChatNotices::safeCardLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page"); // empty: none opens
    QTest::newRow("guide") << "防诈骗指南"
                           << "http://h5.test/h5/safety/antiFraud.html";
    QTest::newRow("report") << "立即举报"
                            << "";
    QTest::newRow("other") << "http://elsewhere.example/"
                           << "";
}

void TstChatNotices::safeCardLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, page);
    vChatSystemSafe card;
    QVERIFY(card.label()->text().contains(QStringLiteral(":/messageIcon/safeWarn.png")));
    // A label shows no error for a picture that is missing from the resources, so the image is
    // loaded directly as well.
    QVERIFY(!QImage(QStringLiteral(":/messageIcon/safeWarn.png")).isNull());
    emit card.label()->linkActivated(link);
    QCOMPARE(m_live->browsed.size(), page.isEmpty() ? 0 : 1);
    if (!page.isEmpty())
        QCOMPARE(std::get<0>(m_live->browsed.first()), page);
}

void TstChatNotices::roomShareCard_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // the card's line; empty: none
    // The card's own sample text, expected to stay when no data could be read.
    const QString sample = QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？");
    QJsonParseError notJson;
    // Parses the same broken text as the "not JSON" row to get Qt's own error message, so the
    // expected log line does not depend on Qt's wording.
    QJsonDocument::fromJson("{roomId", &notJson);
    QTest::newRow("share") << "{\"roomId\":\"880001\",\"type\":1,\"desc\":\"<b>来</b>\",\"roomLogoUrl\":\"/a.png\"}"
                           << "880001"
                           << "<b>来</b>" << QString();
    QTest::newRow("empty") << ""
                           << "" << sample << QStringLiteral("房间分享数据空");
    QTest::newRow("not JSON") << "{roomId"
                              << "" << sample << QStringLiteral("房间分享解析失败 %1").arg(notJson.errorString());
    // Valid JSON with wrong value types is not a parse failure: nothing is logged, and a
    // non-string value reads as an empty string, so the text becomes empty instead of keeping the
    // sample.
    QTest::newRow("odd types") << "{\"roomId\":[1],\"type\":\"x\",\"desc\":{}}"
                               << ""
                               << "" << QString();
}

// A release of any button enters the room, asking before leaving another.
void TstChatNotices::roomShareCard()
{
    QFETCH(QString, data);
    QFETCH(QString, roomId);
    QFETCH(QString, text);
    QFETCH(QString, line);
    // Must exist before the card, whose constructor does the parsing and logging.
    CvLogCapture log;
    vChatRoomShare card(data);
    QStringList lines;
    for (const QString& written : log.takeLines()) {
        // Other parts of the program may log too; just the card's own lines are compared.
        if (written.startsWith(QStringLiteral("房间分享")))
            lines << written;
    }
    QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList { line });
    QCOMPARE(card.size(), QSize(195, 260));
    QCOMPARE(card.roomId(), roomId);
    QCOMPARE(card.textLabel()->text(), text);
    QCOMPARE(card.textLabel()->textFormat(), Qt::PlainText);
    // A release without a press, and with the right button, is enough. This holds for all rows,
    // also those whose room id is empty.
    QTest::mouseRelease(&card, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(m_live->entered.size(), 1);
    QCOMPARE(m_live->entered.first().roomId, roomId);
    // The share card asks before leaving a room, whereas the card in sharedRoomCard() enters
    // without asking.
    QVERIFY(m_live->entered.first().bConfirmLeave);
}

void TstChatNotices::roomShareLogo_data()
{
    QTest::addColumn<QString>("logo"); // "%1" stands for the test server
    QTest::addColumn<QString>("asked");
    QTest::newRow("bare path") << "pic/logo.png"
                               << "/res/pic/logo.png";
    QTest::newRow("address of its own") << "%1/own/logo.png"
                                        << "/own/logo.png";
}

// A bare logo path is fetched below the image server, an address as it is.
void TstChatNotices::roomShareLogo()
{
    QFETCH(QString, logo);
    QFETCH(QString, asked);
    // Declared before the server, whose handler holds a reference to it, so it outlives the
    // handler.
    QStringList requests;
    CvRawServer server([&requests](QTcpSocket* socket, const QByteArray& head) {
        // Keeps the request line alone, for example "GET /res/pic/logo.png HTTP/1.1". The 404
        // answer suffices because the test is about the address asked for, not the picture.
        requests << QString::fromLatin1(head.left(head.indexOf("\r\n")));
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    });
    QVERIFY(server.listen());
    // Replaces the address from init() with that of the running server. It has to precede the
    // card, which builds its request address from this setting.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), server.url("http", "/res/"));
    const QJsonObject share { { "roomId", "880001" },
                              { "desc", "来" },
                              { "roomLogoUrl", QString(logo).replace(QStringLiteral("%1"), server.url("http", "")) } };
    vChatRoomShare card(QString::fromUtf8(QJsonDocument(share).toJson(QJsonDocument::Compact)));
    // The fetch is asynchronous, so this runs the event loop until the request arrives, for at
    // most ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(requests, QStringList { QStringLiteral("GET %1 HTTP/1.1").arg(asked) }, 10000);
}

void TstChatNotices::sharedRoomCard_data()
{
    QTest::addColumn<QString>("text"); // a text element
    QTest::addColumn<QString>("desc"); // a custom element's description
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("caption");
    const QString sample = QStringLiteral("我在直播房线上蹦迪，你要进来一起玩吗？");
    // Split at '%' this gives six parts: "快来", "a", "b", "/pic/x.png", "12345" and "shareLive_kX".
    // The first is the caption, the fourth the picture, the fifth the room id, and the last holds
    // the marker.
    QTest::newRow("six parts") << "快来%a%b%/pic/x.png%12345%shareLive_kX"
                               << ""
                               << "12345"
                               << "快来";
    // One part fewer makes the whole text invalid: the card keeps its sample caption and an empty
    // room id, and does not guess from shifted positions.
    QTest::newRow("five parts") << "快来%a%/pic/x.png%12345%shareLive_kX"
                                << ""
                                << "" << sample;
    // The marker must suit the element that carries it: shareLive goes with a text, shareVoiceRoom
    // with a custom element's description. This row and the next swap them, and both are refused.
    QTest::newRow("voice marker in a text") << "快来%a%b%/pic/x.png%12345%shareVoiceRoom_kX"
                                            << ""
                                            << "" << sample;
    QTest::newRow("live marker in a description") << ""
                                                  << "来%a%b%/p.png%777%shareLive_kX"
                                                  << "" << sample;
    QTest::newRow("voice room") << ""
                                << "来%a%b%/p.png%777%shareVoiceRoom_kX"
                                << "777"
                                << "来";
}

void TstChatNotices::sharedRoomCard()
{
    QFETCH(QString, text);
    QFETCH(QString, desc);
    QFETCH(QString, roomId);
    QFETCH(QString, caption);
    auto msg = QSharedPointer<VImMsg>::create();
    if (!text.isEmpty())
        msg->addTextItem(text);
    // The data is a bare "{}", since the room is read from the description here.
    if (!desc.isEmpty())
        msg->addCustomItem(QStringLiteral("{}"), desc, QStringLiteral("type:text"));
    vChatShareRoom card;
    card.setData(msg);
    QCOMPARE(card.roomId(), roomId);
    QCOMPARE(card.text(), caption);
    if (!roomId.isEmpty())
        QVERIFY(card.pictureUrl().startsWith(QLatin1String("http://img.test/res/")));
    // A double click enters; a single one does not.
    QTest::mouseClick(card.textLabel(), Qt::LeftButton);
    QCOMPARE(m_live->entered.size(), 0);
    QTest::mouseDClick(card.imageLabel(), Qt::LeftButton);
    QCOMPARE(m_live->entered.size(), 1);
    QCOMPARE(m_live->entered.first().roomId, roomId);
    QVERIFY(!m_live->entered.first().bConfirmLeave);
}

void TstChatNotices::sharedRoomPicture_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("animated");
    QTest::newRow("gif") << "GIF" << true;
    QTest::newRow("png") << "PNG" << false;
}

// A GIF animates, any other picture stands still; both round their top.
void TstChatNotices::sharedRoomPicture()
{
    QFETCH(QString, format);
    QFETCH(bool, animated);
    // Named without a suffix: the content tells the type.
    const QString path = m_dir->filePath(QStringLiteral("cover"));
    if (animated) {
        // Qt reads GIF files but does not write them, so the picture is supplied as bytes.
        const QByteArray gif
            = QByteArray::fromHex("47494638396102000200800000ff000000000021f90401000000002c00000000020002000002"
                                  "02844f003b");
        // The file is closed at the end of this block, so its contents are on disk before the card
        // reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size());
    } else {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        // With no suffix to go by, save() has to be told the format.
        QVERIFY(image.save(path, qPrintable(format)));
    }
    vChatShareRoom card;
    // Stands in for a finished download, so no server is needed.
    emit card.sigFinishImage(path);
    QCOMPARE(card.movie().state() == QMovie::Running, animated);
    // Checked besides the movie's state: a still picture must leave no movie set on the label.
    QCOMPARE(card.imageLabel()->movie() != nullptr, animated);
    QVERIFY(card.imageLabel()->roundedTop());
    QCOMPARE(card.imageLabel()->radius(), 10);
}

// The first card animates and stops on base + result; the same message
// shown again (within the save delay or after it) shows that frame still.
void TstChatNotices::recreationPlaysOnce()
{
    const QString folder = VRecreationMgr::getInstance()->getRecreationAnimationPathById(QStringLiteral("2"));
    // Frames 0 to 24, enough to include the stop frame 21 that is checked below.
    QVERIFY(writeAnimation(folder + QStringLiteral("/yl_caiquan"), 25));
    // Shortens the delay before played ids are written, so the wait further down is brief.
    vChatRecreationData::getInstance()->saveTimer().setInterval(50);
    const QString data = QStringLiteral("{\"recreationId\":\"2\",\"results\":[1]}");
    vChatRecreationItem first(900);
    first.setData(data);
    QVERIFY(!first.flashView()->isHidden());
    QVERIFY(first.imageLabel()->isHidden());
    // The message counts as played as soon as the animation starts, not when it ends; the second
    // card below relies on this.
    QVERIFY(vChatRecreationData::getInstance()->isPlayed(900));
    vChatRecreationItem second(900);
    second.setData(data);
    QVERIFY(second.flashView()->isHidden());
    QVERIFY(!second.imageLabel()->isHidden());
    const QImage still = second.imageLabel()->pixmap(Qt::ReturnByValue).toImage();
    // Hue 210 belongs to frame 21, that is base 20 plus the result 1.
    QCOMPARE(still.pixel(5, 5), QColor::fromHsv(210, 200, 200).rgb());
    // Saved under the user of the moment, then known from the file.
    QTRY_VERIFY_WITH_TIMEOUT(vChatRecreationData::getInstance()->pending().isEmpty(), 10000);
    QSettings saved(QStringLiteral("recreation.ini"), QSettings::IniFormat);
    // The key is the user id and the message id, here "10001/900".
    QVERIFY(saved.value(kMe + QStringLiteral("/900")).toBool());
    // The pending list is empty now, so this answer can no longer come from it.
    QVERIFY(vChatRecreationData::getInstance()->isPlayed(900));
    QVERIFY(!vChatRecreationData::getInstance()->isPlayed(901));
    // An animation that cannot load (nor be fetched) leaves the card blank
    // and unplayed.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QString());
    // No frames were written for recreation "3", and with an empty image server there is nowhere
    // to fetch them from.
    vChatRecreationItem missing(902);
    missing.setData(QStringLiteral("{\"recreationId\":\"3\",\"results\":[0]}"));
    QVERIFY(missing.flashView()->isHidden());
    QVERIFY(missing.imageLabel()->isHidden());
    QVERIFY(!vChatRecreationData::getInstance()->isPlayed(902));
}

// Without a result the frames are base - 1; a play type of two parts plays
// without stop frame and shows nothing later.
void TstChatNotices::recreationWithoutStopFrame()
{
    // A relative template places the file in the working folder, so it stays within the row's
    // temporary directory.
    QTemporaryFile table(QStringLiteral("XXXXXX.json"));
    QVERIFY(table.open());
    // A table of one row, made here to have a play type of two parts, "1,6".
    table.write(R"({"type": 84, "name": "Recreation", "version": 1, "rows": [
        {"id": "7", "name": "t", "animation": "yl_two", "playType": "1,6", "version": 1}]})");
    // Closing flushes the table for the loader. The name stays valid and the file exists until the
    // object is destroyed.
    table.close();
    QVERIFY(VRecreationMgr::getInstance()->loadListTable(table.fileName()));
    QVERIFY(writeAnimation(VRecreationMgr::getInstance()->getRecreationAnimationPathById(QStringLiteral("7")), 4));
    vChatRecreationItem first(910);
    first.setData(QStringLiteral("{\"recreationId\":\"7\"}"));
    // A missing "results" is -1, distinct from 0, which is a possible entry of that list.
    QCOMPARE(first.result(), -1);
    QVERIFY(!first.flashView()->isHidden());
    vChatRecreationItem second(910);
    second.setData(QStringLiteral("{\"recreationId\":\"7\"}"));
    // The same message id has already played, and without a stop frame there is no still picture
    // to show instead, so both views stay hidden.
    QVERIFY(second.imageLabel()->isHidden());
    QVERIFY(second.flashView()->isHidden());
}

// Supplies the program's entry point. The .moc include after it is needed because a class with
// Q_OBJECT is declared in this source file and not in a header.
CV_TEST_MAIN(TstChatNotices)
#include "tst_chatnotices.moc"
