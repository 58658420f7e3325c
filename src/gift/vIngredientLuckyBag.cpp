/*
 * Runs a lucky bag popup whose widgets it finds by object name: two counters, a row of gift cells,
 * an info box and two timed bubbles. prepare has to store the bag id before the counters are used,
 * because they send their values for that id. open fetches the gifts, rebuilds the row and shows
 * the popup when the reply is in. A counter click sends both values and then fetches the list
 * again, which only updates the marks on the existing cells. The counter labels themselves hold
 * the current values.
 */
#include "vIngredientLuckyBag.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "SpecialLuckyBagCmd.h"
#include "VGiftListMgr.h"
#include "vIngredientLuckyBagCell.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>

namespace {

constexpr int kIngredientMaxCount = 10;
constexpr int kIngredientBubbleMs = 3000;
const char kIngredientGroup[] = "LuckyId";

// Keeps rows of three and five about equally wide: 3 x 64 is 192 and 5 x 39 is 195. Any other
// number gets the standard 36.
int ingredientCellWidth(int gifts)
{
    if (gifts == 3)
        return 64;
    return gifts == 5 ? 39 : 36;
}

} // namespace

// The popup's form must be set up beforehand, since its children are looked up and used here.
// countNamed needs m_popup and the names in m_look, so both must be declared before m_left and
// m_right: members are initialised in declaration order. As a child of the popup, this object is
// deleted with it.
vIngredientLuckyBag::vIngredientLuckyBag(QWidget* popup, Look look)
    : QObject(popup)
    , m_popup(popup)
    , m_look(std::move(look))
    , m_list(popup->findChild<QListWidget*>(QStringLiteral("listWidget")))
    , m_toast(popup->findChild<QLabel*>(QStringLiteral("label_toast")))
    , m_giftInfo(popup->findChild<QWidget*>(QStringLiteral("widget_giftInfo")))
    , m_tip(popup->findChild<QWidget*>(QStringLiteral("widget_toast")))
    , m_left(countNamed(m_look.left))
    , m_right(countNamed(m_look.right))
{
    m_toast->hide();
    m_giftInfo->hide();
    m_tip->hide();
    connect(popup->findChild<QPushButton*>(QStringLiteral("pushButton_toast")), &QPushButton::clicked, this,
            &vIngredientLuckyBag::sltOpenToast);
    connect(&m_toastTimer, &QTimer::timeout, this, &vIngredientLuckyBag::sltCloseToast);
    connect(&m_tipTimer, &QTimer::timeout, this, &vIngredientLuckyBag::sltCloseWidgetToast);
    // Clicks arrive through these setters with send as true, so the label, the buttons' enabled
    // state and the request stay together.
    connectCount(m_left, [this](int value, bool send) { setSunValue(value, send); });
    connectCount(m_right, [this](int value, bool send) { setWaterValue(value, send); });
    connect(popup->findChild<QPushButton*>(QStringLiteral("pushButton_infoClose")), &QPushButton::clicked, m_giftInfo,
            &QWidget::hide);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContentsMargins(0, 1, 0, 1);
    // Together with the cleared selectable flag in rebuildList, this stops the row from taking
    // keyboard focus or showing a selection.
    if (m_look.lockedItems)
        m_list->setFocusPolicy(Qt::NoFocus);
}

vIngredientLuckyBag::Count vIngredientLuckyBag::countNamed(const QString& name) const
{
    Count count;
    count.number = m_popup->findChild<QLabel*>(QStringLiteral("label_%1Num").arg(name));
    count.add = m_popup->findChild<QPushButton*>(QStringLiteral("pushButton_%1Add").arg(name));
    count.subtract = m_popup->findChild<QPushButton*>(QStringLiteral("pushButton_%1Subtract").arg(name));
    return count;
}

void vIngredientLuckyBag::connectCount(const Count& count, const std::function<void(int, bool)>& set)
{
    // Holding a button repeats its click after 500 ms and then at 300 ms intervals, and each
    // repeat sends the counts. Reaching a limit disables the button, which ends the repetition.
    for (QPushButton* button : { count.add, count.subtract }) {
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(300);
    }
    // The new value is worked out from the label at click time and capped, so 10 + 1 stays 10.
    connect(count.add, &QPushButton::clicked, this,
            [count, set] { set(qMin(shownValue(count) + 1, kIngredientMaxCount), true); });
    connect(count.subtract, &QPushButton::clicked, this, [count, set] {
        // The floor is 0: a click at 0 would give -1 and sets 0 instead.
        const int lower = shownValue(count) - 1;
        set(lower > 0 ? lower : 0, true);
    });
}

int vIngredientLuckyBag::shownValue(const Count& count)
{
    // Text that is not a decimal number reads as 0.
    return count.number->text().toInt(nullptr, 10);
}

void vIngredientLuckyBag::showValue(const Count& count, int value)
{
    count.number->setText(QString::number(value, 10));
}

