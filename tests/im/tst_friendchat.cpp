// The friend chat manager's display rules: which messages show, a
// conversation's last message, one-line previews and notice previews, and
// what group reports ask again.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VMessageMgr.h"
#include "VMsgItem.h"
#include "VSystemConfigMgr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Feeds hand-built messages to vFriendChatManager and compares its filter results, preview texts
// and refresh requests. The helpers below build plain, text, notice and report messages, and the
// tables vary one property at a time. The results also depend on shared state: the userId in
// VGlobalConfig and the tables loaded in init, while requests are read from the double's call log
// or a signal spy. Qt Test runs a _data slot before init, so messages built there cannot count on
// what init prepares.
class TstFriendChat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void notifyUpdateAsksForRebuild();
    void displayable_data();
    void displayable();
    void lastMessageSkipsHidden();
    void briefText_data();
    void briefText();
    void noticePreview_data();
    void noticePreview();
    void senderNameComesFromRecord();
    void groupReportsAskAgain_data();
    void groupReportsAskAgain();
    void groupNoticeRefreshes_data();
    void groupNoticeRefreshes();

private:
    std::unique_ptr<CvLiveDouble> m_live;
};

namespace {
// Hidden from user 10001 but shown to user 10000, so tests using it depend on the current userId.
const QString kLarge = QStringLiteral("用户通过大额充值通道打开了客服页");

// The default sender 10002 differs from the user 10001 set in init, in line with own being false.
QSharedPointer<VImMsg> message(const QString& convId, bool own = false, const QString& sender = QStringLiteral("10002"))
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(convId);
    // The first letter of the id decides the type: B4001 gets 2, 10002 gets 1.
    msg->setConvType(convId.startsWith(QLatin1Char('G')) || convId.startsWith(QLatin1Char('B')) ? 2 : 1);
    msg->setOwn(own);
    msg->setSenderId(sender);
    return msg;
}

QSharedPointer<VImMsg> textMessage(const QString& text, const QString& convId = QStringLiteral("10002"))
{
    auto msg = message(convId);
    msg->addTextItem(text);
    return msg;
}

// Uses a group conversation, because groupNoticeRefreshes expects the refresh signal to carry the
// id B4001.
QSharedPointer<VImMsg> noticeMessage(const QString& data, bool own = false,
                                     const QString& sender = QStringLiteral("10002"))
{
    auto msg = message(QStringLiteral("B4001"), own, sender);
    msg->addCustomItem(data, QString(), QString());
    return msg;
}

QSharedPointer<VImMsg> reportMessage(int reportType)
{
    // The sender matters as much as the JSON: groupReportsAskAgain shows that the same report from
    // 10002 has no effect.
    auto msg = message(QStringLiteral("B4001"), false, QStringLiteral("@VEZ#SYSTEM"));
    const QJsonObject element { { "elem_type", 8 }, { "group_report_elem_report_type", reportType } };
    const QJsonObject json { { "message_elem_array", QJsonArray { element } } };
    // The report is given as raw JSON text and not as an appended item, so handleGroupSystemMsg
    // has to find the type in message_elem_array.
    msg->setJsonText(QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString());
    return msg;
}
} // namespace

void TstFriendChat::init()
{
    m_live = std::make_unique<CvLiveDouble>();
    // Without CV_SOURCE_DIR the path starts at /config and loading fails; a failed check in init
    // makes Qt Test skip the test function.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json")));
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(tables + QStringLiteral("Message.json")));
    // Set again before every row, so displayable and lastMessageSkipsHidden may change the user
    // freely.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
}

void TstFriendChat::cleanup()
{
    // The instances are reset while the double still exists, then the double is dropped.
    VInstanceOwner::resetAll();
    m_live.reset();
}

void TstFriendChat::notifyUpdateAsksForRebuild()
{
    vFriendChatManager* chat = vFriendChatManager::getInstance();
    QCOMPARE(vFriendChatManager::getInstance(), chat);
    QSignalSpy update(chat, &vFriendChatManager::sigUpdate);
    chat->notifyUpdate();
    QCOMPARE(update.count(), 1);
}

