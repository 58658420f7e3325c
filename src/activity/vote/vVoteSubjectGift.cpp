#include "vVoteSubjectGift.h"

#include "KxPromiseError.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "voteMenu.h"
#include "vVoteLook.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace {
constexpr int kSubjectLowBalance = 2006;
}

vVoteSubjectGift::vVoteSubjectGift(QWidget* parent)
    : vVoteGiftDialog(parent, "vVoteSubjectGift", QSize(258, 302),
                      { QStringLiteral("投票"), QRect(113, 10, 32, 22), QRect(225, 7, 26, 29), QRect(8, 42, 242, 209) },
                      { 121, 130, 171 }, QRect(64, 261, 130, 31))
{
    QWidget* main = m_form.widget_main;
    label_gift = new QLabel(main);
    label_gift->setObjectName(QStringLiteral("label_gift"));
    label_gift->setGeometry(91, 15, 60, 60);
    label_gift->setScaledContents(true);
    label_gift->setAlignment(Qt::AlignCenter);
    label_desc = vVoteLook::label(main, "label_desc", QRect(0, 90, 242, 22), 16, QStringLiteral("rgb(34, 34, 34)"),
                                  QStringLiteral("小黄瓜（500蓝钻）"));
    label_desc->setAlignment(Qt::AlignCenter);
    vVoteLook::plainText(label_desc);
    lineEdit_ticket->setText(QStringLiteral("125000"));
}

vVoteSubjectGift::~vVoteSubjectGift() = default;

bool vVoteSubjectGift::isGiftValid(const stVoteGift& voteGift)
{
    return giftUsable(voteGift.giftId);
}

void vVoteSubjectGift::setVoteGift(const stVoteGift& voteGift)
{
    m_voteGift = voteGift;
    showGift(m_voteGift.giftId, label_gift, label_desc);
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->setText(QString::number(m_voteGift.ticket));
    refreshNumList(groupLimitOf(m_voteGift.giftId));
}

void vVoteSubjectGift::sltComboBoxNumChanged(const QString& text)
{
    const int n = countOf(text);
    // 64 bits: 99999 groups of a heavy gift do not fit an int.
    lineEdit_ticket->setText(QString::number(qint64(n) * m_voteGift.ticket));
    correctCountText(text, n);
}

void vVoteSubjectGift::sltPushButtonSend()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    VLiveSession* session = VLiveSession::getInstance();
    QString receiver = session->getCurrentRoomId();
    bool hostMode = false;
    if (session->roomType == 2) {
        receiver = session->micAdminId;
        hostMode = true;
    }
    const int n = comboNumber();
    const QString giftId = m_voteGift.giftId;
    const QString optionId = m_voteGift.optionId;
    qInfo() << "subjectGiftVote" << roomId << receiver << giftId << n << optionId << hostMode;
    if (!roomId.isEmpty() && receiver.isEmpty()) {
        emit sigShowToast(hostMode ? QStringLiteral("主持人不在，无法投票") : QStringLiteral("没有主播"));
        return;
    }
    if (refuseSend(roomId, receiver, giftId, n))
        return;
    if (optionId.isEmpty()) {
        emit sigShowToast(QStringLiteral("选项无效"));
        return;
    }
    if (receiver == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"))) {
        emit sigShowToast(QStringLiteral("不可以送给自己"));
        return;
    }
    const auto sent = VLiveSession::money().subjectGiftVote(roomId, receiver, giftId, n, optionId);
    sent.then(this,
              [this] {
                  emit sigShowToast(QStringLiteral("投票成功"));
                  voteMenu::getInstance()->requestVoteInfo();
              })
        .fail(this,
              [this](const KxPromiseError& e) {
                  emit sigShowToast(e.message());
                  if (e.code() == kSubjectLowBalance)
                      emit sigShowPaymentWidget();
              })
        .fail(this, [this] { emit sigShowToast(QStringLiteral("投票失败")); });
}
