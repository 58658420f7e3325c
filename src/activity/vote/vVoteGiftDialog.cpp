/*
 * Carries what the gift vote dialogs share: the count box and ticket field, the toasts, the checks
 * before a send and the sending itself. A derived dialog keeps its record in m_voteGift and
 * overrides the slots for a changed count and the send button. Those slots use the helpers here:
 * countOf and correctCountText for the shown total, comboNumber, refuseSend and sendAnchorGift for
 * a send. standingOf turns an update of the running vote into a fresh record, or closes the dialog
 * if the vote has changed.
 */
#include "vVoteGiftDialog.h"

#include "KxPromiseError.h"
#include "LabelToast.h"
#include "stVotingInfo.h"
#include "VGiftInfo.h"
#include "VGiftListMgr.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "voteMenu.h"
#include "VPublicConfigMgr.h"
#include "vVoteLook.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>

namespace {
const QString kCountComboStyle = QStringLiteral(
    "QComboBox{font-size:14px; color: rgb(34, 34, 34); background: white; border-radius: 4px; "
    "border: 1px solid rgb(34, 34, 34); padding-left: 18px;}"
    "QComboBox::drop-down{border: none;}"
    "QComboBox::down-arrow{image: url(:/vote/vote/more_2.png);}"
    "QComboBox QAbstractItemView{background: white; border-radius: 4px; border: 1px solid rgb(34, 34, 34); "
    "padding: 5px; outline: none;}"
    "QComboBox QAbstractItemView::item{height: 26px; border-radius: 2px; color: rgb(34, 34, 34);}"
    "QComboBox QAbstractItemView::item:selected{color: rgb(34, 34, 34); background: rgb(211, 210, 233);}");
const QString kTicketEditStyle = QStringLiteral("QLineEdit{font-size:14px; color: rgb(34, 34, 34); background: white; "
                                                "border-radius: 4px; border: 1px solid rgb(34, 34, 34);}");
constexpr int kFreeGiftCooldown = 0;
} // namespace

vVoteGiftDialog::vVoteGiftDialog(QWidget* parent, const char* name, const QSize& size,
                                 const vVoteDialogFrame::Places& places, const CountRows& rows, const QRect& sendRect)
    : QDialog(parent)
    , m_counts { 1, 10, 66, 188, 520, 1314, 3344, 8888 }
{
    setObjectName(QLatin1String(name));
    setWindowTitle(QStringLiteral("礼物投票"));
    resize(size);
    m_form = vVoteDialogFrame::build(this, places);
    m_form.pushButton_close->setToolTip(QStringLiteral("关闭"));
    const QString ink = QStringLiteral("rgb(34, 34, 34)");
    QWidget* main = m_form.widget_main;
    vVoteLook::label(main, "label_num", QRect(15, rows.numY, 56, 20), 14, ink, QStringLiteral("赠送数量"));
    comboBox_num = new QComboBox(main);
    comboBox_num->setObjectName(QStringLiteral("comboBox_num"));
    comboBox_num->setGeometry(rows.comboX, rows.numY - 3, 106, 26);
    comboBox_num->setEditable(true);
    comboBox_num->setCursor(Qt::PointingHandCursor);
    comboBox_num->setStyleSheet(kCountComboStyle);
    comboBox_num->setView(new QListView(comboBox_num));
    comboBox_num->lineEdit()->setAlignment(Qt::AlignCenter);
    // Five characters cap a typed count at 99999.
    comboBox_num->lineEdit()->setMaxLength(5);
    vVoteLook::label(main, "label_ticket", QRect(15, rows.ticketY, 56, 20), 14, ink, QStringLiteral("贡献票数"));
    lineEdit_ticket = new QLineEdit(main);
    lineEdit_ticket->setObjectName(QStringLiteral("lineEdit_ticket"));
    lineEdit_ticket->setGeometry(rows.comboX, rows.ticketY - 3, 106, 26);
    lineEdit_ticket->setReadOnly(true);
    lineEdit_ticket->setAlignment(Qt::AlignCenter);
    lineEdit_ticket->setStyleSheet(kTicketEditStyle);
    pushButton_send = vVoteDialogFrame::footButton(m_form.frame_bg, "pushButton_send", sendRect,
                                                   QStringLiteral("赠送礼物"), QStringLiteral("0px 0px 3px 0px"));
    // Filled before the text signal is connected, so no slot runs while the derived part is not
    // yet built.
    refreshNumList(-1);
    comboBox_num->setCurrentText(QStringLiteral("1"));
    // Connected last: the derived dialog's slots exist from here on.
    connect(comboBox_num, &QComboBox::currentTextChanged, this, &vVoteGiftDialog::sltComboBoxNumChanged);
    comboBox_num->installEventFilter(this);
    connect(pushButton_send, &QPushButton::clicked, this, &vVoteGiftDialog::sltPushButtonSend);
    m_toast = vVoteLook::makeToast(this);
    connect(this, &vVoteGiftDialog::sigShowToast, this, &vVoteGiftDialog::sltShowToast);
    connect(this, &vVoteGiftDialog::sigShowPaymentWidget, this, &vVoteGiftDialog::sltShowPaymentWidget);
}

