#include "VDisconnectMic.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VMicDialogParts.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "VTitleStripDrag.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QtPromise>

namespace {
constexpr int kDisconnectTitleBottom = 35;
const QString kDisconnectOffline = QStringLiteral("主播已下线，换个主播试试吧");

QString disconnectOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

void disconnectNotice(const QString& text)
{
    MyMessageBox::information(nullptr, QStringLiteral("提示"), text, false);
}

} // namespace

VDisconnectMic::VDisconnectMic(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    buildForm();
    new VTitleStripDrag(this, 1, kDisconnectTitleBottom);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this, &QWidget::close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_save, &QPushButton::clicked, this, &VDisconnectMic::sltDisconnectMic);
}

void VDisconnectMic::buildForm()
{
    setObjectName(QStringLiteral("VDisConnectMicWidget"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(300, 164);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#VDisConnectMicWidget { background-color: #FFFFFF; }"));
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("label"));
    strip->setGeometry(0, 0, 300, 36);
    strip->setStyleSheet(QStringLiteral("background: %1;").arg(micDialogGradient()));
    auto* name = new QLabel(QStringLiteral("提示"), this);
    name->setObjectName(QStringLiteral("label_micName"));
    name->setGeometry(20, 10, 120, 16);
    name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 14px;"));
    QPushButton* close = micDialogButton(this, "pushButton_close", QString(), QRect(270, 6, 24, 24));
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(micDialogCloseStyle());
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("label_content"));
    m_content->setGeometry(0, 72, 300, 16);
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setStyleSheet(QStringLiteral("color: #222324; font-size: 14px;"));
    m_cancel = micDialogButton(this, "pushButton_cancel", QString(), QRect(120, 122, 80, 28));
    m_cancel->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(245, 247, 250); color: #222324; "
                                           "font-size: 12px; border: none; border-radius: 2px; }"));
    m_save = micDialogButton(this, "pushButton_save", QString(), QRect(206, 122, 80, 28));
    m_save->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: #FFFFFF; font-size: 12px; "
                                         "border: none; border-radius: 2px; }")
                              .arg(micDialogGradient()));
}

void VDisconnectMic::setTexts(const QString& content, const QString& cancel, const QString& save)
{
    m_content->setText(content);
    m_cancel->setText(cancel);
    m_save->setText(save);
}

void VDisconnectMic::setMode(int mode, const QString& anchorId, const QString& roomId, const QString& unionId,
                             const QString& nickName)
{
    Q_UNUSED(nickName)
    m_mode = mode;
    if (mode == 1 || mode == 3) {
        setTexts(QStringLiteral("是否确认断开连麦"), QStringLiteral("取消"), QStringLiteral("确定"));
    } else if (mode == 2) {
        setWindowModality(Qt::ApplicationModal);
        m_anchorId = anchorId;
        m_roomId = roomId;
        m_unionId = unionId;
        const bool onMic = VLiveSession::getInstance()->micUserId == disconnectOwnId();
        setTexts(onMic ? QStringLiteral("当前正在连麦，若进入新的房间，会断开连麦哦")
                       : QStringLiteral("将会退出当前房间，进入新的房间哦"),
                 QStringLiteral("再等等"), QStringLiteral("好的"));
    }
}

void VDisconnectMic::sltInputRoomPassword(QString roomPassword)
{
    VLiveSession::getInstance()->roomPassword = roomPassword;
}

void VDisconnectMic::sltDisconnectMic()
{
    switch (m_mode) {
    case 1:
        disconnectOwnMic();
        close();
        break;
    case 2:
        close();
        switchRoom();
        break;
    case 3:
        leaveMicAndRoom();
        close();
        break;
    default:
        break;
    }
}

bool VDisconnectMic::ownUserOnMic()
{
    const VLiveSession* session = VLiveSession::getInstance();
    return !session->micUserId.isEmpty() && session->micUserId == disconnectOwnId();
}

// Steps 1 and 2 of leaving: disconnect on the mic, else withdraw the own
// application; the own connect type is the session's ownMicPosition.
void VDisconnectMic::leaveMic()
{
    const VLiveSession* session = VLiveSession::getInstance();
    if (session->ownMicPosition <= 0)
        return;
    if (ownUserOnMic()) {
        disconnectOwnMic();
        return;
    }
    VLiveSession::pages().closeConnectMicBroadCast(false);
    // Withdrawn: the own application refused with the notice.
    VLiveSession::room().refuseConnectMic(disconnectOwnId(), session->ownMicPosition, true);
}

