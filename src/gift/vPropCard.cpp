/*
 * Builds a frameless card in code, fills it with a goods picture and a text, and leads the user to
 * the service chat. setupForm has to create the child widgets before the constructor connects the
 * two buttons, and the card stays hidden until showCard. useInvisibleCard does not touch the
 * card's widgets: it sends a command and reports through toasts.
 */
#include "vPropCard.h"

#include "KxPromiseError.h"
#include "PropCardCmd.h"
#include "VGiftListMgr.h"
#include "vGlobalWidgetManager.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VReplySettle.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
// %1 is the text colour and %2 the background; the two buttons pass the same pair of colours in
// opposite order.
const char kPropCardButtonStyle[] = "font-size: 14px;\ncolor: %1;\nbackground-color:%2;\nborder-radius: 19px;\n"
                                    "font-family: weiruanyahei;";

void propCardToast(const QString& text)
{
    VLiveSession::pages().showToast(text);
}
} // namespace

vPropCard::vPropCard(QWidget* parent)
    : MoveWidget(parent)
{
    setupForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(buttonOk, &QPushButton::released, this, &vPropCard::openKeFu);
    connect(buttonCacle, &QPushButton::released, this, &QWidget::hide);
    hide();
}

void vPropCard::setupForm()
{
    setObjectName(QStringLiteral("vPropCard"));
    setWindowTitle(QStringLiteral("定制卡使用"));
    resize(280, 234);
    // Siblings created later are drawn over this first child. The panel starts at y 50 while the
    // 100-pixel-high picture starts at 0, so the picture's upper half stands above the panel.
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(0, 50, 280, 184);
    label->setFont(QFont(QStringLiteral("微软雅黑"), 10));
    label->setStyleSheet(QStringLiteral("background-color: #F2F2F2;\nborder-radius: 15px;"));
    buttonCacle = new QPushButton(QStringLiteral("取消"), this);
    buttonCacle->setObjectName(QStringLiteral("buttonCacle"));
    buttonCacle->setGeometry(25, 172, 108, 38);
    buttonCacle->setStyleSheet(
        QString::fromLatin1(kPropCardButtonStyle).arg(QStringLiteral("#486DFF"), QStringLiteral("#ffffff")));
    buttonOk = new QPushButton(QStringLiteral("联系客服"), this);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setGeometry(147, 172, 108, 38);
    buttonOk->setStyleSheet(
        QString::fromLatin1(kPropCardButtonStyle).arg(QStringLiteral("#ffffff"), QStringLiteral("#486DFF")));
    labelText = new QLabel(QStringLiteral("请联系在线客服人员使用中等靓号卡"), this);
    labelText->setObjectName(QStringLiteral("labelText"));
    labelText->setGeometry(0, 128, 280, 20);
    QFont textFont = labelText->font();
    textFont.setFamily(QStringLiteral("weiruanyahei"));
    labelText->setFont(textFont);
    labelText->setStyleSheet(QStringLiteral("font-size: 14px;\nfont-family: weiruanyahei;"));
    labelText->setAlignment(Qt::AlignCenter);
    labelPic = new QLabel(this);
    labelPic->setObjectName(QStringLiteral("labelPic"));
    labelPic->setGeometry(90, 0, 100, 100);
}

void vPropCard::showCard(QString text, QString goodsId)
{
    const QPixmap picture(VGiftListMgr::getInstance()->getGiftImagePathById(goodsId));
    labelPic->setScaledContents(true);
    labelPic->setPixmap(picture);
    labelText->setText(text);
    // The card is placed relative to the room window: a room at (100, 50) puts it at (610, 410).
    // Without a room window it keeps its position.
    if (const QWidget* room = VLiveSession::pages().roomWindow())
        move(room->x() + 510, room->y() + 360);
    show();
}

void vPropCard::openKeFu()
{
    // With no service chat widget nothing is opened, but the card still closes.
    if (QWidget* serviceChat = vGlobalWidgetManager::getInstance()->getServiceChatWidget())
        VLiveSession::im().openServiceChat(serviceChat, false);
    close();
}

void vPropCard::useInvisibleCard(QString cardId)
{
    PropCardCmd_useInvisibleCard(cardId)
        .then(this,
              [](const KxServerResponse& reply) {
                  if (reply.code == KxResultCode::Success) {
                      propCardToast(QStringLiteral("使用成功"));
                      return;
                  }
                  // A refused card gives two toasts: this fixed one, then the error's message,
                  // because the throw below carries on to the fail handler, which also takes
                  // errors of the command itself.
                  propCardToast(QStringLiteral("使用隐身卡失败"));
                  throw KxPromiseError(promiseErrorMessage(reply), reply.code);
              })
        .fail(this, [](const KxPromiseError& error) { propCardToast(error.message()); });
}