vVoteGiftDialog::~vVoteGiftDialog() = default;

QString vVoteGiftDialog::giftLine(const VGiftInfo& gift)
{
    if (gift.price < 1)
        return gift.giftName;
    return QStringLiteral("%1（%2蓝钻）").arg(gift.giftName).arg(gift.price);
}

void vVoteGiftDialog::sltShowToast(const QString& text)
{
    m_toast->raise();
    m_toast->showToast(text);
}

void vVoteGiftDialog::sltShowPaymentWidget()
{
    VLiveSession::money().openRechargeOnLowBalance();
}

// An empty count is allowed while typing and becomes 1 when the focus leaves. An editable combo
// box is the focus proxy of its line edit, so the event arrives at the box itself. It is passed
// on, since the box still needs it.
bool vVoteGiftDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == comboBox_num && event->type() == QEvent::FocusOut && comboBox_num->currentText().isEmpty())
        comboBox_num->setCurrentText(QStringLiteral("1"));
    return QDialog::eventFilter(watched, event);
}

// The count as it stands: empty or non-numeric text gives 0, which lets a send be refused instead
// of guessed.
int vVoteGiftDialog::comboNumber() const
{
    return comboBox_num->currentText().toInt();
}

// The count for the shown total: "188" gives 188, while "", "0", "-5" and "12a" give 1.
int vVoteGiftDialog::countOf(const QString& text)
{
    const int n = text.toInt();
    return n <= 0 ? 1 : n;
}

// Rewrites the field in plain digits, "007" to "7" and "abc" to "1". The rewrite fires the text
// signal again; that second run finds text and number equal and stops, so the recursion ends.
// Empty text is left alone for the user to fill.
void vVoteGiftDialog::correctCountText(const QString& text, int n)
{
    const QString shown = QString::number(n);
    if (!text.isEmpty() && text != shown)
        comboBox_num->setCurrentText(shown);
}

// Offers the preset counts up to the limit: 200 gives 1, 10, 66 and 188, and a limit below 1 gives
// them all. Clearing empties the text and the first item added becomes current, so the count is 1
// afterwards, and once the signal is connected the count slot runs on these changes.
void vVoteGiftDialog::refreshNumList(int limit)
{
    comboBox_num->clear();
    for (const int choice : std::as_const(m_counts)) {
        // Stopping at the first larger value relies on m_counts being in ascending order.
        if (limit >= 1 && choice > limit)
            break;
        comboBox_num->addItem(QString::number(choice));
    }
    for (int i = 0; i < comboBox_num->count(); ++i)
        comboBox_num->setItemData(i, int(Qt::AlignCenter), Qt::TextAlignmentRole);
}

int vVoteGiftDialog::groupLimitOf(const QString& giftId)
{
    if (giftId.isEmpty())
        return -1;
    const VGiftInfo gift = VGiftListMgr::getInstance()->getGiftInfoById(giftId);
    // A record whose id differs from the one asked for counts as not found and sets no limit.
    return gift.giftId == giftId ? gift.maxGroup : -1;
}

void vVoteGiftDialog::showGift(const QString& giftId, QLabel* picture, QLabel* line)
{
    if (giftId.isEmpty()) {
        picture->setPixmap(QPixmap());
        line->clear();
        return;
    }
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    line->setText(giftLine(gifts->getGiftInfoById(giftId)));
    picture->setPixmap(QPixmap(gifts->getGiftImagePathById(giftId)));
}

