// The chat page's custom notices and its two greetings.
#include "vFriendChatWidget.h"

#include "SharedTables.h"
#include "vBroInviteMessage.h"
#include "VBrotherBlessItem.h"
#include "VBrotherInviteWidget.h"
#include "VBrotherUpWidget.h"
#include "vChatGiftItem.h"
#include "vChatMysteryMedal.h"
#include "vChatRecreationItem.h"
#include "vChatRoomShare.h"
#include "vChatSystemHello.h"
#include "vChatTextBrowser.h"
#include "vChatUserIni.h"
#include "VCustomItem.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImMsg.h"
#include "VLiveSession.h"
#include "VMessageMgr.h"
#include "vRedEnvelopeBrothersMessageItem.h"
#include "VSystemConfigMgr.h"
#include "vUserInfoManager.h"
#include "VWelcomeWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegExp>
#include <QVBoxLayout>

namespace {
const char kNoticeUnsupported[] = "[此版本不支持该类型消息, 请更新到最新版本]";
const char kNoticeAdminIcon[] = ":/BroGroup/BroGroup/brogroup_admin.png";
const char kNoticeHighlight[] = "<font color=#00FFD1>%1</font>";
constexpr int kNoticeServiceGreeting = 68;

QString noticeUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// An unparsable text gives an empty object.
QJsonObject noticeJson(const QString& text)
{
    // Valid JSON whose top level is an array also gives an empty object, so the readers below see
    // missing keys and never have to handle an error.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString noticeJsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString noticeString(const QJsonObject& object, const char* key)
{
    // A missing key gives an empty string, and so does a value that is not a JSON string: an id
    // sent as the number 5 reads as empty.
    return object.value(QLatin1String(key)).toString();
}

// The template is ours; the argument is whoever filled it.
QString templateNoticeText(const QString& id, const QString& arg)
{
    QString text = VMessageMgr::getInstance()->getMessageInfoById(id).content;
    // The argument is escaped before it goes into the font tag, so the label can be rich text
    // without the argument adding markup of its own.
    text.replace(QStringLiteral("{1}"), QString::fromUtf8(kNoticeHighlight).arg(arg.toHtmlEscaped()));
    // These two templates name the square in their own wording, so that phrase gets the same
    // highlight as the argument.
    if (id == QLatin1String("44") || id == QLatin1String("46"))
        text.replace(QStringLiteral("扩列广场"), QString::fromUtf8(kNoticeHighlight).arg(QStringLiteral("扩列广场")));
    return text;
}

QString envelopeTakenText(const QJsonObject& info)
{
    const QString owner = noticeString(info, "userId");
    const QString taker = noticeString(info, "gainUserId");
    // Someone opening their own envelope needs different wording, and again when that someone is
    // the current user. If the ids differ, both nicknames are shown.
    if (owner == taker) {
        if (taker == noticeUserId())
            return QStringLiteral("我领取了自己的红包");
        return QStringLiteral("%1领取了自己的红包").arg(noticeString(info, "gainNickName"));
    }
    return QStringLiteral("%1领取了%2的红包").arg(noticeString(info, "gainNickName"), noticeString(info, "nickName"));
}

QString giftAcceptedText(const QJsonObject& info)
{
    const VGroupMgr* groups = VGroupMgr::getInstance();
    const QString me = noticeUserId();
    // The nicknames arrive percent-encoded and are decoded first. Whichever side is the current
    // user is then replaced by "你", so a receiver sees "你查收了" followed by the sender's name.
    QString sender = groups->percentDecode(noticeString(info, "senderNickName"));
    QString receiver = groups->percentDecode(noticeString(info, "receiveNickName"));
    if (noticeString(info, "senderId") == me)
        sender = QStringLiteral("你");
    if (noticeString(info, "receiveId") == me)
        receiver = QStringLiteral("你");
    return QStringLiteral("%1查收了%2的礼物").arg(receiver, sender);
}

// The nobility text: its lines as paragraphs, the last underlined with the
// copy link of copyContent. Both come from the notice: escaped.
QString nobilityHtml(const QJsonObject& info)
{
    const QString copy = noticeString(info, "copyContent");
    QString text = noticeString(info, "msg");
    // The inserted line break puts the copy text on a line of its own. With msg "Code:{1}" and
    // copyContent "ABC" the text becomes two lines, "Code:" and "ABC".
    text.replace(QStringLiteral("{1}"), QStringLiteral("\n") + copy);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString html = QStringLiteral("<body style=\"font-weight:400; font-style:normal; \">");
    // Stops one short of the end, because the last line gets the underlined form with the link
    // below. A text without a line break skips the loop and is all last line.
    for (int i = 0; i + 1 < lines.size(); ++i)
        html += QStringLiteral(
                    "<p style=\" line-height: 18px; font: 14px Microsoft YaHei; margin-top:0px; margin-bottom:0px; "
                    "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">%1</p>")
                    .arg(lines.at(i).toHtmlEscaped());
    // split() yields at least one entry even for an empty text, so last() is valid here. The
    // link's target is the text to copy, not an address; addNoticeRow handles the click.
    html += QStringLiteral(
                "<p style=\"text-decoration: underline; line-height: 18px; font: 14px Microsoft YaHei;margin-top:0px; "
                "margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;\">%1 "
                "<a href=\"%2\"><span style=\"text-decoration: underline; color:#2e66ff;font: 14px Microsoft "
                "YaHei;\">复制</span></a></p></body>")
                .arg(lines.last().toHtmlEscaped(), copy.toHtmlEscaped());
    return html;
}
} // namespace

// Adds a row for each custom element of the message that has an empty ext, each under its own time
// label. Other elements are skipped.
void vFriendChatWidget::addCustomElements(QSharedPointer<VImMsg> msg, bool isNew)
{
    if (!msg)
        return;
    for (VMsgItem* element : msg->getMsgList()) {
        auto* custom = qobject_cast<VCustomItem*>(element);
        if (!custom || !custom->getExt().isEmpty())
            continue;
        // The label has to go in before the row to stand above it, at a point when it is not yet
        // known whether a row will follow.
        QLabel* timeLabel = addTimeLabel(msg);
        if (addCustomNotice(custom->getData(), msg, isNew)) {
            // Rows that are not new neither scroll the list nor bring up the card, so filling in
            // older messages leaves the reader's position alone.
            if (isNew) {
                if (convType == 1 && msg->getSenderId() == noticeUserId())
                    showSafeCard(true);
                scrollToBottom();
            }
        } else if (timeLabel) {
            // No row came, so the label is taken back. Removing it from the layout does not hide
            // it, hence both calls.
            timeLabel->hide();
            ui.verticalLayout_4->removeWidget(timeLabel);
        }
    }
}

// Splits the data into a type and two fields and returns true only if a row was really added. The
// caller relies on that to keep or withdraw the time label.
bool vFriendChatWidget::addCustomNotice(QString data, QSharedPointer<VImMsg> msg, bool isNew)
{
    if (data.isEmpty() || !msg)
        return false;
    // Either sign separates: "8#44#Tom" gives type 8, field1 "44" and field2 "Tom". Pieces after
    // the third are not used, so a field must not contain # or | itself.
    const QStringList fields = data.split(QRegExp(QStringLiteral("[#|]")));
    if (fields.size() < 2)
        return false;
    // Counted after the caller has added the time label, so the label is not mistaken for a row.
    const int before = ui.verticalLayout_4->count();
    // A type that is not a number becomes 0 and ends in the default case. A missing third piece
    // gives an empty field2.
    addNoticeRow(fields.at(0).toInt(nullptr, 10), fields.at(1), fields.value(2), msg, isNew);
    return ui.verticalLayout_4->count() > before;
}

// Chooses the widget by notice type. A case that returns without adding to the list is allowed and
// makes addCustomNotice report false; a new case that shows something must add its row before
// returning, not later.
void vFriendChatWidget::addNoticeRow(int type, const QString& field1, const QString& field2, QSharedPointer<VImMsg> msg,
                                     bool isNew)
{
    const bool own = msg->isOwn();
    switch (type) {
    case 1:
        return;
    case 6:
        // From the admin account this is a signal and not a message: it adds no row, and a
        // "fullForbid" in either field makes the group data be requested again.
        if (msg->getSenderId() == systemAdminAccount) {
            if (field1 == QLatin1String("fullForbid") || field2.contains(QLatin1String("fullForbid")))
                VGroupMgr::getInstance()->requestGroupData(convId);
        } else if (own) {
            // The sender sees the brief text as a bubble, while the others get the welcome widget.
            addBubbleRow(msg, isNew, vFriendChatManager::getBriefText(msg, false));
        } else {
            addRowWithAvatar(new VWelcomeWidget(msg, QString()), msg, QString());
        }
        return;
    case 8:
        // The highlight is a font tag, which has to be rendered as rich text. Here field1 is the
        // template id and field2 its argument.
        addNoticeLabel(templateNoticeText(field1, field2))->setTextFormat(Qt::RichText);
        return;
    case 11: {
        auto* card = new vChatRoomShare(field1);
        rowHolder.add(card);
        addRowWithAvatar(card, msg, QString());
        return;
    }
    case 12:
        // This type carries its text in the third piece; field1 is ignored.
        addNoticeLabel(field2);
        return;
    case 16:
    case 29: {
        auto* card = new vChatGiftItem(msg);
        rowHolder.add(card);
        card->setData(field1);
        addRowWithAvatar(card, msg, QString());
        return;
    }
    case 21: {
        auto* card = new vChatMysteryMedal(msg);
        rowHolder.add(card);
        card->setData(field1);
        addRowWithAvatar(card, msg, QString());
        return;
    }
    case 17:
        addGreetingRow(field1, msg);
        return;
    case 20: {
        auto* card = new vChatRecreationItem(msg->getUniqueId());
        rowHolder.add(card);
        card->setData(field1);
        addRowWithAvatar(card, msg, QString());
        return;
    }
    case 22: {
        auto* card = new vRedEnvelopeBrothersMessageItem;
        rowHolder.add(card);
        card->setMessage(field1);
        addRowWithAvatar(card, msg, QString());
        return;
    }
    case 23:
        addNoticeLabel(envelopeTakenText(noticeJson(field1)));
        return;
    case 24:
        if (!field1.isEmpty())
            addBlessingRow(field1, msg);
        return;
    case 25:
        if (!field1.isEmpty())
            addGreetingRow(noticeString(noticeJson(field1), "msg"), msg);
        return;
    case 26:
    case 31:
        // The widget is for someone else's message that has content. An own message, or one with
        // an empty field1, falls back to the brief text, so this case still adds a row.
        if (!field1.isEmpty() && !own)
            addRowWithAvatar(new VWelcomeWidget(msg, field1), msg, QString());
        else
            addBubbleRow(msg, isNew, vFriendChatManager::getBriefText(msg, false));
        return;
    case 27:
        // An empty field1 leaves no row, and the time label is withdrawn with it.
        if (!field1.isEmpty())
            addInvitationRow(field1, msg);
        return;
    case 28:
        addNoticeLabel(noticeString(noticeJson(field1), "msg"));
        return;
    case 30:
        addNoticeLabel(giftAcceptedText(noticeJson(field1)));
        return;
    case 32:
        // The bubble can be null, in which case the row stands without one and there is nothing to
        // connect.
        if (vChatTextBrowser* bubble = addBubbleRow(msg, isNew, nobilityHtml(noticeJson(field1)))) {
            bubble->setEnabled(true);
            // Clicking the link puts its target, the copy text, on the clipboard. With the bubble
            // as context object, the connection ends when the bubble is destroyed.
            connect(bubble, &QTextBrowser::anchorClicked, bubble,
                    [](const QUrl& link) { QGuiApplication::clipboard()->setText(link.toString()); });
        }
        return;
    default:
        // Types this build does not know still get a row, which tells the user to update.
        addNoticeLabel(QString::fromUtf8(kNoticeUnsupported));
        return;
    }
}

// A message row holding one bubble; the row stands with its avatar also
// when no bubble resulted.
vChatTextBrowser* vFriendChatWidget::addBubbleRow(QSharedPointer<VImMsg> msg, bool isNew, const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 5, 0, 5);
    rowHolder.add(row);
    vChatTextBrowser* bubble = buildTextBubble(msg, isNew, text);
    if (bubble) {
        layout->addWidget(bubble, 0, Qt::AlignTop);
        // Leaves 200 pixels of the list's width free: in a list 900 wide a bubble may grow to 700.
        // The width is read once, when the row is built.
        bubble->setMaxWidth(ui.widgetBrowser->width() - 200);
    }
    addRowWithAvatar(row, msg, QString());
    return bubble;
}

void vFriendChatWidget::addBlessingRow(const QString& field1, QSharedPointer<VImMsg> msg)
{
    QJsonObject info = noticeJson(field1);
    // The item gets its group from the conversation, and insert() replaces a groupId already in
    // the notice. If field1 could not be parsed, the item still receives an object with this one
    // key.
    info.insert(QStringLiteral("groupId"), convId);
    auto* item = new VBrotherBlessItem(noticeJsonText(info));
    connect(item, &VBrotherBlessItem::sigBroGroupUp, this, &vFriendChatWidget::openBroGroupLevelUp);
    addRowWithAvatar(item, msg, QString::fromUtf8(kNoticeAdminIcon));
}

void vFriendChatWidget::addInvitationRow(const QString& field1, QSharedPointer<VImMsg> msg)
{
    // The card needs to know who sent it and whether that was the current user, which field1 alone
    // does not say, so cardJson gets both.
    auto* item = new vBroInviteMessage(vBroInviteMessage::cardJson(field1, msg->getSenderId(), msg->isOwn()));
    connect(item, &vBroInviteMessage::sigInviteDlg, this, &vFriendChatWidget::openBroInvitation);
    addRowWithAvatar(item, msg, QString());
}

// Shows a greeting once, in a chat with a service account. The flag counts as true while the file
// has no entry and is set to false after the greeting is added.
void vFriendChatWidget::showServiceHello()
{
    if (convId.isEmpty() || !vUserInfoManager::getInstance()->isServiceAccount(convId))
        return;
    const QString file = QStringLiteral("CvsettingTemp.ini");
    if (vChatUserIni::value(file, QStringLiteral("ServiceHello"), true).toBool()) {
        // The greeting is built locally as if the account had written it: conversation and sender
        // are both convId, and it is marked as not own. It then takes the same path as other
        // messages through appendMessage.
        QSharedPointer<VImMsg> msg(new VImMsg);
        msg->setConvId(convId);
        msg->setSenderId(convId);
        msg->setOwn(false);
        msg->setConvType(1);
        // Server time is used, so a wrong local clock does not give the greeting a wrong time.
        msg->setTime(VLiveSession::getInstance()->getServerTime());
        msg->addTextItem(VSystemConfigMgr::getInstance()->getInfoByDefine(kNoticeServiceGreeting).value);
        appendMessage(msg, false);
        vChatUserIni::setValue(file, QStringLiteral("ServiceHello"), false);
    }
}

void vFriendChatWidget::showSystemHello()
{
    if (convId.isEmpty())
        return;
    const QString file = QStringLiteral("ChatSys.ini");
    // The file keeps, for each conversation id, the server date of its last card. The same date
    // means it was already shown today; a missing entry reads as empty, so a first visit gets the
    // card.
    const QString day = vChatUserIni::serverDate();
    if (vChatUserIni::value(file, convId).toString() == day)
        return;
    // Stored before the card is built, so a second call on the same day stops at the check above.
    vChatUserIni::setValue(file, convId, day);
    auto* card = new vChatSystemHello;
    rowHolder.add(card);
    appendToList(card);
}
