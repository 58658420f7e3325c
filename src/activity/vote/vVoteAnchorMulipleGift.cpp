/*
 * Lets the user pick one of several gifts for an anchor, choose a count and see the tickets this
 * adds. A record enters through setVoteGift, which rebuilds the rows if the gift ids changed; a
 * radio's toggle then updates m_selected, and the ticket field and the count list are derived from
 * that map. A send walks the record's gifts, picks those in m_selected and passes them to the base
 * dialog. Updates of the running vote come back in through sltUpdateInfo and setVoteGift, with the
 * old gift list put in so that the rows and the choice survive.
 */
#include "vVoteAnchorMulipleGift.h"

#include "stVotingInfo.h"
#include "VGiftInfo.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "vSignalsMgr.h"
#include "vVoteLook.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString kMulipleLog = QStringLiteral("anchorMulipleGiftVote");

// Compares ids position by position, so the same gifts in another order count as a change and
// rebuild the rows.
bool sameGiftIds(const QList<stVoteGiftTicket>& a, const QList<stVoteGiftTicket>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).giftId != b.at(i).giftId)
            return false;
    }
    return true;
}
} // namespace

vVoteAnchorMulipleGift::vVoteAnchorMulipleGift(QWidget* parent)
    : vVoteGiftDialog(parent, "vVoteAnchorMulipleGift", QSize(298, 504),
                      { QStringLiteral("投票"), QRect(133, 10, 32, 22), QRect(265, 7, 26, 29), QRect(8, 42, 282, 412) },
                      { 161, 304, 345 }, QRect(84, 464, 130, 31))
    , m_giftGroup(new QButtonGroup(this))
{
    m_form.frame_bg->setFrameShape(QFrame::StyledPanel);
    m_form.frame_bg->setFrameShadow(QFrame::Raised);
    QWidget* main = m_form.widget_main;
    scrollArea_gift = new QScrollArea(main);
    scrollArea_gift->setObjectName(QStringLiteral("scrollArea_gift"));
    scrollArea_gift->setGeometry(2, 2, 277, 250);
    scrollArea_gift->setFrameShape(QFrame::NoFrame);
    scrollArea_gift->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_gift->setWidgetResizable(true);
    scrollAreaWidgetContents_gift = new QWidget;
    scrollAreaWidgetContents_gift->setObjectName(QStringLiteral("scrollAreaWidgetContents_gift"));
    scrollAreaWidgetContents_gift->setGeometry(0, 0, 277, 250);
    scrollAreaWidgetContents_gift->setStyleSheet(
        QStringLiteral("#scrollAreaWidgetContents_gift{background: rgb(241, 240, 255);}"
                       "QRadioButton::indicator:unchecked{image: url(:/vote/vote/nor.png);}"
                       "QRadioButton::indicator:checked{image: url(:/vote/vote/pre.png);}"
                       "QPushButton:pressed{background: transparent;}"));
    verticalLayout_2 = new QVBoxLayout(scrollAreaWidgetContents_gift);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(15, 0, 0, 0);
    // Keeps a short list at the top. The view is 250 high and a row 70, so a fourth row already
    // needs scrolling.
    verticalLayout_2->setAlignment(Qt::AlignTop);
    scrollArea_gift->setWidget(scrollAreaWidgetContents_gift);
    label_rank = vVoteLook::label(main, "label_rank", QRect(0, 266, 282, 20), 14, QStringLiteral("rgb(128, 128, 128)"),
                                  QStringLiteral("暂列第3，落后第1名123.89W票"));
    label_rank->setAlignment(Qt::AlignCenter);
    QLabel* help = vVoteLook::label(main, "label_help", QRect(0, 383, 282, 14), 10, QStringLiteral("rgb(34, 34, 34)"),
                                    QStringLiteral("在礼物栏送对应礼物给喜欢的主播也可直接增加票数"));
    help->setAlignment(Qt::AlignCenter);
    lineEdit_ticket->setText(QStringLiteral("0"));
    // Exclusive, so m_selected holds at most one gift at a time, although it is a map and the code
    // below sums and loops over it.
    m_giftGroup->setExclusive(true);
    // Connected for the dialog's whole life, so updates also arrive while it is hidden; standingOf
    // turns those away.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo, this, &vVoteAnchorMulipleGift::sltUpdateInfo);
    vVoteLook::styleScrollBar(scrollArea_gift->verticalScrollBar(), true);
}

// Deletes the rows while the layout and the button group they are taken out of still exist.
vVoteAnchorMulipleGift::~vVoteAnchorMulipleGift()
{
    clearGiftItems();
}

