/*
 * Draws a gift message as a chat card and tracks which of these messages have been accepted. A
 * card takes ids and time from the message, the rest from JSON, and asks the shared vChatGiftData
 * about gifts the viewer did not send. That object gathers the ids, queries them together and
 * signals the ones not yet accepted; each card picks out its own id and shows its button. A click
 * hides the button and sends the acceptance, and a failure signal brings the button back.
 */
#include "vChatGiftItem.h"

#include "BagCmd.h"
#include "MessageCmd.h"
#include "vChatCardJson.h"
#include "vChatUserIni.h"
#include "vFriendChatManager.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VToast.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
const QString kGiftIniFile = QStringLiteral("ChatGift.ini");
constexpr int kGiftNameWidth = 80;
constexpr int kGiftToastMs = 2000;
constexpr int kGiftReplyOk = 1;
const QString kGiftGreySpan = QStringLiteral("<span style=' font-size:10pt; color:rgba(34, 35, 64, 50%);'>%1</span>");

QString giftMyId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// Empty when there is no user info for the id; updateView has its own fallbacks for that.
QString giftNickName(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : QString();
}

} // namespace

// ---- vChatGiftData ----

vChatGiftData::vChatGiftData()
{
    loadConfirmed();
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQueryDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &vChatGiftData::queryGiftStatus);
}

vChatGiftData* vChatGiftData::getInstance()
{
    return VInstanceOwner::instance<vChatGiftData>();
}

// A key being present is what marks a message as accepted; the value stored with it is not looked
// at.
void vChatGiftData::loadConfirmed()
{
    for (const QString& key : vChatUserIni::keys(kGiftIniFile))
        m_confirmed.insert(key);
}

// Set and file change together, so the id counts at once and is still known when loadConfirmed
// next reads the file.
void vChatGiftData::markConfirmed(const QString& msgId)
{
    m_confirmed.insert(msgId);
    vChatUserIni::setValue(kGiftIniFile, msgId, true);
}

void vChatGiftData::checkGiftStatus(stChatGiftInfo info)
{
    // No signal is sent for a known id: the card's button has been hidden since its constructor
    // and simply stays so.
    if (m_confirmed.contains(info.msgId))
        return;
    // Keyed by message id, so a card that asks twice still puts its id into the batch once.
    m_pending[info.msgId] = info.msgTime;
    // start() restarts a running timer. Cards asking at 0, 400 and 900 ms lead to one query at
    // 1900 ms.
    m_timer.start();
}

