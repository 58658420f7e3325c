/*
 * Shows the one gift of an anchor vote with a count, the tickets it adds and the anchor's
 * standing. setVoteGift is the one way in, for the caller as well as for sltUpdateInfo, which
 * rebuilds a full record from the running vote. The count slot and the send read m_voteGift, so it
 * has to be set before either gives a meaningful result. The checks and the sending itself are
 * done by the base dialog.
 */
#include "vVoteAnchorSingleGift.h"

#include "stVotingInfo.h"
#include "VGlobalConfig.h"
#include "vSignalsMgr.h"
#include "vVoteAnchorMulipleGift.h"
#include "vVoteLook.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kSingleLog = QStringLiteral("anchorSingleGiftVote");
}

vVoteAnchorSingleGift::vVoteAnchorSingleGift(QWidget* parent)
    : vVoteGiftDialog(parent, "vVoteAnchorSingleGift", QSize(258, 361),
                      { QStringLiteral("投票"), QRect(113, 10, 32, 22), QRect(225, 7, 26, 29), QRect(8, 42, 242, 268) },
                      { 121, 160, 201 }, QRect(64, 320, 130, 31))
{
    QWidget* main = m_form.widget_main;
    const QString ink = QStringLiteral("rgb(34, 34, 34)");
    label_gift = new QLabel(main);
    label_gift->setObjectName(QStringLiteral("label_gift"));
    label_gift->setGeometry(91, 15, 60, 60);
    label_gift->setScaledContents(true);
    label_gift->setAlignment(Qt::AlignCenter);
    label_desc
        = vVoteLook::label(main, "label_desc", QRect(0, 90, 242, 22), 16, ink, QStringLiteral("小黄瓜（500蓝钻）"));
    label_desc->setAlignment(Qt::AlignCenter);
    vVoteLook::plainText(label_desc);
    label_rank = vVoteLook::label(main, "label_rank", QRect(0, 122, 242, 20), 14, QStringLiteral("rgb(128, 128, 128)"),
                                  QStringLiteral("暂列第1，领先123.89W票"));
    label_rank->setAlignment(Qt::AlignCenter);
    QLabel* help = vVoteLook::label(main, "label_help", QRect(0, 239, 242, 14), 10, ink,
                                    QStringLiteral("在礼物栏送对应礼物给喜欢的主播也可直接增加票数"));
    help->setAlignment(Qt::AlignCenter);
    lineEdit_ticket->clear();
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo, this, &vVoteAnchorSingleGift::sltUpdateInfo);
}

vVoteAnchorSingleGift::~vVoteAnchorSingleGift() = default;

bool vVoteAnchorSingleGift::isGiftValid(const stVoteGift& voteGift)
{
    return giftUsable(voteGift.giftId);
}

// Stores the record first, because refilling the count list at the end changes the combo box text
// and so runs sltComboBoxNumChanged, which multiplies by m_voteGift.ticket. An empty gift id
// blanks the picture and the line.
void vVoteAnchorSingleGift::setVoteGift(const stVoteGift& voteGift)
{
    m_voteGift = voteGift;
    showGift(m_voteGift.giftId, label_gift, label_desc);
    const QString text = comboBox_num->currentText();
    const int n = countOf(text);
    lineEdit_ticket->setText(QString::number(qint64(n) * m_voteGift.ticket));
    correctCountText(text, n);
    label_rank->setText(vVoteAnchorMulipleGift::rankText(m_voteGift));
    refreshNumList(groupLimitOf(m_voteGift.giftId));
}

// For a gift of 30 tickets, "10" shows 300, and "abc" counts as 1, shows 30 and is rewritten to
// "1".
void vVoteAnchorSingleGift::sltComboBoxNumChanged(const QString& text)
{
    const int n = countOf(text);
    // 64 bits: 99999 groups of a heavy gift do not fit an int.
    lineEdit_ticket->setText(QString::number(qint64(n) * m_voteGift.ticket));
    correctCountText(text, n);
}

void vVoteAnchorSingleGift::sltPushButtonSend()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QString receiver = m_voteGift.optionId;
    const QString giftId = m_voteGift.giftId;
    // 0 for an empty or non-numeric field, which refuseSend turns down.
    const int n = comboNumber();
    qInfo().noquote() << kSingleLog << roomId << receiver << giftId << n;
    if (refuseSend(roomId, receiver, giftId, n))
        return;
    sendAnchorGift(kSingleLog, receiver, giftId, n, roomId);
}

void vVoteAnchorSingleGift::sltUpdateInfo(const stVotingInfo& info)
{
    stVoteGift record;
    if (!standingOf(info, record))
        return;
    // standingOf starts from a blank record without gift fields, so the gift and its tickets are
    // taken from the update, the first entry being the vote's one gift. Without an entry the id
    // stays empty and a send is refused.
    if (!info.giftTickets.isEmpty()) {
        record.giftId = info.giftTickets.first().giftId;
        record.ticket = info.giftTickets.first().ticket;
    }
    setVoteGift(record);
}

void vVoteAnchorSingleGift::closeEvent(QCloseEvent* event)
{
    // Before the clear below: going back to 1 can run the count slot, which writes a total into
    // the ticket field.
    comboBox_num->setCurrentText(QStringLiteral("1"));
    lineEdit_ticket->clear();
    QDialog::closeEvent(event);
}