bool vVoteGiftDialog::giftUsable(const QString& giftId)
{
    return VGiftListMgr::getInstance()->checkGiftValidForVote(giftId, VLiveSession::getInstance()->getServerTime());
}

// Fills the record with the option's current standing and returns true; on false the record is
// untouched. Gift fields and content stay blank, so the caller adds what it needs. A hidden dialog
// ignores updates, and an option that is no longer listed leaves the dialog open as it was.
bool vVoteGiftDialog::standingOf(const stVotingInfo& info, stVoteGift& record)
{
    if (!isVisible())
        return false;
    // metaObject() is virtual, so the log names the derived dialog.
    const QString name = QString::fromLatin1(metaObject()->className()) + QStringLiteral("::sltUpdateInfo");
    if (info.voteId != m_voteGift.voteId) {
        qInfo().noquote() << name << "close by voteId change" << info.voteId << m_voteGift.voteId;
        close();
        return false;
    }
    for (const stVoteOption& option : info.options) {
        if (option.optionId != m_voteGift.optionId)
            continue;
        record = stVoteGift();
        record.voteId = info.voteId;
        record.lessFreeTicket = info.lessFreeTicket;
        record.optionId = option.optionId;
        record.optionTicket = option.optionTicket;
        record.rank = option.rank;
        record.topTicket = info.topTicket;
        record.secondTicket = info.secondTicket;
        return true;
    }
    qInfo().noquote() << name << "no match" << info.voteId << m_voteGift.optionId;
    return false;
}

// Returns true if the send must not go on, having already shown the reason, so callers simply
// return. The first failing check wins: with neither room nor count, the toast is about the room.
bool vVoteGiftDialog::refuseSend(const QString& roomId, const QString& receiver, const QString& giftId, int n)
{
    const char* refusal = roomId.isEmpty() ? "没有房间"
        : receiver.isEmpty()               ? "没有主播"
        : giftId.isEmpty()                 ? "礼物无效"
        : n <= 0                           ? "没有数量"
                                           : nullptr;
    if (refusal)
        emit sigShowToast(QString::fromUtf8(refusal));
    return refusal != nullptr;
}

// Sends without waiting and reports the outcome later by toast. Kind 0 goes through sendGift, with
// 1 as its third argument and the count as its fifth; kind 4 goes through sendBagGift, which takes
// the count directly. Another kind returns before anything is sent.
void vVoteGiftDialog::sendAnchorGift(const QString& logName, const QString& receiver, const QString& giftId, int n,
                                     const QString& roomId)
{
    const QString freeGiftId = VPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).value;
    const int kind = VGiftListMgr::getInstance()->getGiftInfoById(giftId).giftKind;
    if (kind != 0 && kind != 4)
        return;
    const QString step = logName + (kind == 0 ? QStringLiteral(" sendGift") : QStringLiteral(" sendBagGift"));
    VMoneyPort& money = VLiveSession::money();
    const QtPromise::QPromise<void> sent = kind == 0 ? money.sendGift(receiver, giftId, 1, roomId, n, QString())
                                                     : money.sendBagGift(receiver, giftId, n, roomId);
    sent.then(this,
              [this, step, giftId, freeGiftId] {
                  qInfo().noquote() << step + QStringLiteral(" success");
                  emit sigShowToast(QStringLiteral("投票成功"));
                  voteMenu::getInstance()->requestVoteInfo();
                  // The cooldown update applies to the gift named by the configuration; the test
                  // for empty keeps a missing entry from matching.
                  if (!freeGiftId.isEmpty() && freeGiftId == giftId)
                      VLiveSession::money().updateCooldownGiftData(kFreeGiftCooldown, QString(), false);
              })
        .fail(this,
              [this, step](const KxPromiseError& e) {
                  qInfo().noquote() << step + QStringLiteral(" fail2") << e.message() << e.code();
                  emit sigShowToast(e.message());
              })
        .fail(this, [this, step] {
            qInfo().noquote() << step + QStringLiteral(" fail3");
            emit sigShowToast(QStringLiteral("投票失败"));
        });
}
