/*
 * Fills a four-column grid with stamp buttons and sends the checked one to the receiver selected
 * in the gift panel. Each stamp's id, name and, for fun stamps, type travel as dynamic properties
 * on its radio button, so sending needs only the button group's checked button. The add methods
 * build a cell, register its button with the group and place the cell in the grid; clearStamps
 * deletes the cells again. The diamond count and the recharge badge are set once in the
 * constructor and then follow their managers' signals.
 */
#include "vStampScroll.h"

#include "ui_vStampScroll.h"

#include "kxUtility.h"
#include "VEverCharge.h"
#include "vFunStampInfo.h"
#include "vFunStampMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "vRechargeLevelBadge.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
constexpr int kStampColumns = 4;
const QSize kStampCellSize(85, 78);
const QSize kStampIconSize(24, 24);

// The price line under a stamp: "%1钻石", centred at the cell's foot.
QLabel* stampPriceLabel(QWidget* parent, qint64 price)
{
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("font: 10px Microsoft YaHei; color:rgba(255,255,255,0.6);"));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(85, 10);
    label->move(0, 55);
    label->setText(QStringLiteral("%1钻石").arg(price));
    return label;
}

// A button without a convertible "stampType" is a room stamp.
E_StampType stampTypeOf(const QAbstractButton* button)
{
    const QVariant type = button->property("stampType");
    return type.canConvert<E_StampType>() ? type.value<E_StampType>() : E_StampRoom;
}
} // namespace

vStampScroll::vStampScroll(vGiftPanel* panel)
    : QWidget(panel)
    , ui(std::make_unique<Ui::vStampScroll>())
    , m_panel(panel)
    , m_buttons(new QButtonGroup(this))
{
    qRegisterMetaType<E_StampType>("E_StampType");
    ui->setupUi(this);
    ui->gridLayoutGift->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Room stamp buttons each sit in a cell of their own, where Qt's exclusivity among siblings
    // would not reach them; the group makes the choice exclusive across all cells.
    m_buttons->setExclusive(true);
    connect(m_buttons, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vStampScroll::sltStampSelected);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate, this,
            &vStampScroll::updateDiamond);
    // The signal reports later changes only, so the first value is fetched here; the badge below
    // is handled the same way.
    updateDiamond();
    connect(ui->pushButton_charge, &QPushButton::clicked, this, [] { VLiveSession::money().showPayment(2); });
    connect(VEverCharge::getInstance(), &VEverCharge::sigEverChargeChange, this, &vStampScroll::sltEverChargeChange);
    sltEverChargeChange();
    connect(ui->pushButton_everCharge, &QPushButton::clicked, this,
            [] { vRechargeLevelBadge::openPage("vStampScroll:"); });
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    // An empty style text leaves the scroll bar with the look it already has.
    if (!barStyle.isEmpty())
        ui->scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
    connect(ui->pushButton_confirm, &QPushButton::clicked, this, &vStampScroll::sltSetStamp);
}

// Defined here, where the generated form class is complete, as the unique_ptr needs for deleting
// it.
vStampScroll::~vStampScroll() = default;

void vStampScroll::clearStamps()
{
    // The count goes back to 0 so that the next stamp lands in the first grid place. Clearing
    // m_stampOwner deletes the cells; Qt then takes each deleted button out of the group and each
    // deleted widget out of the layout.
    m_stampCount = 0;
    m_stampWidgets.clear();
    m_stampOwner.clear();
}

void vStampScroll::addFunStamp(const vFunStampInfo& info)
{
    if (info.id.isEmpty())
        return;
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    // Both ends are inclusive: with start 100 and end 200, a stamp is placed at 100 and at 200 but
    // not at 201. The time is checked only here, so a placed stamp stays until clearStamps.
    if (now < info.start || now > info.end)
        return;
    addStampWidget(createFunStampButton(info));
}

void vStampScroll::addRoomStamp(const QString& stampId)
{
    if (stampId.isEmpty())
        return;
    addStampWidget(createRoomStampCell(stampId));
}

void vStampScroll::selectStamp(int index)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one call. Without this an index out of range would leave the old stamp checked and ready to
    // send.
    if (QAbstractButton* checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    // The group lists buttons in the order they were added, which is also the grid order, so index
    // counts fun and room stamps together.
    const QList<QAbstractButton*> buttons = m_buttons->buttons();
    if (index >= 0 && index < buttons.size()) {
        buttons.at(index)->setChecked(true);
        // setChecked does not emit buttonClicked, so the slot is called by hand.
        sltStampSelected(buttons.at(index));
    }
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    bar->setValue(bar->minimum());
}

void vStampScroll::sltStampSelected(QAbstractButton* button)
{
    qInfo() << "select stamp<<<" << button->property("stampId").toString() << button->property("stampName").toString()
            << int(stampTypeOf(button));
}

void vStampScroll::sltSetStamp()
{
    // Nothing is checked after selectStamp with an index out of range, or until a stamp has been
    // chosen; confirming then does nothing.
    QAbstractButton* button = m_buttons->checkedButton();
    if (!button)
        return;
    const QString stampId = button->property("stampId").toString();
    const E_StampType type = stampTypeOf(button);
    qInfo() << "send stamp<<<" << stampId << button->property("stampName").toString() << int(type);
    if (type == E_StampRoom)
        sendStampToUser(stampId);
    else if (type == E_StampFun)
        sendFunStampToUser(stampId);
}