// Off the mic with the notice; a failure leaves nothing to do here.
void VDisconnectMic::disconnectOwnMic()
{
    const VLiveSession* session = VLiveSession::getInstance();
    VLiveSession::room().disconnectMic(session->micUserId, session->micPosition, false, true);
}

void VDisconnectMic::leaveMicAndRoom()
{
    leaveMic();
    VLiveSession::pages().closeConnectMicBroadCast(true);
    VLiveSession::room().closeLiveRoom();
}

// Looks the anchor up; the first entry of that anchor is the target.
void VDisconnectMic::switchRoom()
{
    const QString anchorId = m_anchorId;
    VLiveSession::room()
        .getAnchorMicSearch(anchorId)
        .then(this,
              [this, anchorId](const KxServerResponse& reply) {
                  if (reply.code != 1) {
                      qInfo() << "getAnchorMicSearch2 fail1 error" << promiseErrorMessage(reply) << reply.code
                              << anchorId;
                      disconnectNotice(kDisconnectOffline);
                      return;
                  }
                  if (!reply.pbMsg) {
                      qInfo() << "getAnchorMicSearch2 fail2 null" << reply.code << anchorId;
                      disconnectNotice(kDisconnectOffline);
                      return;
                  }
                  const QList<VProtoMsgPtr> entries
                      = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("dataList"));
                  qInfo() << "getAnchorMicSearch2 succeed size:" << entries.size() << anchorId;
                  for (const VProtoMsgPtr& entry : entries) {
                      if (!entry || entry->stringValue(QStringLiteral("anchorId")) != anchorId)
                          continue;
                      switchToTarget({ anchorId, entry->stringValue(QStringLiteral("roomId")),
                                       entry->stringValue(QStringLiteral("unionId")) });
                      return;
                  }
                  qInfo() << "getAnchorMicSearch2 no match" << entries.size() << anchorId;
                  disconnectNotice(kDisconnectOffline);
              })
        .fail(this,
              [](const KxPromiseError& e) {
                  qInfo() << "getAnchorMicSearch2 fail1" << e.message() << e.code();
                  disconnectNotice(kDisconnectOffline);
              })
        .fail(this, [](const QString& e) {
            qInfo() << "getAnchorMicSearch2 fail2" << e;
            disconnectNotice(kDisconnectOffline);
        });
}

void VDisconnectMic::switchToTarget(const Target& target)
{
    VLiveSession::room()
        .channelAccess(target.roomId, target.unionId)
        .then(this,
              [this, target](int access) -> QtPromise::QPromise<void> {
                  if (access == 2) {
                      disconnectNotice(QStringLiteral("管理员设置游客不能访问这个频道,您无法进入"));
                      return QtPromise::resolve();
                  }
                  if (access != 3) {
                      VLiveSession::getInstance()->roomPassword.clear();
                      enterTarget(target, access);
                      return QtPromise::resolve();
                  }
                  return VLiveSession::pages()
                      .askRoomPassword(this, target.roomId)
                      .then(this, [this, target](int result) {
                          if (result >= 1)
                              enterTarget(target, 3);
                      });
              })
        .fail(this, [] { disconnectNotice(QStringLiteral("数据异常，换个主播试试吧")); });
}

// The pending entry of the new room, then the current room closes.
void VDisconnectMic::enterTarget(const Target& target, int access)
{
    VLiveSession* session = VLiveSession::getInstance();
    stPendingEnterRoom pending;
    pending.valid = true;
    pending.anchorId = target.anchorId;
    pending.roomId = target.roomId;
    pending.unionId = target.unionId;
    if (access == 3)
        pending.password = session->roomPassword;
    session->pendingEnter = pending;
    leaveMicAndRoom();
    if (target.roomId != m_roomId || target.unionId != m_unionId)
        VLiveSession::pages().updateAnchorMicListItem(target.anchorId, target.roomId, target.unionId);
    VLiveSession::pages().clearSearchAnchorList();
}