void vChatGiftData::queryGiftStatus()
{
    // Filled in the same pass, so the date at an index belongs to the id at that index.
    QStringList msgIdList;
    QStringList msgDateList;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        msgIdList.append(it.key());
        msgDateList.append(QDateTime::fromSecsSinceEpoch(it.value()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    if (msgIdList.isEmpty() || msgDateList.isEmpty())
        return;
    // Emptied before the reply arrives, so ids asked for meanwhile form the next batch. After a
    // failed query an id is sent again only when a card calls checkGiftStatus again.
    m_pending.clear();
    MessageCmd_getMsgConfirmStatus(msgIdList, msgDateList).then(this, [this, msgIdList](const KxServerResponse& reply) {
        if (reply.code != kGiftReplyOk) {
            vFriendChatManager::getInstance()->showToast(reply.text);
            return;
        }
        // Without a message body nothing is known about the ids: none is recorded and none is
        // signalled, so the buttons stay hidden.
        if (!reply.pbMsg)
            return;
        const QStringList answered = reply.pbMsg->getRepeatedString(QStringLiteral("datas"));
        const QSet<QString> datas(answered.cbegin(), answered.cend());
        // All accepted ids are recorded before the first signal goes out, so a slot that calls
        // isConfirmed sees the whole answer. With a, b and c asked and a and c answered, those two
        // are stored and only b is signalled, with false.
        for (const QString& id : msgIdList) {
            if (datas.contains(id))
                markConfirmed(id);
        }
        for (const QString& id : msgIdList) {
            if (!datas.contains(id))
                emit sigChatGiftStatus(id, false);
        }
    });
}

// Recorded only once the server accepted: a refused or lost acceptance
// leaves the gift open for another try.
void vChatGiftData::confirmGift(stChatGiftInfo info)
{
    const QString msgDate = QDateTime::fromSecsSinceEpoch(info.msgTime).toString(QStringLiteral("yyyy-MM-dd"));
    const QString msgId = info.msgId;
    BagCmd_confirmGiftByChat(info.senderId, info.giftId, info.giftNum, info.orderId, msgId, msgDate, info.roomId)
        .then(this, [this, msgId](const KxServerResponse& reply) {
            if (reply.code == kGiftReplyOk) {
                markConfirmed(msgId);
                return;
            }
            // The toast needs a text, but the signal below goes out either way, since the card hid
            // its button when it was clicked.
            if (!reply.text.isEmpty())
                vFriendChatManager::getInstance()->showToast(reply.text);
            emit sigConfirmFailed(msgId);
        });
}

// ---- vChatGiftItem ----

void vChatGiftItemForm::setupUi(QWidget* card)
{
    card->setObjectName(QStringLiteral("vChatGiftItem"));
    card->resize(210, 80);
    card->setMinimumSize(210, 80);
    frame = new QFrame(card);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 4, 204, 76);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setStyleSheet(
        QStringLiteral("QFrame#frame{border-radius:12px;background:qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                       "stop:0 #DCFDFF, stop:1 #FFEBFE);}"));
    label_image = new QLabel(card);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setGeometry(16, 10, 56, 56);
    label_image->setStyleSheet(QStringLiteral("background:transparent;"));
    label_image->setScaledContents(true);
    label_name = new QLabel(card);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(82, 19, 125, 18);
    label_name->setStyleSheet(QStringLiteral("background:transparent;font-size:14px;color:#222340;"));
    label_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sample text, as in label_num below; updateView replaces both once the card's data has been
    // read.
    label_name->setText(QStringLiteral("被罚去月亮 送你"));
    label_num = new QLabel(card);
    label_num->setObjectName(QStringLiteral("label_num"));
    label_num->setGeometry(82, 42, 110, 15);
    label_num->setStyleSheet(QStringLiteral("background:transparent;font-size:12px;font-weight:bold;color:#5F3CFF;"));
    // The gift name can come from the card's data and is not escaped, so it must not be taken for
    // markup. label_name does show markup and therefore gets escaped names.
    label_num->setTextFormat(Qt::PlainText);
    label_num->setText(QStringLiteral("七夕礼物x1"));
    pushButton_play = new QPushButton(card);
    pushButton_play->setObjectName(QStringLiteral("pushButton_play"));
    // The button starts 4 px above the frame and ends 5 px to the right of it (149 + 60 = 209
    // against 204), so it overlaps the frame's corner.
    pushButton_play->setGeometry(149, 0, 60, 20);
    pushButton_play->setCursor(Qt::PointingHandCursor);
    pushButton_play->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:5px;font-size:9px;color:#222324;"
                       "background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #00E6A8, "
                       "stop:1 #00E6D2);}"));
    pushButton_play->setText(QStringLiteral("点击查收"));
}

vChatGiftItem::vChatGiftItem(QSharedPointer<VImMsg> msg, QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    // Without a message the ids stay empty and m_own keeps its default of true, so the card is
    // drawn as the viewer's own and asks for no status.
    if (msg) {
        m_info.msgId = QString::number(msg->getUniqueId());
        m_own = msg->isOwn();
        m_info.senderId = msg->getSenderId();
        m_info.msgTime = msg->getTime();
        // Type 2 with an id not starting with 'G' fills roomId. Type 1 derives the receiver: if
        // viewer 100 sent the gift in conversation 200, it is 200; if 200 sent it, it is 100. In
        // other cases both stay empty, unless the JSON names a receiver.
        if (msg->getConvType() == 2 && !msg->getConvId().startsWith(QLatin1Char('G'))) {
            m_info.roomId = msg->getConvId();
        } else if (msg->getConvType() == 1) {
            m_info.receiveId = m_info.senderId == giftMyId() ? msg->getConvId() : giftMyId();
        }
    }
    // Hidden until the server's answer says that the gift is still open.
    ui.pushButton_play->hide();
    vChatGiftData* data = vChatGiftData::getInstance();
    connect(data, &vChatGiftData::sigChatGiftStatus, this, &vChatGiftItem::sltGiftStatus);
    // Every card listens to the one shared object, so each must compare the id before it reacts.
    connect(data, &vChatGiftData::sigConfirmFailed, this, [this](const QString& msgId) {
        if (msgId == m_info.msgId)
            ui.pushButton_play->show();
    });
    connect(ui.pushButton_play, &QPushButton::clicked, this, &vChatGiftItem::onAcceptClicked);
}

void vChatGiftItem::setData(QString json)
{
    if (json.isEmpty()) {
        qInfo() << "聊天礼物数据空";
        return;
    }
    // After a failed read the labels and m_info keep what they had.
    if (!readData(json))
        return;
    updateView();
}

bool vChatGiftItem::readData(const QString& json)
{
    QJsonObject data;
    QString error;
    if (!vChatCardJson::parseObject(json, data, error)) {
        qInfo().noquote() << "聊天礼物解析失败" << error;
        return false;
    }
    // Works on a copy, so a bad value halfway through leaves m_info whole. The copy starts from
    // m_info to keep the id, sender, time and room taken from the message.
    stChatGiftInfo read = m_info;
    // Read into locals because readText clears its target when the key is missing, which would
    // wipe the receiver the constructor derived from the message.
    QString receiveId;
    QString receiveNickName;
    if (!vChatCardJson::readText(data, "orderId", read.orderId) || !vChatCardJson::readText(data, "giftId", read.giftId)
        || !vChatCardJson::readText(data, "giftName", read.giftName)
        || !vChatCardJson::readText(data, "receiveId", receiveId)
        || !vChatCardJson::readText(data, "receiveNickName", receiveNickName)
        || !vChatCardJson::readInt32(data, "giftNum", read.giftNum)) {
        qInfo().noquote() << "聊天礼物解析失败" << QStringLiteral("unexpected value type");
        return false;
    }
    if (!receiveId.isEmpty())
        read.receiveId = receiveId;
    if (!receiveNickName.isEmpty())
        read.receiveNickName = receiveNickName;
    m_info = read;
    return true;
}

// An unknown receiver counts as the viewer, so the button can still be offered.
bool vChatGiftItem::isReceiver() const
{
    return m_info.receiveId.isEmpty() || m_info.receiveId == giftMyId();
}

// Names are cut before they are escaped; the template around them is ours.
// They are measured in the fonts the style sheets give the labels.
void vChatGiftItem::updateView()
{
    // A card that was never shown has not been polished yet, and its labels would still report the
    // default font instead of the one in their style sheets.
    ensurePolished();
    const QFontMetrics nameMetrics = ui.label_name->fontMetrics();
    const auto cut = [&nameMetrics](const QString& name) {
        // Escaping first would let the cut fall inside an entity: "A&B" becomes "A&amp;B", which
        // could end in "&am". It would also measure characters that are not shown.
        return nameMetrics.elidedText(name, Qt::ElideRight, kGiftNameWidth).toHtmlEscaped();
    };
    QString senderName = giftNickName(m_info.senderId);
    if (senderName.isEmpty())
        senderName = m_info.senderId;
    // The receiver's name is taken from the card, then from the user info, and last from the
    // sender's name.
    if (m_own) {
        QString receiverName = m_info.receiveNickName;
        if (receiverName.isEmpty())
            receiverName = giftNickName(m_info.receiveId);
        if (receiverName.isEmpty())
            receiverName = senderName;
        ui.label_name->setText(kGiftGreySpan.arg(QStringLiteral("你送")) + QLatin1Char(' ') + cut(receiverName));
    } else {
        if (m_info.receiveId == giftMyId())
            ui.label_name->setText(cut(senderName) + kGiftGreySpan.arg(QStringLiteral("送你")));
        else
            ui.label_name->setText(kGiftGreySpan.arg(QStringLiteral("TA送 ")) + cut(m_info.receiveNickName));
        // Asked for gifts to other people too; sltGiftStatus ignores the answer when the viewer is
        // not the receiver.
        vChatGiftData::getInstance()->checkGiftStatus(m_info);
    }
    QString giftName = m_info.giftName;
    if (giftName.isEmpty())
        giftName = VGiftListMgr::getInstance()->getGiftInfoById(m_info.giftId).giftName;
    // Only the name is cut, before the count is added, so a long name cannot push the count into
    // the cut.
    giftName = ui.label_num->fontMetrics().elidedText(giftName, Qt::ElideRight, kGiftNameWidth);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a gift name stays
    // plain text.
    ui.label_num->setText(QStringLiteral("%1x%2").arg(giftName, QString::number(m_info.giftNum)));
    showGiftPicture();
}

// A picture file already on disk is shown at once; otherwise it is requested by its address and
// set when it arrives. With neither, the label stays as it is.
void vChatGiftItem::showGiftPicture()
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(m_info.giftId);
    if (!path.isEmpty() && QFile::exists(path)) {
        ui.label_image->setPixmap(QPixmap(path));
        return;
    }
    const QString url = gifts->getGiftImageUrlById(m_info.giftId);
    if (url.isEmpty())
        return;
    // The card may be destroyed before the download ends; the QPointer then turns null and the
    // result is dropped.
    QPointer<QLabel> label = ui.label_image;
    vUserImageInfoManager::getInstance()->requestTempImage(url).then(this, [label](const QString& file) {
        if (label && !file.isEmpty())
            label->setPixmap(QPixmap(file));
    });
}