void vStampScroll::sltEverChargeChange()
{
    vRechargeLevelBadge::apply(ui->pushButton_everCharge);
}

void vStampScroll::addStampWidget(QWidget* widget)
{
    // The running count gives the place: the fifth stamp finds a count of 4 and goes to row 1,
    // column 0.
    ui->gridLayoutGift->addWidget(widget, m_stampCount / kStampColumns, m_stampCount % kStampColumns);
    // The handler owns the cell from here on; it also notices when a cell is destroyed elsewhere
    // and does not delete it twice.
    m_stampOwner.add(widget);
    m_stampWidgets.append(widget);
    ++m_stampCount;
}

// The whole cell is the radio button: a gradient pill with icon and name, the price below.
QWidget* vStampScroll::createFunStampButton(const vFunStampInfo& info)
{
    auto* button = new QRadioButton(ui->scrollAreaWidgetContents);
    button->setStyleSheet(
        QStringLiteral("QRadioButton { border-radius: 6px; border:none; } QRadioButton::checked { "
                       "border: 1px solid #01EEC3; } QRadioButton::indicator { border-color:none; } "));
    button->setProperty("stampId", info.id);
    button->setProperty("stampName", info.name);
    button->setProperty("stampType", QVariant::fromValue(E_StampFun));
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kStampCellSize);
    // The id -1 lets the group assign one itself; stamps are told apart by their properties, not
    // by these ids.
    m_buttons->addButton(button, -1);

    auto* pill = new QFrame(button);
    // The style below selects by this name, which keeps the gradient and the rounding off the
    // labels inside the pill; the two must stay the same.
    pill->setObjectName(QStringLiteral("frame_fun"));
    pill->setGeometry(6, 15, 74, 28);
    pill->setStyleSheet(
        QStringLiteral("#frame_fun{ background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                       "y2:0, stop:0 #CAB2FA, stop:0.42 #FAFFFC, stop:1 #AEFFD0); border-radius: 14px;}"));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    auto* icon = new QLabel(pill);
    icon->setFixedSize(kStampIconSize);
    icon->setScaledContents(true);
    row->addWidget(icon);
    auto* name = new QLabel(pill);
    name->setStyleSheet(QStringLiteral("font: 11px Microsoft YaHei; color:black;"));
    // Plain text shows markup characters in a name as they are.
    name->setTextFormat(Qt::PlainText);
    name->setText(info.name);
    row->addWidget(name);
    stampPriceLabel(button, info.price);

    const vFunStampMgr* stamps = vFunStampMgr::getInstance();
    // clearStamps may delete the cell while the picture is still loading, so the icon is held by a
    // pointer that turns null with it.
    const QPointer<QLabel> guard(icon);
    vUserImageInfoManager::getInstance()
        ->requestImage(stamps->getFunStampPath(info.id), stamps->getFunStampUrl(info.id), true)
        .then(icon,
              [guard](const QString& path) {
                  if (guard && !path.isEmpty())
                      guard->setPixmap(kxUtility::checkImageSize(path, kStampIconSize, false));
              })
        .fail([] {}); // no picture, or the cell went first: the icon stays empty
    return button;
}

// A plain cell holding the pill-shaped radio button and the price.
QWidget* vStampScroll::createRoomStampCell(const QString& stampId)
{
    const VUserStamp record = VUserStampMgr::getInstance()->getStampInfoById(stampId);
    auto* cell = new QWidget(ui->scrollAreaWidgetContents);
    cell->setFixedSize(kStampCellSize);
    // Only this 74 by 28 button takes the click; the cell's margin and the price label lie outside
    // it.
    auto* button = new QRadioButton(cell);
    button->setProperty("stampId", stampId);
    // No "stampType" is set here, which stampTypeOf reads as a room stamp.
    button->setProperty("stampName", record.name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(74, 28);
    button->move(6, 15);
    m_buttons->addButton(button, -1);
    auto* name = new QLabel(button);
    name->setStyleSheet(QStringLiteral("font: 11px Microsoft YaHei; color:white;"));
    name->setEnabled(false);
    name->setAlignment(Qt::AlignCenter);
    name->setFixedSize(button->size());
    name->move(0, 0);
    name->setTextFormat(Qt::PlainText);
    name->setText(record.name);
    stampPriceLabel(cell, record.price);
    return cell;
}

void vStampScroll::sendStampToUser(const QString& stampId)
{
    // The receiver is read at the moment of sending, so a change in the panel after the stamp was
    // checked counts. A destroyed panel gives an empty id and ends in the same notice as no
    // selection.
    const QString receiver = m_panel ? m_panel->getSelectedUserId() : QString();
    if (receiver.isEmpty()) {
        emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未选择送礼对象"));
        return;
    }
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    vGiftManager::getInstance()->sendStamp(receiver, stampId, 1, roomId);
}

void vStampScroll::sendFunStampToUser(const QString& stampId)
{
    const QString receiver = m_panel ? m_panel->getSelectedUserId() : QString();
    if (receiver.isEmpty()) {
        emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("当前无主播开播"));
        return;
    }
    // The stamp id comes first here, while sendStamp takes the receiver first; both are strings,
    // so a swap would still compile.
    vGiftManager::getInstance()->sendFunStamp(stampId, receiver);
}

void vStampScroll::updateDiamond()
{
    ui->label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
}