void TstFriendChat::displayable_data()
{
    QTest::addColumn<QSharedPointer<VImMsg>>("msg");
    QTest::addColumn<QString>("me");
    // The two flags are the results for a second argument of false and true. Only the notice row
    // differs: it has a preview but no bubble.
    QTest::addColumn<bool>("forPreview");
    QTest::addColumn<bool>("forBubble");
    auto custom = [](const QString& desc, const QString& ext) {
        auto msg = message(QStringLiteral("10002"));
        msg->addCustomItem(QStringLiteral("x"), desc, ext);
        return msg;
    };
    // The text comes first and the typed item second, so types 5 and 8 must hide a message that
    // also has showable text.
    auto typed = [](int type) {
        auto msg = textMessage(QStringLiteral("在吗"));
        auto* item = new VMsgItem(type);
        msg->appendItem(item);
        return msg;
    };
    QTest::newRow("null") << QSharedPointer<VImMsg>() << "10001" << false << false;
    QTest::newRow("plain text") << textMessage("你好") << "10001" << true << true;
    // Both # and | separate fields: a#b|c gives a, b and c, and three fields hide a text in
    // conversation 10004. Two fields there, or three in another conversation, stay visible.
    QTest::newRow("10004, three fields") << textMessage("a#b|c", "10004") << "10001" << false << false;
    QTest::newRow("10004, two fields") << textMessage("a#b", "10004") << "10001" << true << true;
    QTest::newRow("elsewhere, three fields") << textMessage("a#b#c") << "10001" << true << true;
    // The leading x shows that the phrase is matched anywhere in the text, not only as the whole
    // text.
    QTest::newRow("large recharge text") << textMessage("x" + kLarge) << "10001" << false << false;
    QTest::newRow("large recharge, service") << textMessage(kLarge) << "10000" << true << true;
    QTest::newRow("large recharge desc") << custom(kLarge, "type:text") << "10001" << false << false;
    QTest::newRow("large recharge desc, service") << custom(kLarge, "type:text") << "10000" << true << true;
    // This differs from the sender record below in its extension: type:text makes a custom item
    // count as part of an ordinary message.
    QTest::newRow("notice") << custom("", "") << "10001" << true << false;
    QTest::newRow("sender record") << custom("hi", "type:text") << "10001" << true << true;
    QTest::newRow("group tips") << typed(5) << "10001" << false << false;
    QTest::newRow("group report") << typed(8) << "10001" << false << false;
    QTest::newRow("image and others") << typed(1) << "10001" << true << true;
}

void TstFriendChat::displayable()
{
    QFETCH(QSharedPointer<VImMsg>, msg);
    QFETCH(QString, me);
    QFETCH(bool, forPreview);
    QFETCH(bool, forBubble);
    // Must precede the calls, since the filter reads the current user from the configuration.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), me);
    QCOMPARE(vFriendChatManager::isDisplayableMsg(msg, false), forPreview);
    QCOMPARE(vFriendChatManager::isDisplayableMsg(msg, true), forBubble);
}

void TstFriendChat::lastMessageSkipsHidden()
{
    const QString conv = QStringLiteral("10002");
    // Nothing has been sent yet, so an unknown conversation gives a null message, and so does an
    // empty id.
    QVERIFY(!vFriendChatManager::getInstance()->getLastMsg(conv));
    QVERIFY(!vFriendChatManager::getInstance()->getLastMsg(QString()));
    auto shown = textMessage(QStringLiteral("第一条"));
    // The showable message goes in first and two hidden ones follow, so getLastMsg has to step
    // back over both to return it.
    VImMgr::getInstance().sendFakeMsg(shown);
    auto tips = message(conv);
    tips->appendItem(new VMsgItem(VMsgItem::ElemGroupTips));
    VImMgr::getInstance().sendFakeMsg(tips);
    VImMgr::getInstance().sendFakeMsg(textMessage(kLarge));
    QCOMPARE(vFriendChatManager::getInstance()->getLastMsg(conv), shown);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10000"));
    // After the switch to user 10000 the newest message counts as shown. The filter is thus
    // applied at each query, not when a message is stored. The text is compared because no pointer
    // to that message was kept.
    QCOMPARE(vFriendChatManager::getBriefText(vFriendChatManager::getInstance()->getLastMsg(conv), false), kLarge);
}

