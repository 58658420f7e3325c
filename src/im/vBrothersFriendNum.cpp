/*
 * Builds one fixed-height row for a friend who can be invited and keeps its button in step with
 * the state of the invitation. setFriendData stores the record and the asking slot's index, then
 * lets updateInviteButton derive text, style and clickability from inviteStatus. A click runs
 * inviteFriend, which sends the stored ids to the server; its reply handler changes the stored
 * status, redraws the button and emits sigBroGroupYaoqing, by which the slot that asked recognises
 * its invitation.
 */
#include "vBrothersFriendNum.h"

#include "BroGroupCmd.h"
#include "vBroGroupPictures.h"
#include "VLiveSession.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

vBrothersFriendNum::vBrothersFriendNum(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vBrothersFriendNum"));
    setWindowTitle(QStringLiteral("Form"));
    resize(424, 80);
    setFixedHeight(80);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    label_img = new QLabel(this);
    label_img->setObjectName(QStringLiteral("label_img"));
    label_img->setGeometry(16, 20, 52, 52);
    // Half of the 52 pixel side, which rounds the label's box to a full circle.
    label_img->setStyleSheet(QStringLiteral("border-radius: 26px;"));
    label_nol = new QLabel(this);
    label_nol->setObjectName(QStringLiteral("label_nol"));
    label_nol->setGeometry(80, 32, 28, 28);
    label_name = new QLabel(this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(122, 31, 190, 24);
    label_name->setStyleSheet(QStringLiteral("font-size: 16px; color: #FFFFFF;"));
    // A friend's nickname is outside text.
    label_name->setTextFormat(Qt::PlainText);
    pushButton = new QPushButton(QStringLiteral("邀请好友"), this);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(328, 32, 80, 28);
    pushButton->setStyleSheet(
        QStringLiteral("background-color: rgba(1, 238, 195, 1); font-size: 12px; border-radius: 6px;"));
    connect(pushButton, &QPushButton::released, this, &vBrothersFriendNum::inviteFriend);
}

void vBrothersFriendNum::setFriendData(const BroFriendInfo& info, int index)
{
    m_info = info;
    m_index = index;
    // 52 by 52 and 26 repeat the size and border radius label_img got in the constructor; change
    // them together.
    vBroGroupPictures::showCircle(label_img, vBroGroupPictures::headUrl(info.headUrl), QSize(255, 255), QSize(52, 52),
                                  26);
    label_name->setText(info.nickName);
    vBroGroupPictures::showNobleIcon(label_nol, info.nobleId, 1);
    updateInviteButton();
}

void vBrothersFriendNum::updateInviteButton()
{
    // Only 0 leaves the friend open to an invitation; any other value shows the sent text and
    // blocks the button.
    if (m_info.inviteStatus == 0) {
        pushButton->setText(QStringLiteral("邀请好友"));
        pushButton->setStyleSheet(QStringLiteral(
            "background-color: rgba(1, 238, 195, 1); font-size: 12px; border-radius: 6px; color: #000000"));
        pushButton->setEnabled(true);
        return;
    }
    pushButton->setText(QStringLiteral("已发出邀请函"));
    pushButton->setStyleSheet(
        QStringLiteral("background-color: none; font-size: 12px; border-radius: 6px; color: #FFFFFF"));
    pushButton->setEnabled(false);
}

// Each click sends one invitation; the reply of a row replaced meanwhile is dropped.
void vBrothersFriendNum::inviteFriend()
{
    BroGroupCmd_inviteFriendJoinGroup(m_info.broGroupId, m_info.userId, m_info.memberType)
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // The stored status changes before the redraw, because updateInviteButton reads
                  // nothing else. The signal carries the slot's index, not the friend's, so that
                  // vBrothersNumWidget::markInvited can match it.
                  m_info.inviteStatus = 1;
                  updateInviteButton();
                  emit VLiveSession::getInstance()->sigBroGroupYaoqing(m_index);
              })
        .fail(this, [] { qInfo().noquote() << vCurrentFailure().message(); });
}