void vIngredientLuckyBag::requestBagIds()
{
    SpecialLuckyBagCmd_listSpeciaLuckBagId().then(this, [this](const KxServerResponse& reply) {
        // A reply without a body keeps the ids from an earlier request.
        if (reply.pbMsg)
            m_specialBagIds = reply.pbMsg->getRepeatedString(QStringLiteral("luckBagId"));
    });
}

void vIngredientLuckyBag::prepare(const QString& bagId)
{
    m_giftInfo->hide();
    // isVisibleTo tells whether the bubble would show once the popup does. isVisible would be
    // false for every child while the popup is hidden, and the bubble would then reappear with it.
    if (m_toast->isVisibleTo(m_popup))
        m_toast->hide();
    m_currentBagId = bagId;
}

void vIngredientLuckyBag::open(const QString& bagId)
{
    // Decided at once and independently of the gift request, so the tip is already in place when
    // the reply shows the popup.
    showDailyTip(bagId);
    SpecialLuckyBagCmd_listGiftByLuckBagId(bagId).then(this, [this](const KxServerResponse& reply) {
        // The throw keeps rebuildList from running: the old row stays, and this call does not show
        // the popup.
        if (reply.code != 1 || !reply.pbMsg)
            throw KxPromiseError(promiseErrorMessage(reply), reply.code);
        rebuildList(*reply.pbMsg);
    });
}

void vIngredientLuckyBag::showDailyTip(const QString& bagId)
{
    QSettings ini(m_look.iniFile, QSettings::IniFormat);
    // markTipShown sets the same codec; the two must agree, or keys and values outside ASCII would
    // not be read back as written.
    ini.setIniCodec("System");
    ini.beginGroup(QLatin1String(kIngredientGroup));
    // Each bag id stores the day its tip was last shown. If that is today the tip stays away; an
    // earlier day or no entry shows it and records today.
    if (ini.value(bagId, QString()).toString() == serverToday()) {
        // A tip opened for another bag may still be running, so its timer is stopped and the tip
        // hidden right away.
        m_tipTimer.stop();
        if (m_tip->isVisibleTo(m_popup))
            m_tip->hide();
        return;
    }
    m_tip->show();
    m_tipTimer.start(kIngredientBubbleMs);
    markTipShown(bagId);
}

void vIngredientLuckyBag::markTipShown(const QString& bagId)
{
    QSettings ini(m_look.iniFile, QSettings::IniFormat);
    ini.setIniCodec("System");
    ini.beginGroup(QLatin1String(kIngredientGroup));
    const QString today = serverToday();
    if (ini.value(bagId, QString()).toString() != today)
        ini.setValue(bagId, today);
}

QString vIngredientLuckyBag::serverToday()
{
    // The server's clock gives the moment, but fromSecsSinceEpoch converts it to local time, so
    // the day changes at midnight in the computer's time zone.
    return QDateTime::fromSecsSinceEpoch(VLiveSession::getInstance()->getServerTime())
        .toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList vIngredientLuckyBag::midAutumnBagIds()
{
    return { "A172G01", "A172G02", "A172G03", "A172G05", "A172G06", "A172G07" };
}

void vIngredientLuckyBag::takeCounts(VProtoBufMessage& reply)
{
    int sun = 0;
    int water = 0;
    reply.getInt32(QStringLiteral("sunValue"), sun, 0);
    reply.getInt32(QStringLiteral("waterValue"), water, 0);
    // These values come from the server, so they are only displayed. Sending them would start a
    // loop: sendCounts fetches the list, refreshMarks calls takeCounts, and that would send again.
    setSunValue(sun, false);
    setWaterValue(water, false);
}

void vIngredientLuckyBag::rebuildList(VProtoBufMessage& reply)
{
    // The items created below append themselves to the list, so the previous bag's rows have to go
    // first.
    m_list->clear();
    takeCounts(reply);
    const QList<VProtoMsgPtr> infos = reply.getMutableRepeatedPtrField(QStringLiteral("infos"));
    // One width serves the whole row, chosen by the number of gifts; without widenCells it is 36
    // however many there are.
    const int width = m_look.widenCells ? ingredientCellWidth(infos.size()) : 36;
    for (const VProtoMsgPtr& info : infos) {
        QString giftId;
        bool showUp = true;
        info->getString(QStringLiteral("giftId"), giftId, QString());
        info->getBool(QStringLiteral("showUp"), showUp, true);
        vIngredientLuckyBagCell* cell = m_look.makeCell(m_popup);
        if (m_look.widenCells)
            cell->setFixedWidth(width);
        cell->setGiftInfo(giftId, showUp);
        connect(cell, &vIngredientLuckyBagCell::sigGiftClick, this, &vIngredientLuckyBag::sltOpenGfitToast);
        auto* item = new QListWidgetItem(m_list);
        if (m_look.lockedItems)
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        // refreshMarks finds the cell again by this id.
        item->setData(Qt::UserRole, giftId);
        // The item reserves the space and the cell fills it, so both use the same width: three
        // widened gifts take 64 x 72 each.
        item->setSizeHint(QSize(width, 72));
        // Hands the cell over to the list, which deletes it along with its row.
        m_list->setItemWidget(item, cell);
    }
    m_popup->show();
}

// Updates marks in place, so the cells and their order survive a counter click. Gifts in the reply
// that have no row are ignored.
void vIngredientLuckyBag::refreshMarks(VProtoBufMessage& reply)
{
    takeCounts(reply);
    for (const VProtoMsgPtr& info : reply.getMutableRepeatedPtrField(QStringLiteral("infos"))) {
        QString giftId;
        bool showUp = true;
        info->getString(QStringLiteral("giftId"), giftId, QString());
        info->getBool(QStringLiteral("showUp"), showUp, true);
        // The search goes on after a match, so a gift listed twice gets its mark changed in both
        // rows.
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem* item = m_list->item(row);
            auto* cell = qobject_cast<vIngredientLuckyBagCell*>(m_list->itemWidget(item));
            if (cell && item->data(Qt::UserRole).toString() == giftId)
                cell->setShowUp(showUp);
        }
    }
    m_popup->show();
}