void vVoteAnchorMulipleGift::setVoteGift(const stVoteGift& voteGift)
{
    // Must be compared before m_voteGift is overwritten, or the lists would be equal and no row
    // would be built.
    const bool changed = !sameGiftIds(m_voteGift.giftTickets, voteGift.giftTickets);
    m_voteGift = voteGift;
    loadGiftItems(m_voteGift.giftTickets, changed);
    // Kept rows, or a list without a usable gift, toggle no radio, so the ticket total is worked
    // out here as well.
    sltComboBoxNumChanged(comboBox_num->currentText());
    label_rank->setText(rankText(m_voteGift));
}

QWidget* vVoteAnchorMulipleGift::makeGiftRow(const stVoteGiftTicket& entry)
{
    const VGiftInfo gift = VGiftListMgr::getInstance()->getGiftInfoById(entry.giftId);
    auto* row = new QWidget(scrollAreaWidgetContents_gift);
    row->setProperty("giftId", entry.giftId);
    row->setFixedHeight(70);
    auto* radio = new QRadioButton(row);
    radio->setObjectName(QStringLiteral("radioButton_gift"));
    radio->setGeometry(239, 29, 14, 12);
    radio->setCursor(Qt::PointingHandCursor);
    radio->setCheckable(true);
    QLabel* name = vVoteLook::label(row, "label_name", QRect(60, 12, 175, 20), 14, QStringLiteral("rgb(34, 34, 34)"));
    vVoteLook::plainText(name);
    name->setText(giftLine(gift));
    vVoteLook::label(row, "label_tickets", QRect(60, 37, 175, 20), 14, QStringLiteral("rgb(128, 128, 128)"),
                     QStringLiteral("赠送1个投%1票").arg(entry.ticket));
    auto* picture = new QLabel(row);
    picture->setObjectName(QStringLiteral("label_picture"));
    picture->setGeometry(0, 10, 50, 50);
    picture->setScaledContents(true);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(VGiftListMgr::getInstance()->getGiftImagePathById(entry.giftId)));
    auto* line = new QFrame(row);
    line->setGeometry(0, 69, 252, 1);
    line->setStyleSheet(QStringLiteral("background: #C6C4DD;"));
    // Created last, so it lies above its siblings and takes the mouse over the whole row; a click
    // on the picture or the text thus ends up as a click on the radio.
    auto* cover = new QPushButton(row);
    cover->setObjectName(QStringLiteral("pushButton_row"));
    cover->setGeometry(0, 0, 262, 70);
    cover->setFlat(true);
    cover->setCursor(Qt::PointingHandCursor);
    connect(cover, &QPushButton::clicked, radio, &QRadioButton::click);
    m_giftGroup->addButton(radio, -1);
    // Copied for the lambda, which runs long after this call, when the entry's list may have been
    // replaced.
    const QString giftId = entry.giftId;
    const int tickets = entry.ticket;
    connect(radio, &QRadioButton::toggled, this,
            [this, giftId, tickets](bool checked) { onGiftToggled(giftId, tickets, checked); });
    return row;
}

// Builds one row for each gift that has an id and may be used for votes now; the others get no
// row. With no usable gift, m_selected stays empty and a send is refused.
void vVoteAnchorMulipleGift::loadGiftItems(const QList<stVoteGiftTicket>& gifts, bool changed)
{
    if (!changed)
        return;
    clearGiftItems();
    bool first = true;
    for (const stVoteGiftTicket& entry : gifts) {
        if (entry.giftId.isEmpty() || !giftUsable(entry.giftId))
            continue;
        QWidget* row = makeGiftRow(entry);
        m_rows.append(row);
        m_rowOwner.add(row);
        verticalLayout_2->addWidget(row);
        if (first) {
            // A real click rather than a silent preset: it fires toggled, connected in
            // makeGiftRow, which enters the first gift in m_selected and fills the ticket field
            // and the count list.
            row->findChild<QRadioButton*>()->click();
            first = false;
        }
    }
}

// Runs twice when the choice moves. From a gift of 5 tickets to one of 20, the old radio goes off
// first and leaves m_selected empty with 0 tickets shown, then the new one is entered and the
// total is counted with 20.
void vVoteAnchorMulipleGift::onGiftToggled(const QString& giftId, int tickets, bool checked)
{
    if (checked)
        m_selected.insert(giftId, tickets);
    else
        m_selected.remove(giftId);
    sltComboBoxNumChanged(comboBox_num->currentText());
    refreshNumList();
}

// Hides the base method of the same name, hence the qualified call. A group limit applies if
// exactly one gift is chosen; otherwise -1 offers the full list.
void vVoteAnchorMulipleGift::refreshNumList()
{
    int limit = -1;
    if (m_selected.size() == 1 && !m_selected.firstKey().isEmpty())
        limit = groupLimitOf(m_selected.firstKey());
    vVoteGiftDialog::refreshNumList(limit);
}