void vChatGiftItem::sltGiftStatus(QString msgId, bool status)
{
    if (msgId != m_info.msgId || !isReceiver())
        return;
    ui.pushButton_play->setVisible(!status);
}

void vChatGiftItem::onAcceptClicked()
{
    // Returns before the button is hidden, so the card remains open and nothing is sent.
    if (m_info.giftId.isEmpty()) {
        vFriendChatManager::getInstance()->showToast(QStringLiteral("礼物id不存在"));
        return;
    }
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    // A withdrawn or expired gift brings a toast instead of the animations, but its acceptance is
    // still sent below. The animations do not wait for the server's reply.
    if (gifts->isGiftInvalid(m_info.giftId)) {
        VToast::getInstance()->showToast(QStringLiteral("礼物已下架"), kGiftToastMs);
    } else if (!gifts->checkGiftValid(m_info.giftId, VLiveSession::getInstance()->getServerTime(), false)) {
        VToast::getInstance()->showToast(QStringLiteral("礼物已过期"), kGiftToastMs);
    } else {
        vFriendChatManager* window = vFriendChatManager::getInstance();
        window->playGiftFlash(m_info.giftId);
        window->playGiftBanner(m_info.giftId, m_info.senderId, giftMyId());
    }
    // Hidden before the request, so a second click cannot send it twice and a failure signal that
    // shows the button again is not undone.
    ui.pushButton_play->hide();
    vChatGiftData::getInstance()->confirmGift(m_info);
}