void TstFriendChat::briefText_data()
{
    QTest::addColumn<QSharedPointer<VImMsg>>("msg");
    QTest::addColumn<bool>("withSender");
    QTest::addColumn<QString>("brief");
    // The custom item is a sender record: it supplies the name 阿星 for the prefix and adds no text
    // of its own.
    auto mixed = [](bool own) {
        auto msg = message(QStringLiteral("B4001"), own);
        msg->addTextItem(QStringLiteral("你好"));
        msg->addFaceItem(3);
        msg->addCustomItem(QStringLiteral("{\"_id\":\"10002\",\"name\":\"阿星\"}"), QString(),
                           QStringLiteral("type:text"));
        return msg;
    };
    // The group tips item adds nothing, so three items give only two labels.
    auto media = [] {
        auto msg = message(QStringLiteral("10002"));
        msg->addImageItem(QStringLiteral("a.png"));
        msg->appendItem(new VMsgItem(VMsgItem::ElemSound));
        msg->appendItem(new VMsgItem(VMsgItem::ElemGroupTips));
        return msg;
    };
    // With the extension gift the description is shown. The second item has no extension, so its
    // data 20#x decides the text and its description is not used.
    auto card = [] {
        auto msg = message(QStringLiteral("10002"));
        msg->addCustomItem(QStringLiteral("{}"), QStringLiteral("[礼物]"), QStringLiteral("gift"));
        msg->addCustomItem(QStringLiteral("20#x"), QStringLiteral("ignored"), QString());
        return msg;
    };
    QTest::newRow("null") << QSharedPointer<VImMsg>() << true << QString();
    QTest::newRow("text and face") << mixed(false) << false << QStringLiteral("你好[表情]");
    // For an own message 我 takes the place of the recorded name 阿星.
    QTest::newRow("own, with sender") << mixed(true) << true << QStringLiteral("我:你好[表情]");
    QTest::newRow("other, with sender") << mixed(false) << true << QStringLiteral("阿星:你好[表情]");
    // shareLive anywhere in the text replaces the whole text, not just the word.
    QTest::newRow("room share") << textMessage(QStringLiteral("看 shareLive 这里")) << true
                                << QStringLiteral("分享了一个房间");
    // The ends are trimmed and the two line breaks inside become one space, which keeps the
    // preview on one line.
    QTest::newRow("white space") << textMessage(QStringLiteral("  大家\n\n好 ")) << false << QStringLiteral("大家 好");
    QTest::newRow("picture, voice, tips") << media() << false << QStringLiteral("[图片][语音]");
    QTest::newRow("card desc and notice") << card() << false << QStringLiteral("[礼物][石头剪刀布]");
    // Without a name record the colon is dropped together with the name, even though the sender is
    // asked for.
    QTest::newRow("no sender name") << textMessage(QStringLiteral("嗨")) << true << QStringLiteral("嗨");
}

void TstFriendChat::briefText()
{
    QFETCH(QSharedPointer<VImMsg>, msg);
    QFETCH(bool, withSender);
    QFETCH(QString, brief);
    QCOMPARE(vFriendChatManager::getBriefText(msg, withSender), brief);
}

