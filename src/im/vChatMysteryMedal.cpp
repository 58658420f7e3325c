#include "vChatMysteryMedal.h"

#include "MessageCmd.h"
#include "vChatCardJson.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VImMsg.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
constexpr int kMedalNameWidth = 110;
constexpr int kMedalReplyOk = 1;
const QString kMedalButtonStyle
    = QStringLiteral("border:none;background-image: url(:/Chat/FriendChat/chat_mystery_button.png);font-size: 9px;"
                     "font-family: 微软雅黑;color: #A9178C;padding-top:-3px;");

QPushButton* medalButton(QWidget* card, const char* objectName, const QString& text)
{
    auto* button = new QPushButton(card);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(149, 0, 60, 20);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(kMedalButtonStyle);
    button->setText(text);
    return button;
}
} // namespace

void vChatMysteryMedalForm::setupUi(QWidget* card)
{
    card->setObjectName(QStringLiteral("vChatMysteryMedal"));
    card->resize(210, 80);
    card->setMinimumSize(210, 80);
    frame = new QFrame(card);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 4, 204, 76);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(
        QStringLiteral("border-radius:12px;background-image: url(:/Chat/FriendChat/chat_mystery_bg.png);"));
    label_image = new QLabel(card);
    label_image->setObjectName(QStringLiteral("label_image"));
    label_image->setGeometry(16, 10, 56, 56);
    label_image->setScaledContents(true);
    label_image->setStyleSheet(QStringLiteral("background:transparent;"));
    label = new QLabel(card);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(82, 19, 125, 18);
    label->setStyleSheet(
        QStringLiteral("background:transparent;font-size: 12px;font-family: 微软雅黑;color: #FFC58B;"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->setText(QStringLiteral("心动的选择送给你的"));
    label_name = new QLabel(card);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(82, 42, 110, 15);
    label_name->setStyleSheet(QStringLiteral(
        "background:transparent;font-size: 12px;font-family: 微软雅黑;font-weight:bold;color: #FFFFFF;"));
    label_name->setTextFormat(Qt::PlainText);
    label_name->setText(QStringLiteral("占卜勋章"));
    pushButton_get = medalButton(card, "pushButton_get", QStringLiteral("点击查收"));
    pushButton_read = medalButton(card, "pushButton_read", QStringLiteral("去查看 >"));
}

vChatMysteryMedal::vChatMysteryMedal(QSharedPointer<VImMsg> msg, QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    if (msg)
        senderId = msg->getSenderId();
    ui.pushButton_get->hide();
    connect(ui.pushButton_get, &QPushButton::clicked, this, &vChatMysteryMedal::requestReward);
    ui.pushButton_read->hide();
    connect(ui.pushButton_read, &QPushButton::clicked, this, &vChatMysteryMedal::onReadClicked);
}

void vChatMysteryMedal::setData(QString json)
{
    if (json.isEmpty()) {
        qInfo() << "聊天占卜数据空";
        return;
    }
    if (!readData(json))
        return;
    updateView();
}

bool vChatMysteryMedal::readData(const QString& json)
{
    QJsonObject data;
    QString error;
    if (!vChatCardJson::parseObject(json, data, error)) {
        qInfo() << "聊天占卜解析失败" << error;
        return false;
    }
    qint32 readType = 0;
    qint32 readReward = 0;
    QString readName;
    QString readIcon;
    QString readUuId;
    if (!vChatCardJson::readInt32(data, "msgType", readType) || !vChatCardJson::readText(data, "name", readName)
        || !vChatCardJson::readText(data, "icon", readIcon) || !vChatCardJson::readInt32(data, "rewardType", readReward)
        || !vChatCardJson::readText(data, "uuId", readUuId)) {
        qInfo() << "聊天占卜解析失败" << QStringLiteral("unexpected value type");
        return false;
    }
    msgType = readType;
    name = readName;
    icon = readIcon;
    rewardType = readReward;
    uuId = readUuId;
    return true;
}

void vChatMysteryMedal::updateView()
{
    // The bold style-sheet font is the label's only once polished.
    ui.label_name->ensurePolished();
    ui.label_name->setText(ui.label_name->fontMetrics().elidedText(name, Qt::ElideRight, kMedalNameWidth));
    const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + icon;
    QPointer<QLabel> image = ui.label_image;
    vUserImageInfoManager::getInstance()->requestTempImage(url).then(this, [image](const QString& file) {
        if (image && !file.isEmpty())
            image->setPixmap(QPixmap(file));
    });
    requestStatus();
}

void vChatMysteryMedal::requestStatus()
{
    QPointer<vChatMysteryMedal> self = this;
    MessageCmd_getImMessageStatus({ uuId }).then(this, [self](const KxServerResponse& reply) {
        if (!self)
            return;
        if (reply.code != kMedalReplyOk) {
            vFriendChatManager::getInstance()->showToast(reply.text);
            return;
        }
        if (!reply.pbMsg)
            return;
        QVector<bool> datas;
        reply.pbMsg->getRepeatedBool(QStringLiteral("datas"), datas);
        if (datas.isEmpty())
            return;
        self->received = datas.first();
        self->ui.pushButton_get->setVisible(!self->received);
        self->ui.pushButton_read->setVisible(self->received);
    });
}

void vChatMysteryMedal::requestReward()
{
    QPointer<vChatMysteryMedal> self = this;
    MessageCmd_sendImMessageReward(uuId, msgType, rewardType, senderId)
        .then(this, [self](const KxServerResponse& reply) {
            if (!self)
                return;
            if (reply.code != kMedalReplyOk) {
                vFriendChatManager::getInstance()->showToast(reply.text);
                return;
            }
            vFriendChatManager::getInstance()->showToast(QStringLiteral("领取成功"));
            self->showReceived();
        });
}

void vChatMysteryMedal::showReceived()
{
    received = true;
    ui.pushButton_get->hide();
    ui.pushButton_read->show();
}

void vChatMysteryMedal::onReadClicked()
{
    if (received)
        vFriendChatManager::getInstance()->showToast(QStringLiteral("请到APP查看您的个性装扮"));
}
