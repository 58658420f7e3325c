/*
 * Offers the one action that fits the user's role while two rooms are joined, and carries it out
 * through the session's room and page ports. The caller fills in the peer with setPeer, and
 * sltShowFight picks the button. A viewer's click opens the prompt, whose sigPromptChafang leads
 * to a server check and then into the peer's room. The anchor's click ends the connection and
 * closes the bar. reset brings back the starting state and forgets the peer.
 */
#include "vEvenWheatActionBar.h"

#include "KxPromiseError.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "VRoomRect.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QPushButton* actionBarButton(QWidget* bar, const char* name, const QString& text, int width)
{
    auto* button = new QPushButton(text, bar);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 20);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

vEvenWheatActionBar::vEvenWheatActionBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vEvenWheatActionBar"));
    resize(700, 25);
    setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgba(79,202,255,100%);background:rgba(62,85,218,80%);"
                                 "border-radius:10px;font-family:\"微软雅黑\";font-size:11px;font-style:italic;"
                                 "font-weight:bold;color:#FFFFFF;}"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 10, 0);
    layout->addItem(new QSpacerItem(573, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_chafang = actionBarButton(this, "pushButton_chafang", QStringLiteral("查房"), 40);
    pushButton_taopao = actionBarButton(this, "pushButton_taopao", QStringLiteral("取消连麦"), 58);
    layout->addWidget(pushButton_chafang);
    layout->addWidget(pushButton_taopao);
    // Needs both buttons to exist already; the prompt is made afterwards, which is why reset tests
    // it for null.
    reset();
    m_prompt.reset(VLiveSession::pages().makeCheckRoomPrompt());
    if (m_prompt) {
        // The prompt is known here only as a QWidget, so its mode and its signal are reached by
        // name through the meta-object. The direct call has set the mode before the signal is
        // connected.
        QMetaObject::invokeMethod(m_prompt.get(), "setMode", Qt::DirectConnection, Q_ARG(int, 2));
        connect(m_prompt.get(), SIGNAL(sigPromptChafang()), this, SLOT(sltPromptChafang()));
    }
    connect(pushButton_chafang, SIGNAL(clicked()), this, SLOT(sltPushButtonChafang()));
    connect(pushButton_taopao, SIGNAL(clicked()), this, SLOT(sltPushButtonTaopao()));
    hide();
}

vEvenWheatActionBar::~vEvenWheatActionBar() = default;

void vEvenWheatActionBar::setPeer(const QString& ownLiveGroupId, const QString& peerLiveGroupId,
                                  const QString& peerAnchorId, const QString& peerAnchorName)
{
    m_ownLiveGroupId = ownLiveGroupId;
    m_peerLiveGroupId = peerLiveGroupId;
    m_peerAnchorId = peerAnchorId;
    m_peerAnchorName = peerAnchorName;
}

void vEvenWheatActionBar::reset()
{
    pushButton_chafang->hide();
    pushButton_taopao->setText(QStringLiteral("取消连麦"));
    pushButton_taopao->show();
    setPeer(QString(), QString(), QString(), QString());
    if (m_prompt && m_prompt->isVisible())
        m_prompt->close();
}

int vEvenWheatActionBar::leftmostButtonX() const
{
    // The buttons' places of the bar's current width, also before it is laid out.
    layout()->activate();
    // isHidden reads the button's own flag and works while the bar itself is hidden, when
    // isVisible would be false for both. The visiting button is tested first because it stands
    // further left. In a bar 700 wide with the cancel button alone, the result is 700 - 10 - 58 =
    // 632.
    if (!pushButton_chafang->isHidden())
        return pushButton_chafang->x();
    if (!pushButton_taopao->isHidden())
        return pushButton_taopao->x();
    return 0;
}

// The role is read from inRoom at the time of the call, so a change of role shows only after
// another call.
void vEvenWheatActionBar::sltShowFight(bool bPunish)
{
    Q_UNUSED(bPunish)
    const bool viewer = VLiveSession::getInstance()->inRoom;
    pushButton_taopao->setVisible(!viewer);
    pushButton_chafang->setVisible(viewer);
}

void vEvenWheatActionBar::sltPushButtonChafang()
{
    qInfo() << "sltPushButtonChafang";
    // Without a prompt the click has no effect, as the visit starts from the prompt's signal.
    if (!m_prompt)
        return;
    centreOnRoomRect(m_prompt.get());
    m_prompt->show();
}

void vEvenWheatActionBar::sltPromptChafang()
{
    qInfo() << "sltPromptChafang" << m_peerLiveGroupId << m_peerAnchorId << m_peerAnchorName;
    // Copied because setPeer or reset may change the members before the reply arrives; the room
    // entered is then still the one that was asked about.
    const QString anchorId = m_peerAnchorId;
    const QString anchorName = m_peerAnchorName;
    VLiveSession::room()
        .checkConnectMicRoom(m_peerLiveGroupId)
        .then(this,
              [this, anchorId, anchorName](const KxServerResponse& reply) {
                  // Code 1 lets the viewer in. Any other code keeps the viewer here and shows the
                  // server's reason.
                  if (reply.code == 1) {
                      qInfo() << "checkConnectMicRoom succeed" << anchorId << anchorName;
                      VLiveSession::room().enterRoomByPanelExt(anchorId, true, E_IntoRoom_None);
                      return;
                  }
                  const QString text = promiseErrorMessage(reply);
                  qInfo() << "checkConnectMicRoom IsNotLiveFight" << text << reply.code;
                  MyMessageBox::information(this, QStringLiteral("提示"), text, true, QString());
              })
        .fail(this, [](const KxPromiseError& e) { qInfo() << "checkConnectMicRoom fail1" << e.message() << e.code(); })
        .fail(this, [](const QString& e) { qInfo() << "checkConnectMicRoom fail2" << e; });
}

void vEvenWheatActionBar::sltPushButtonTaopao()
{
    qInfo() << "sltPushButtonTaopao";
    // Shared by both outcomes: the panel status is set and the bar closes whether the request
    // succeeds or fails, and the reply's code is not looked at.
    const auto closed = [this] {
        VLiveSession::pages().setPanelStatusInCloseEvenWheat();
        close();
    };
    VLiveSession::room()
        .exitConnectMic()
        .then(this,
              [closed](const KxServerResponse&) {
                  qInfo() << "退出连麦成功";
                  closed();
              })
        .fail(this, [closed] {
            qInfo() << "退出连麦失败";
            closed();
        });
}
