/*
 * Draws one group as a small card and turns a click anywhere on it into sigOpenBroCardWidget.
 * requestMyBroGroupInfo stores the group, fills in the name and starts the asynchronous avatar and
 * level requests, whose replies later replace the pictures on the labels. Until the level reply
 * arrives, the card keeps the level 1 logo from setupUi. The stored m_Info is also what the click
 * sends out, so a card without a broId stays inert.
 */
#include "vBroMiniCardItem.h"

#include "BroGroupCmd.h"
#include "KxServerComm.h"
#include "PixmapUtils.h"
#include "vBroRoomLayout.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// The same 21 by 21 size that setupUi gives each avatar label.
const QRect kAvatarRect(0, 0, 21, 21);

QPixmap circleAvatar(const QPixmap& picture)
{
    return generatePixmap(picture, kAvatarRect, 21, false, 0, Qt::white);
}

using vBroRoomLayout::placedLabel;

} // namespace

vBroMiniCardItem::vBroMiniCardItem(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    label_more->hide();
    connect(pushButton_openWidget, &QPushButton::clicked, this, &vBroMiniCardItem::sltOpenBtnClick);
}

vBroMiniCardItem::~vBroMiniCardItem() = default;

void vBroMiniCardItem::setupUi()
{
    setObjectName(QStringLiteral("vBroMiniCardItem"));
    setWindowTitle(QStringLiteral("vBroMiniCardItem"));
    setFixedSize(117, 143);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 117, 143);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("#widget{border-image: url(:/BroGroup/BroGroup/broMiniCardBg.png);}"));
    label_Logo = placedLabel(widget, "label_Logo", QRect(1, 1, 113, 112));
    label_Logo->setAlignment(Qt::AlignCenter);
    label_Logo->setStyleSheet(QStringLiteral("border-image: url(:/BroGroup/BroGroup/broMiniLogoLv1.png);"));
    label_groupName = placedLabel(widget, "label_groupName", QRect(35, 66, 46, 10));
    label_groupName->setAlignment(Qt::AlignCenter);
    label_groupName->setTextFormat(Qt::PlainText);
    label_groupName->setStyleSheet(
        QStringLiteral("color: rgba(255, 227, 203, 1); font: 7px \"微软雅黑\"; background: transparent;"));
    label_groupName->setText(QStringLiteral("兄弟团"));
    widget_user = new QWidget(widget);
    widget_user->setObjectName(QStringLiteral("widget_user"));
    widget_user->setGeometry(0, 110, 113, 31);
    // The steps of 17 and 15 px are smaller than the 21 px labels, so neighbours overlap by 4 to 6
    // px, with the later one on top.
    const int xs[5] = { 7, 24, 41, 56, 71 };
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "label_" + QByteArray::number(i + 1);
        m_avatars[i] = placedLabel(widget_user, name.constData(), QRect(xs[i], 3, 21, 21));
    }
    label_more = placedLabel(widget_user, "label_more", QRect(86, 3, 21, 21));
    label_more->setStyleSheet(QStringLiteral("border-image: url(:/BroGroup/BroGroup/broMiniMore.png);"));
    pushButton_openWidget = new QPushButton(widget);
    pushButton_openWidget->setObjectName(QStringLiteral("pushButton_openWidget"));
    pushButton_openWidget->setGeometry(1, 1, 115, 140);
    // Without "border: none" the style paints the button's frame over the card.
    pushButton_openWidget->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // The button has to stay topmost, or the labels and widget_user would cover parts of it.
    pushButton_openWidget->raise();
}

void vBroMiniCardItem::requestMyBroGroupInfo(const OnlineBroGroupInfo& info)
{
    // Stored before the check, so an empty broId also replaces the earlier group and disables the
    // click.
    m_Info = info;
    if (m_Info.broId.isEmpty())
        return;
    label_groupName->setText(m_Info.broGroupName);
    // With five members the mark stays hidden; with six or more it shows beside the first five
    // avatars.
    label_more->setVisible(m_Info.info.size() > 5);
    int number = 0;
    for (const BroMemberEntry& member : m_Info.info) {
        // Counted from 1 for every member, cloaked ones included, so each picture keeps its place
        // whatever order the replies arrive in. With seven members, numbers 6 and 7 are still
        // requested, and setMemberAvatar drops them.
        ++number;
        // A cloaked member gets the shared picture, and no request is made for the real one.
        if (member.warriorCloak) {
            setMemberAvatar(circleAvatar(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png"))), number);
            continue;
        }
        QPointer<vBroMiniCardItem> self(this);
        vUserImageInfoManager::getInstance()
            ->requestLogoByUrl(member.userId, member.headUrl, true)
            .then(this,
                  [self, number](const QString& path) {
                      if (!self)
                          return;
                      const QPixmap picture(path);
                      // A file that does not load as a picture leaves the label unchanged.
                      if (!picture.isNull())
                          self->setMemberAvatar(circleAvatar(picture), number);
                  })
            .fail(this, [] {});
    }
    requestLevel();
}

void vBroMiniCardItem::requestLevel()
{
    QPointer<vBroMiniCardItem> self(this);
    BroGroupCmd_getMyBroGroupInfo(m_Info.broId)
        .then(this,
              [self](const KxServerResponse& reply) {
                  // Only a reply with code 1 and a message is used; anything else keeps the
                  // current logo.
                  if (!self || reply.code != 1 || !reply.pbMsg)
                      return;
                  const VProtoMsgPtr data = reply.pbMsg->getMutableMessage(QStringLiteral("broGroupData"));
                  if (!data || !data->hasField(QStringLiteral("level")))
                      return;
                  int level = 1;
                  data->getInt32(QStringLiteral("level"), &level, 1);
                  // The level picks the resource by name: level 3 loads broMiniLogoLv3.png.
                  self->label_Logo->setStyleSheet(
                      QStringLiteral("border-image: url(:/BroGroup/BroGroup/broMiniLogoLv%1.png);").arg(level));
              })
        .fail(this, [] {});
}

void vBroMiniCardItem::setMemberAvatar(const QPixmap& picture, int position)
{
    // This bounds check also protects m_avatars from the unbounded numbers that
    // requestMyBroGroupInfo passes in.
    if (position < 1 || position > 5)
        return;
    m_avatars[position - 1]->setPixmap(picture);
}

void vBroMiniCardItem::sltOpenBtnClick()
{
    if (m_Info.broId.isEmpty())
        return;
    emit sigOpenBroCardWidget(m_Info);
}