// Shows count times tickets per gift: "66" with a gift of 10 tickets gives 660. Empty text counts
// as 1 but stays empty, so the user can go on typing. The product is formed in 64 bits because the
// count can reach 99999.
void vVoteAnchorMulipleGift::sltComboBoxNumChanged(const QString& text)
{
    const int n = countOf(text);
    qint64 perGift = 0;
    for (const int tickets : std::as_const(m_selected))
        perGift += tickets;
    lineEdit_ticket->setText(QString::number(qint64(n) * perGift));
    correctCountText(text, n);
}

QString vVoteAnchorMulipleGift::formatTicket(qint64 tickets)
{
    return vVoteLook::ticketText(tickets);
}

// Rank 1 with 500 tickets and 320 for the second gives a lead of 180; rank 3 with 200 tickets and
// 500 for the first gives a gap of 300. A rank below 1 means no standing and yields an empty text.
QString vVoteAnchorMulipleGift::rankText(const stVoteGift& record)
{
    if (record.rank < 1)
        return QString();
    const QString standing = record.rank == 1
        ? QStringLiteral("领先%1票").arg(formatTicket(record.optionTicket - record.secondTicket))
        : QStringLiteral("落后第1名%1票").arg(formatTicket(record.topTicket - record.optionTicket));
    return QStringLiteral("暂列第%1，").arg(record.rank) + standing;
}

void vVoteAnchorMulipleGift::sltPushButtonSend()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QString receiver = m_voteGift.optionId;
    const int giftCount = m_voteGift.giftTickets.size();
    // The raw number, not countOf: an empty field is 0 here and is refused below, although the
    // ticket field shows the total for 1.
    const int n = comboNumber();
    qInfo().noquote() << kMulipleLog << roomId << receiver << giftCount << n;
    if (roomId.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有房间"));
        return;
    }
    if (receiver.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有主播"));
        return;
    }
    if (giftCount == 0) {
        emit sigShowToast(QStringLiteral("礼物无效"));
        return;
    }
    if (n <= 0 || m_selected.isEmpty()) {
        emit sigShowToast(QStringLiteral("没有数量"));
        return;
    }
    // Goes by the record's list rather than by m_selected, so a send follows the vote's order and
    // covers just gifts the record still names.
    for (const stVoteGiftTicket& entry : std::as_const(m_voteGift.giftTickets)) {
        if (m_selected.contains(entry.giftId))
            sendOneGift(receiver, entry.giftId, n, roomId);
    }
}

void vVoteAnchorMulipleGift::sendOneGift(const QString& receiver, const QString& giftId, int n, const QString& roomId)
{
    qInfo().noquote() << kMulipleLog + QStringLiteral(" sendOneGift") << roomId << receiver << giftId << n;
    if (refuseSend(roomId, receiver, giftId, n))
        return;
    sendAnchorGift(kMulipleLog, receiver, giftId, n, roomId);
}

void vVoteAnchorMulipleGift::sltUpdateInfo(const stVotingInfo& info)
{
    // standingOf has already closed the dialog if another vote is running; on false there is
    // nothing to show.
    stVoteGift record;
    if (!standingOf(info, record))
        return;
    // The same gift list: the rows stay, only the tickets and the rank line change.
    record.giftTickets = m_voteGift.giftTickets;
    setVoteGift(record);
}

// Leaves no row, no choice and no grouped radio behind. m_rowOwner.clear() deletes the row
// widgets, which is why the layout and m_rows let go of them first. Deleting a radio fires no
// toggled signal, so m_selected has to be emptied by hand.
void vVoteAnchorMulipleGift::clearGiftItems()
{
    for (QWidget* row : std::as_const(m_rows))
        verticalLayout_2->removeWidget(row);
    m_rows.clear();
    m_rowOwner.clear();
    m_selected.clear();
    for (QAbstractButton* button : m_giftGroup->buttons())
        m_giftGroup->removeButton(button);
}

void vVoteAnchorMulipleGift::closeEvent(QCloseEvent* event)
{
    clearGiftItems();
    // With an empty list remembered, the next setVoteGift sees a change even for the same gifts
    // and builds the rows again.
    m_voteGift.giftTickets.clear();
    comboBox_num->setCurrentText(QStringLiteral("1"));
    // Set directly, since a count that was already 1 fires no text change that would reset the
    // total.
    lineEdit_ticket->setText(QStringLiteral("0"));
    QDialog::closeEvent(event);
}