// Data is split into fields, with the type number as field 0. The rows take the types in turn,
// along with inputs that have too few fields, and an empty preview means there is nothing to show.
void TstFriendChat::noticePreview_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("preview");
    const QString member = QStringLiteral("10002");
    const QString admin = QStringLiteral("brenik_admin");
    const QString invite = QStringLiteral("26#{\"nickName\":\"A\",\"inviteNickName\":\"B\"}");
    QTest::newRow("single field") << "8" << false << member << "";
    // The fields are 8, 1103 and 禁播, and the last one turns up in the finished sentence. The next
    // row gets the same result with | as separator.
    QTest::newRow("template") << "8#1103#禁播" << false << member << "你的直播间因违规被禁播，请遵守直播规范";
    QTest::newRow("template, bar") << "8|1103|禁播" << false << member << "你的直播间因违规被禁播，请遵守直播规范";
    QTest::newRow("group data") << "1#x" << false << member << "";
    // Field 2 is split again at commas and its second part shown: x,第二段,c gives 第二段. With a single
    // part, or without field 2, the preview is empty.
    QTest::newRow("member notice") << "6#a#x,第二段,c" << false << member << "第二段";
    QTest::newRow("member notice, one part") << "6#a#x" << false << member << "";
    QTest::newRow("member notice, two fields") << "6#a" << false << member << "";
    // From the admin sender type 6 previews as empty, although x,y has a second part.
    QTest::newRow("admin notice") << "6#fullForbid#x,y" << false << admin << "";
    QTest::newRow("admin other") << "6#a#x,y" << false << admin << "";
    QTest::newRow("room share") << "11#x" << false << member << "[房间分享]";
    // Type 12 shows field 2, while type 17 further down shows field 1.
    QTest::newRow("field two") << "12#a#第二" << false << member << "第二";
    QTest::newRow("gift, own") << "16#x" << true << member << "刚刚你给TA送了礼物";
    QTest::newRow("gift, other") << "16#x" << false << member << "刚刚TA给你送了礼物，等待查收哦";
    QTest::newRow("field one") << "17#第一" << false << member << "第一";
    // inviteNickName is the one who joined and nickName the one who invited, so A and B appear in
    // reverse order. Both names are needed; one alone gives an empty preview.
    QTest::newRow("invited") << invite << false << member << "B 通过 A 邀请加入了兄弟团";
    QTest::newRow("invited, no object") << "26#x" << false << member << "";
    QTest::newRow("invited, one name") << "26#{\"nickName\":\"A\"}" << false << member << "";
    QTest::newRow("group gift, other") << "29#x" << false << member << "刚刚TA在群里送了礼物";
    QTest::newRow("joined") << "31#{\"nickName\":\"C\"}" << false << member << "C 加入了兄弟团";
    QTest::newRow("joined, no name") << "31#{}" << false << member << "";
    QTest::newRow("match") << "99#x" << false << member << "[心动匹配]";
    // The field after # is empty but still counts, so this is not the single-field case that
    // yields nothing.
    QTest::newRow("red envelope") << "22#" << false << member << "[发现新红包]";
    QTest::newRow("unknown type") << "7#x" << false << member << "[此版本不支持该类型消息, 请更新到最新版本]";
    // A type that is no number gets the same fallback text as an unknown number.
    QTest::newRow("not a number") << "abc#x" << false << member << "[此版本不支持该类型消息, 请更新到最新版本]";
}

void TstFriendChat::noticePreview()
{
    QFETCH(QString, data);
    QFETCH(bool, own);
    QFETCH(QString, sender);
    QFETCH(QString, preview);
    // The message supplies only the own flag, sender and conversation; the text comes from the
    // data argument.
    QCOMPARE(vFriendChatManager::getCustomBriefText(data, noticeMessage(data, own, sender)), preview);
    // Without a message the result is empty for every row, even where the data alone would settle
    // the text.
    QCOMPARE(vFriendChatManager::getCustomBriefText(data, QSharedPointer<VImMsg>()), QString());
}

void TstFriendChat::senderNameComesFromRecord()
{
    auto msg = message(QStringLiteral("B4001"), false, QStringLiteral("20001"));
    msg->addTextItem(QStringLiteral("hi"));
    // Neither broken JSON nor a record without a name may end the search: the usable record added
    // later as the third one must still be found.
    msg->addCustomItem(QStringLiteral("not json"), QString(), QStringLiteral("type:text"));
    msg->addCustomItem(QStringLiteral("{\"_id\":\"20001\"}"), QString(), QStringLiteral("type:text"));
    QCOMPARE(vFriendChatManager::getCustomElemName(msg), QString());
    msg->addCustomItem(QStringLiteral("{\"name\":\"记录名\"}"), QString(), QStringLiteral("type:text"));
    QCOMPARE(vFriendChatManager::getCustomElemName(msg), QStringLiteral("记录名"));
    QCOMPARE(vFriendChatManager::getCustomElemName(QSharedPointer<VImMsg>()), QString());
}

void TstFriendChat::groupReportsAskAgain_data()
{
    QTest::addColumn<int>("reportType");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<bool>("asked");
    // Types 4 and 5 remove the group and ask for data again, 6 and 7 only ask, and 2 stands for
    // reports that do neither.
    QTest::newRow("kicked") << 4 << true << true;
    QTest::newRow("dissolved") << 5 << true << true;
    QTest::newRow("joined") << 6 << false << true;
    QTest::newRow("quit") << 7 << false << true;
    QTest::newRow("other") << 2 << false << false;
}

