#include "VPKActionBar.h"
#include "ui_VPKActionBar.h"

#include "KxPromiseError.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPKActionPrompt.h"
#include "VRoomPort.h"
#include "VRoomRect.h"

#include <QDebug>

bool VPKActionBar::s_inquireBusy = false;

namespace {

constexpr int kLackDiamond = 2006;

std::unique_ptr<VPKActionPrompt> makePrompt(int mode)
{
    auto prompt = std::make_unique<VPKActionPrompt>();
    prompt->setMode(mode);
    return prompt;
}

// A refused reply's text in a modal box over the bar; the reply's handler
// goes on once the box was answered.
QString showRefusal(QWidget* bar, const KxServerResponse& reply)
{
    const QString text = promiseErrorMessage(reply);
    MyMessageBox::information(bar, QStringLiteral("提示"), text, true, QString());
    return text;
}

} // namespace

VPKActionBar::VPKActionBar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKActionBar>())
    , m_pantaPrompt(makePrompt(0))
    , m_chongzhiPrompt(makePrompt(1))
    , m_chafangPrompt(makePrompt(2))
{
    ui->setupUi(this);
    ui->pushButton_voice->hide();
    ui->pushButton_voice->setChecked(true);
    s_inquireBusy = false;
    connect(ui->pushButton_voice, &QPushButton::clicked, this, &VPKActionBar::sltVoiceClicked);
    connect(ui->pushButton_panta, &QPushButton::clicked, this, &VPKActionBar::sltPushButtonPanta);
    connect(ui->pushButton_chafang, &QPushButton::clicked, this, &VPKActionBar::sltPushButtonChafang);
    connect(m_pantaPrompt.get(), &VPKActionPrompt::sigPromptPanta, this, &VPKActionBar::sltPromptPanta);
    connect(m_chongzhiPrompt.get(), &VPKActionPrompt::sigPromptChongzhi, this, &VPKActionBar::sltPromptChongzhi);
    connect(m_chafangPrompt.get(), &VPKActionPrompt::sigPromptChafang, this, &VPKActionBar::sltPromptChafang);
}

VPKActionBar::~VPKActionBar() = default;

VPKActionPrompt* VPKActionBar::prompt(int mode) const
{
    switch (mode) {
    case 0:
        return m_pantaPrompt.get();
    case 1:
        return m_chongzhiPrompt.get();
    case 2:
        return m_chafangPrompt.get();
    default:
        return nullptr;
    }
}

int VPKActionBar::buttonsLeft() const
{
    // The buttons' places of the bar's current width, also before it is first painted.
    ui->horizontalLayout->activate();
    if (!ui->pushButton_panta->isHidden())
        return ui->pushButton_panta->x();
    if (!ui->pushButton_chafang->isHidden())
        return ui->pushButton_chafang->x();
    return 0;
}

void VPKActionBar::setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId,
                           const QString& peerName)
{
    m_peer = { roomId, peerRoomId, peerId, peerName };
}

void VPKActionBar::reset()
{
    m_peer = {};
    ui->pushButton_voice->setChecked(true);
    s_inquireBusy = false;
    for (int mode = 0; mode < 3; ++mode) {
        if (prompt(mode)->isVisible())
            prompt(mode)->close();
    }
}

void VPKActionBar::sltShowFight(bool bPunish)
{
    ui->pushButton_panta->setVisible(!bPunish);
    ui->pushButton_chafang->setVisible(!bPunish);
}

void VPKActionBar::sltVoiceClicked()
{
    MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("已关闭对方主播声音"), false, QString());
}

void VPKActionBar::sltUpdatePeerVoice(const QString& peerRoomId, int voiceStatus)
{
    if (peerRoomId != m_peer.peerRoomId)
        return;
    ui->pushButton_voice->setChecked(voiceStatus == 1);
    if (VLiveSession::getInstance()->inRoom)
        ui->pushButton_voice->setVisible(!ui->pushButton_voice->isChecked());
    kxTRTCController::getInstance()->muteRemoteAudio(m_peer.peerId, voiceStatus == 0);
}

void VPKActionBar::showPrompt(VPKActionPrompt* prompt)
{
    centreOnRoomRect(prompt);
    prompt->show();
    prompt->raise();
    prompt->activateWindow();
}

void VPKActionBar::sltPushButtonPanta()
{
    if (s_inquireBusy)
        return;
    s_inquireBusy = true;
    const QString value = VLiveSession::room().tempValue(VPKActionPrompt::noPromptGroup(),
                                                         QLatin1String(VPKActionPrompt::kNoPromptKey), QString());
    const bool noPrompt = value == QLatin1String("true");
    qInfo() << "sltPushButtonPanta" << m_peer.roomId << noPrompt;
    if (noPrompt) {
        sendInquire(m_peer.roomId);
        return;
    }
    s_inquireBusy = false;
    showPrompt(m_pantaPrompt.get());
}

void VPKActionBar::sltPromptPanta()
{
    qInfo() << "sltPromptPanta" << m_peer.roomId;
    sendInquire(m_peer.roomId);
}

// The price and the target are the server's; the flag only keeps a second
// click from sending while one inquiry is on its way.
void VPKActionBar::sendInquire(const QString& roomId)
{
    s_inquireBusy = true;
    VLiveSession::money()
        .sendInquire(roomId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code == 1) {
                      qInfo() << "sendInquire succeed";
                      return;
                  }
                  if (reply.code == kLackDiamond) {
                      qInfo() << "sendInquire LackDiamond";
                      showPrompt(m_chongzhiPrompt.get());
                      return;
                  }
                  const QString text = showRefusal(this, reply);
                  throw KxPromiseError(text, reply.code);
              })
        .fail(this,
              [](const KxPromiseError& error) { qInfo() << "sendInquire fail1" << error.message() << error.code(); })
        .fail(this, [](const QString& text) { qInfo() << "sendInquire fail2" << text; })
        .finally([] { s_inquireBusy = false; });
}

void VPKActionBar::sltPromptChongzhi()
{
    qInfo() << "VPKActionBar::sltPromptChongzhi";
    VLiveSession::money().openRechargeOnLowBalance();
}

void VPKActionBar::sltPushButtonChafang()
{
    qInfo() << "sltPushButtonChafang";
    showPrompt(m_chafangPrompt.get());
}

void VPKActionBar::sltPromptChafang()
{
    qInfo() << "sltPromptChafang" << m_peer.peerRoomId << m_peer.peerId << m_peer.peerName;
    const QString peerId = m_peer.peerId;
    const QString peerName = m_peer.peerName;
    VLiveSession::room()
        .checkFightRoom(m_peer.peerRoomId)
        .then(this,
              [this, peerId, peerName](const KxServerResponse& reply) {
                  if (reply.code == 1) {
                      qInfo() << "checkFightRoom succeed" << peerId << peerName;
                      VLiveSession::room().enterRoomByPanelExt(peerId, true, 0);
                      return;
                  }
                  qInfo() << "checkFightRoom IsNotLiveFight" << promiseErrorMessage(reply) << reply.code;
                  showRefusal(this, reply);
              })
        .fail(this,
              [](const KxPromiseError& error) { qInfo() << "checkFightRoom fail1" << error.message() << error.code(); })
        .fail(this, [](const QString& text) { qInfo() << "checkFightRoom fail2" << text; });
}
