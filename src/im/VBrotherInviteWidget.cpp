/*
 * Shows one invitation to a brothers group and acts on the user's answer. requestInvitation stores
 * the two ids, asks the server and, on code 1, stores the names and m_inviteState and brings the
 * card up. That number then drives both sides of the accept button: updateInviteState turns it
 * into text, flat look and enabled state, and agreeJoin chooses the click's action by it. The
 * close button only hides the widget, so it can take the next invitation, with the earlier values
 * still in its fields.
 */
#include "VBrotherInviteWidget.h"

#include "BroGroupCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "vBroGroupForms.h"
#include "vBrothersPrinciPal.h"
#include "VGroupMgr.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VToast.h"

#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kInviteToastMs = 2000;
constexpr int kInviteNameWidth = 200;

QMap<QString, QString> inviteMapOf(const QVariant& info)
{
    using Map = QMap<QString, QString>;
    if (info.canConvert<Map>())
        return info.value<Map>();
    // convert() works in place and info is const, so it needs a copy; a value that does not
    // convert gives an empty map, and with it empty ids.
    QVariant copy = info;
    return copy.convert(qMetaTypeId<Map>()) ? copy.value<Map>() : Map();
}

void elideInto(QLabel* label, const QString& text)
{
    // The style sheet's font reaches the label only when it is polished; measuring earlier could
    // cut the names by another font's widths.
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, kInviteNameWidth));
}

} // namespace

VBrotherInviteWidget::VBrotherInviteWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connect(pushButton_accept, &QPushButton::clicked, this, &VBrotherInviteWidget::agreeJoin);
    connect(pushButton_check, &QPushButton::clicked, this, &VBrotherInviteWidget::openHome);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::hide);
}

void VBrotherInviteWidget::buildForm()
{
    setObjectName(QStringLiteral("VBrotherInviteWidget"));
    setWindowTitle(QStringLiteral("VBrotherInviteWidget"));
    setFixedSize(266, 485);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 266, 399);
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop;
    label_inviter = vBroGroupForms::label(widget, "label_inviter", QRect(0, 201, 266, 21), QString(), QString(), top);
    label_text = vBroGroupForms::label(widget, "label_text", QRect(0, 225, 266, 21), QString(),
                                       QStringLiteral("邀请你加入TA的兄弟团"), top);
    label_brogroup = vBroGroupForms::label(widget, "label_brogroup", QRect(0, 251, 266, 41), QString(), QString(), top);
    // The names come from the server; as plain text, any markup in them shows as typed instead of
    // being rendered.
    label_inviter->setTextFormat(Qt::PlainText);
    label_brogroup->setTextFormat(Qt::PlainText);
    pushButton_check = new QPushButton(QStringLiteral("查看兄弟团"), widget);
    pushButton_check->setObjectName(QStringLiteral("pushButton_check"));
    pushButton_check->setGeometry(38, 289, 84, 32);
    pushButton_accept = new QPushButton(QStringLiteral("同意加入"), widget);
    pushButton_accept->setObjectName(QStringLiteral("pushButton_accept"));
    pushButton_accept->setGeometry(144, 289, 84, 32);
    label_time = vBroGroupForms::label(widget, "label_time", QRect(0, 341, 266, 42), QString(),
                                       QStringLiteral("说明：24小时内有效"), top);
    pushButton_close = new QPushButton(this);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    // Lies below the panel, which is 399 high, so its parent is the card itself; 115 + 18 = 133 is
    // the middle of the width of 266.
    pushButton_close->setGeometry(115, 420, 36, 36);
    setStyleSheet(QStringLiteral(
        "QWidget#widget{border-image: url(:/BroGroup/BroGroup/brogroup_invite_detail.png);}"
        "QLabel{font-family: \"微软雅黑\"; background: transparent;}"
        "QLabel#label_inviter{font-size: 14px; color: #FDCD9A;}"
        "QLabel#label_text{font-size: 14px; color: white;}"
        "QLabel#label_brogroup{font-size: 28px; color: #FECD9A;}"
        "QLabel#label_time{font-size: 12px; color: #D6AD88; text-decoration: underline;}"
        "QPushButton#pushButton_check, QPushButton#pushButton_accept{font-size: 12px; color: #FFE29E;"
        "font-family: \"微软雅黑\"; border-radius: 16px; border: 1px solid #FFE5B5;}"
        "QPushButton#pushButton_accept:flat{background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFD2AC,"
        " stop:1 #FFB043); color: #34110A; border: none; border-radius: 16px;}"
        "QPushButton#pushButton_close{border-image: url(:/BroGroup/BroGroup/bro_close.png);"
        "background-color: rgba(255, 255, 255, 0.01); border: none;}"));
}

void VBrotherInviteWidget::toast(const QString& text)
{
    VToast::getInstance()->showToast(text, kInviteToastMs);
}