void TstFriendChat::groupReportsAskAgain()
{
    QFETCH(int, reportType);
    QFETCH(bool, removed);
    QFETCH(bool, asked);
    // Both lambdas read the log anew at each call. The anchored pattern with its trailing space
    // picks only entries of this one command, whatever id follows.
    const auto removedIds
        = [this] { return m_live->calls.filter(QRegularExpression(QStringLiteral("^removeGroupListUser "))); };
    // count compares whole entries, so only a request logged without arguments matches.
    const auto broRequests = [this] { return m_live->calls.count(QStringLiteral("requestBroGroupBaseData")); };
    vFriendChatManager* chat = vFriendChatManager::getInstance();
    // The row has to exist beforehand, or its absence after the report would prove nothing.
    chat->addChatItem(QStringLiteral("B4001"), 2);
    QVERIFY(chat->hasChatItem(QStringLiteral("B4001")));
    chat->handleGroupSystemMsg(reportMessage(reportType));
    QCOMPARE(removedIds(), removed ? QStringList { QStringLiteral("removeGroupListUser B4001") } : QStringList());
    // A group the user left or that was dissolved loses its row in the window.
    QCOMPARE(chat->hasChatItem(QStringLiteral("B4001")), !removed);
    QCOMPARE(broRequests(), asked ? 1 : 0);
    // The same report from a member changes nothing.
    auto forged = reportMessage(reportType);
    // Only the sender changes, so the sender is what decides whether a report takes effect.
    forged->setSenderId(QStringLiteral("10002"));
    vFriendChatManager::getInstance()->handleGroupSystemMsg(forged);
    // The log is never cleared in between, so a removed row must stay at 1 and not reach 2.
    QCOMPARE(removedIds().size(), removed ? 1 : 0);
    QCOMPARE(broRequests(), asked ? 1 : 0);
}

void TstFriendChat::groupNoticeRefreshes_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("asks");
    QTest::newRow("group data") << "1#x"
                                << "10002" << 1;
    QTest::newRow("admin mute") << "6#fullForbid#x"
                                << "brenik_admin" << 1;
    // fullForbid is recognised in field 1 or as a comma part of field 2, here fullForbid,1. The
    // member row below has the word too but does not refresh.
    QTest::newRow("admin mute in field 2") << "6#a#fullForbid,1"
                                           << "brenik_admin" << 1;
    QTest::newRow("admin other") << "6#a#b"
                                 << "brenik_admin" << 0;
    QTest::newRow("member mute text") << "6#fullForbid#x"
                                      << "10002" << 0;
    QTest::newRow("other notice") << "11#x"
                                  << "10002" << 0;
}

// Each preview of a refreshing notice asks for the group's data; receiving
// it asks nothing (only the IM service's group reports do).
void TstFriendChat::groupNoticeRefreshes()
{
    QFETCH(QString, data);
    QFETCH(QString, sender);
    QFETCH(int, asks);
    // The spy must exist before the first handled notice, so that a request on receipt would be
    // caught as well.
    QSignalSpy asked(VGroupMgr::getInstance(), &VGroupMgr::signalUpdate);
    vFriendChatManager* chat = vFriendChatManager::getInstance();
    const auto notice = noticeMessage(data, false, sender);
    chat->handleGroupSystemMsg(notice);
    chat->handleGroupSystemMsg(noticeMessage(data, false, sender));
    QCOMPARE(asked.count(), 0);
    vFriendChatManager::getCustomBriefText(data, notice);
    vFriendChatManager::getCustomBriefText(data, notice);
    vFriendChatManager::getBriefText(notice, true);
    // Three previews are made of one message. With asks 1 the signal must come 3 times, so
    // repeated requests are not merged; getBriefText triggers it just as the direct calls do.
    QCOMPARE(asked.count(), 3 * asks);
    // Data such as 1#x holds no group id, so B4001 can only come from the message's conversation.
    for (const QList<QVariant>& call : asked)
        QCOMPARE(call.first().toString(), QStringLiteral("B4001"));
}

CV_TEST_MAIN(TstFriendChat)
#include "tst_friendchat.moc"