void vIngredientLuckyBag::setSunValue(int value, bool send)
{
    // At 0 only adding is possible, at 10 only subtracting, in between both. The value itself is
    // not limited here; the click handlers do that before calling.
    m_left.subtract->setEnabled(value > 0);
    m_left.add->setEnabled(value < kIngredientMaxCount);
    // Must come before sendCounts, which reads the numbers back from the labels.
    showValue(m_left, value);
    if (send)
        sendCounts();
}

void vIngredientLuckyBag::setWaterValue(int value, bool send)
{
    m_right.subtract->setEnabled(value > 0);
    m_right.add->setEnabled(value < kIngredientMaxCount);
    QCoreApplication::processEvents();
    showValue(m_right, value);
    if (send)
        sendCounts();
}

void vIngredientLuckyBag::sendCounts()
{
    // Both counts go out even if one changed. The list is fetched only after the server has
    // answered, so the marks reflect the new counts, and m_currentBagId is read again then, so a
    // bag prepared meanwhile is the one fetched.
    SpecialLuckyBagCmd_luckBagSunWaterConfig(m_currentBagId, shownValue(m_left), shownValue(m_right))
        .then(this, [this] { requestGiftList(m_currentBagId); });
}

void vIngredientLuckyBag::requestGiftList(const QString& bagId)
{
    if (bagId.isEmpty())
        return;
    // A bag that is no longer listed closes the popup instead of being refreshed.
    if (!isListed(bagId)) {
        m_popup->hide();
        return;
    }
    SpecialLuckyBagCmd_listGiftByLuckBagId(bagId).then(this, [this](const KxServerResponse& reply) {
        if (reply.code != 1 || !reply.pbMsg)
            throw KxPromiseError(promiseErrorMessage(reply), reply.code);
        refreshMarks(*reply.pbMsg);
    });
}

void vIngredientLuckyBag::sltOpenGfitToast(QString giftId)
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const VGiftInfo info = gifts->getGiftInfoById(giftId);
    m_popup->findChild<QLabel*>(QStringLiteral("label_giftName"))->setText(info.giftName);
    auto* logo = m_popup->findChild<QLabel*>(QStringLiteral("label_giftLogo"));
    const QPixmap picture(gifts->getGiftImagePathById(giftId));
    // If the picture cannot be loaded, the logo keeps the pixmap it had.
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A describe function in the look takes precedence over the gift table's description.
    m_popup->findChild<QLabel*>(QStringLiteral("label_giftDesc"))
        ->setText(m_look.describe ? m_look.describe(giftId) : info.description);
    // The first click opens the box and a second on the same gift closes it; a click on another
    // gift while it is open only swaps the contents.
    if (m_giftInfo->isHidden())
        m_giftInfo->show();
    else if (giftId == m_infoGiftId)
        m_giftInfo->hide();
    // Stored last, because the comparison above needs the gift of the previous click.
    m_infoGiftId = giftId;
}

void vIngredientLuckyBag::sltOpenToast()
{
    m_toast->show();
    // Starting a running timer restarts it, so another click keeps the bubble for 3 s from that
    // click.
    m_toastTimer.start(kIngredientBubbleMs);
}

void vIngredientLuckyBag::sltClostGiftInfoWidget()
{
    m_giftInfo->hide();
}

void vIngredientLuckyBag::sltCloseToast()
{
    // A QTimer repeats by default; stopping it here makes each start close the bubble once.
    m_toastTimer.stop();
    if (m_toast->isVisibleTo(m_popup))
        m_toast->hide();
}

void vIngredientLuckyBag::sltCloseWidgetToast()
{
    // Stopped for the same reason as in sltCloseToast; the next start comes from showDailyTip.
    m_tipTimer.stop();
    if (m_tip->isVisibleTo(m_popup))
        m_tip->hide();
}