void VBrotherInviteWidget::requestInvitation(const QVariant& info)
{
    const QMap<QString, QString> map = inviteMapOf(info);
    // Kept beyond this request, because agreeJoin sends both ids again and openHome uses the
    // group's.
    m_uuid = map.value(QStringLiteral("uuid"));
    m_broGroupId = map.value(QStringLiteral("broGroupId"));
    // The empty fail handler at the end drops a failed request without a message; a reply with a
    // code other than 1 is shown as a toast.
    BroGroupCmd_getBroGroupInvitation(m_uuid, m_broGroupId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // Any other code leaves the names, the state and the card's visibility as they
                  // were.
                  if (reply.code != 1) {
                      toast(reply.text);
                      return;
                  }
                  if (reply.pbMsg) {
                      reply.pbMsg->getString(QStringLiteral("inviterName"), m_inviterName, QString());
                      reply.pbMsg->getString(QStringLiteral("broGroupName"), m_broGroupName, QString());
                      reply.pbMsg->getInt32(QStringLiteral("inviteType"), m_inviteState, 0);
                  } else {
                      // Without a message the fields are reset, so nothing of an earlier
                      // invitation shows; state 0 gives the disabled "已同意" button.
                      m_inviterName.clear();
                      m_broGroupName.clear();
                      m_inviteState = 0;
                  }
                  m_hasState = true;
                  updateInviteState();
                  if (isHidden())
                      show();
                  // Also runs when the card is already open, since it may lie under another
                  // window.
                  raise();
              })
        .fail([] {});
}

void VBrotherInviteWidget::updateInviteState()
{
    // The widget is reused and cases -1 and 3 do not touch the flat look, so one left from an
    // earlier invitation has to be cleared here.
    pushButton_accept->setFlat(false);
    switch (m_inviteState) {
    // Both look the same, but on a click -1 sends the agreement and 3 only reports that the
    // invitation has expired.
    case -1:
    case 3:
        pushButton_accept->setText(QStringLiteral("同意加入"));
        pushButton_accept->setEnabled(true);
        break;
    case 0:
        pushButton_accept->setText(QStringLiteral("已同意"));
        pushButton_accept->setFlat(true);
        pushButton_accept->setEnabled(false);
        break;
    // Stays enabled, unlike the other flat states, because a click here leads to the group's chat
    // through agreeJoin.
    case 1:
        pushButton_accept->setText(QStringLiteral("已加入"));
        pushButton_accept->setFlat(true);
        pushButton_accept->setEnabled(true);
        break;
    case 2:
        pushButton_accept->setText(QStringLiteral("审核不通过"));
        pushButton_accept->setFlat(true);
        pushButton_accept->setEnabled(false);
        break;
    default:
        break;
    }
    // The flat look comes from the style sheet.
    pushButton_accept->style()->unpolish(pushButton_accept);
    pushButton_accept->style()->polish(pushButton_accept);
    elideInto(label_inviter, m_inviterName);
    elideInto(label_brogroup, m_broGroupName);
}

void VBrotherInviteWidget::agreeJoin()
{
    if (!m_hasState)
        return;
    switch (m_inviteState) {
    case -1: {
        // Disabled before sending, so a second click cannot send a second request; after success
        // it stays so, as m_inviteState is still -1.
        pushButton_accept->setEnabled(false);
        BroGroupCmd_agreeJoinBroGroup(m_uuid, m_broGroupId)
            .then(this,
                  [](const KxServerResponse& reply) {
                      // Throwing rejects the promise, which skips the success step and takes the
                      // reply's message to the KxPromiseError handler.
                      if (reply.code != 1)
                          throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  })
            .then(this,
                  [this] {
                      pushButton_accept->setText(QStringLiteral("已经同意"));
                      pushButton_accept->setFlat(true);
                      pushButton_accept->style()->unpolish(pushButton_accept);
                      pushButton_accept->style()->polish(pushButton_accept);
                  })
            .fail(this,
                  [this](const KxPromiseError& error) {
                      pushButton_accept->setEnabled(true);
                      toast(error.message());
                  })
            .fail(this, [this](const QString&) { pushButton_accept->setEnabled(true); })
            .fail([] {});
        break;
    }
    case 1:
        // The group may have been left since joining, so membership is checked at the click and
        // not taken from the invite state.
        if (VGroupMgr::getInstance()->containsGroup(m_broGroupId)) {
            VLiveSession::im().openChat(m_broGroupId, 2);
            hide();
        } else {
            toast(QStringLiteral("你已不在该兄弟团"));
        }
        break;
    case 3:
        toast(QStringLiteral("已超过24小时邀请函失效啦，找好友再次发出邀请吧"));
        break;
    default:
        break;
    }
}

void VBrotherInviteWidget::openHome()
{
    vBrothersPrinciPal::getInstance()->initDate(m_broGroupId, QString());
}

void VBrotherInviteWidget::mousePressEvent(QMouseEvent* event)
{
    // The window has no frame to drag it by, so the three mouse handlers feed m_drag and then call
    // the base class.
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VBrotherInviteWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VBrotherInviteWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
