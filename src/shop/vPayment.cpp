/*
 * Runs the recharge window, where the user picks beans or diamonds, a gear and a pay channel and
 * sees the amount due. The kind in m_rechargeType steers the balance, the gear buttons and the
 * unit texts; the gears come from the sets vPayMentMgr holds, looked up by the id each button
 * carries. A click on a gear sets the displayed money, while currentGear gives the gear to pay
 * for, or null. resetPayState brings the window back to idle on opening, closing, timeout and
 * change of kind: it stops the timers, signals the abort and restores the default gear and
 * channel.
 */
#include "vPayment.h"

#include "LabelToast.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "ui_vPayment.h"
#include "VGlobalConfig.h"
#include "vInfoBar.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vPayMentMgr.h"
#include "vPaymentProtocol.h"
#include "VPublicConfigMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"
#include "VWebOrigin.h"
#include "VWindowPlacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QIntValidator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

namespace {

constexpr int kPayTipDefine = 59;
constexpr int kPayBannerDefine = 110;
constexpr int kPayChannelsDefine = 310;
constexpr int kShopChannels = 1;
// The same numbers as vPayMentMgr's types and the keys of s_rechargeUnitNames; m_rechargeType is
// passed straight to both, so they must change together.
constexpr int kBeanKind = 1;
constexpr int kDiamondKind = 2;
constexpr int kGearColumns = 3;
constexpr int kBannerRadius = 10;
// Enabled and disabled stand for chosen and not chosen here: addGearButton ties the label's
// enabled state to the button's toggled signal, which switches the colour.
const char kGearLabelStyle[] = "QLabel::enabled { border:none; font-size:14px; color:rgb(54,152,255);  }"
                               "QLabel::disabled { border:none; font-size:14px; color:rgb(29,30,49); }";
const char kToastStyle[]
    = "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 20px Microsoft YaHei;";
const char kBannerTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

QString payConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

QJsonObject payBannerConfig()
{
    const QString text = VSystemConfigMgr::getInstance()->getInfoByDefine(kPayBannerDefine).value;
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Accepts the text 1 and numbers that truncate to 1; the text 01, a JSON true or a missing value
// count as not shown.
bool payBannerShown(const QJsonValue& isShow)
{
    if (isShow.isString())
        return isShow.toString() == QLatin1String("1");
    return isShow.isDouble() && int(isShow.toDouble()) == 1;
}

// A unit label just after the figure it names.
void placeAfter(QLabel* figure, QWidget* unit)
{
    // The label must first be as wide as its text, because the unit is placed from its right edge:
    // with x 100 and width 40, right() is 139 and the unit starts at 145. Both need the same
    // parent for the coordinates to agree.
    figure->resize(figure->sizeHint().width(), figure->height());
    unit->move(figure->geometry().right() + 6, unit->y());
}

// The 17x17 tick in a chosen button's corner.
void addCheckMark(QAbstractButton* button)
{
    auto* tick = new QLabel(button);
    // 87 + 17 = 104 and 19 + 17 = 36, the size of a gear button, so the tick ends exactly in its
    // lower right corner.
    tick->setGeometry(87, 19, 17, 17);
    tick->setScaledContents(true);
    tick->setPixmap(QPixmap(QStringLiteral(":/Audience/Payment/xz_ic.png")));
    tick->setVisible(button->isChecked());
    QObject::connect(button, &QAbstractButton::toggled, tick, &QWidget::setVisible);
}

} // namespace

const QHash<int, QString> vPayment::s_rechargeUnitNames { { 1, QStringLiteral("晶豆") },
                                                          { 2, QStringLiteral("钻石") } };
const QHash<int, QString> vPayment::s_payChannelNames { { 3, QStringLiteral("微信") },
                                                        { 4, QStringLiteral("支付宝") } };
const QHash<int, QString> vPayment::s_payChannelLogos { { 3, QStringLiteral(":/Audience/Payment/logo1.png") },
                                                        { 4, QStringLiteral(":/Audience/Payment/logo2.png") } };
const QHash<int, QString> vPayment::s_payChannelCodes { { 3, QStringLiteral("8") }, { 4, QStringLiteral("9") } };

vPayment* vPayment::getInstance()
{
    return VInstanceOwner::instance<vPayment>();
}

vPayment::vPayment()
    : QWidget(nullptr)
    , ui(std::make_unique<Ui::vPayment>())
    , m_gearGroup(new QButtonGroup(this))
{
    qRegisterMetaType<vPayment::E_Payment>("vPayment::E_Payment");
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The order counts: setMoney in initCustomGear needs the form, and loadGearList clicks its
    // first button, which sets the price only once initConnections has joined m_gearGroup to
    // sltButtonClicked.
    initCustomGear();
    initConnections();
    initUi();
    loadGearList();
}

vPayment::~vPayment()
{
    emit sigAbortRequest();
}

void vPayment::initCustomGear()
{
    // The object is made once and then reset in place, so pointers to it handed out by currentGear
    // stay valid. Price 0 makes currentGear refuse it until an amount is typed.
    if (!m_customGear)
        m_customGear = QSharedPointer<stRechargeGear>::create();
    *m_customGear = stRechargeGear();
    m_customGear->id = QStringLiteral("-1");
    m_customGear->productId = QStringLiteral("0");
    m_customGear->showTips = QStringLiteral("自定义");
    setMoney(0);
}

void vPayment::initConnections()
{
    VSystemConfigMgr* system = VSystemConfigMgr::getInstance();
    connect(system, &VSystemConfigMgr::sigChangeSystemConfigData, this, [this] {
        updateTipText();
        updateBanner();
    });
    ui->label_banner->installEventFilter(this);
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, &vPayment::updatePayChannels);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButtonConfirm, &QPushButton::clicked, this, &vPayment::sltConfirm);
    connect(m_gearGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vPayment::sltButtonClicked);
    m_orderTimeoutTimer.setSingleShot(true);
    m_orderTimeoutTimer.setInterval(kOrderTimeoutMs);
    connect(&m_orderTimeoutTimer, &QTimer::timeout, this, &vPayment::resetPayState);
    connect(&m_qrDialog, &vQRCode::sigExitEvent, this, &QWidget::close);
    // Leaving the QR dialog ends the order's polling too.
    connect(&m_qrDialog, &vQRCode::sigCloseEvent, this, &vPayment::resetPayState);
    connect(&m_successPopup, &vPaymentSuccess::sigCloseEvent, this, &QWidget::close);
    m_queryTimer.setInterval(kQueryIntervalMs);
    connect(&m_queryTimer, &QTimer::timeout, this, &vPayment::queryOrder);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    connect(users, &vUserInfoManager::sigDiamondCountUpdate, this, [this](qlonglong) {
        if (m_rechargeType == kDiamondKind)
            updateBalance();
    });
    connect(users, &vUserInfoManager::sigBeansCountUpdate, this, [this](qlonglong) {
        if (m_rechargeType == kBeanKind)
            updateBalance();
    });
    connect(ui->labelAgree, &QLabel::linkActivated, this, &vPayment::openProtocol);
    connect(ui->pushButton_copy, &QPushButton::clicked, this, &vPayment::copyUserId);
}

void vPayment::initUi()
{
    updateTipText();
    // Made before the kind buttons are connected, since their handler reaches resetPayState, which
    // uses m_toast.
    m_toast = new LabelToast(this);
    m_toast->setStyleSheet(QString::fromLatin1(kToastStyle));
    m_toast->hide();
    m_toast->resize(170, 40);
    m_toast->move(270, 100);
    initChannelButtons();
    connect(ui->radioButtonDiamond, &QRadioButton::toggled, this,
            [this](bool checked) { onKindToggled(kDiamondKind, checked); });
    connect(ui->radioButtonBean, &QRadioButton::toggled, this,
            [this](bool checked) { onKindToggled(kBeanKind, checked); });
    for (QWidget* child : { static_cast<QWidget*>(&m_qrDialog), static_cast<QWidget*>(&m_successPopup) }) {
        // setParent turns these members from windows into children laid over the form. As members
        // they are destroyed before the QWidget base and leave its child list then, so the parent
        // does not delete them a second time.
        child->setParent(this);
        child->move((width() - child->width()) / 2, (height() - child->height()) / 2);
        child->hide();
    }
    m_maskLayer.setParent(this);
    m_maskLayer.setGeometry(rect());
    m_maskLayer.hide();
    updateBalance();
    updatePayChannels();
}

void vPayment::initChannelButtons()
{
    // The channel numbers must be set before the loop below, which reads them once and binds them
    // into each handler; an unset property would read as 0.
    ui->radioButtonAliPay->setProperty("PayType", E_AliPay);
    ui->radioButtonWeChatPay->setProperty("PayType", E_WeChatPay);
    ui->radioButtonCoin->setProperty("PayType", E_Coin);
    ui->radioButtonJingDong->setProperty("PayType", E_JingDong);
    ui->radioButtonTaoBao->setProperty("PayType", E_TaoBao);
    for (auto* button : ui->framePay->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        addCheckMark(button);
        const int channel = button->property("PayType").toInt();
        connect(button, &QRadioButton::toggled, this,
                [this, channel](bool checked) { onPayChannelToggled(channel, checked); });
    }
}

void vPayment::onKindToggled(int kind, bool checked)
{
    if (!checked)
        return;
    // Set first, because updateBalance and loadGearList both read it; resetPayState comes last, as
    // it clicks a button that loadGearList has made.
    m_rechargeType = kind;
    updateBalance();
    loadGearList();
    resetPayState();
}

void vPayment::onPayChannelToggled(int channel, bool checked)
{
    if (!checked)
        return;
    m_payChannel = channel;
    const bool coin = channel == E_Coin;
    ui->labelUnit->setText(coin ? QStringLiteral("豆") : QStringLiteral("元"));
    ui->label_5->setText(coin ? QStringLiteral("所需晶豆") : QStringLiteral("所需金额"));
}

void vPayment::loadGearList()
{
    // The old buttons go before anything else, so that a kind without a stored set shows an empty
    // grid and not the other kind's gears.
    m_gearCleanup.clear();
    const QSharedPointer<stRechargeData> data = vPayMentMgr::getInstance()->getRechargeList(m_rechargeType);
    if (!data)
        return;
    if (data->gearList.isEmpty()) {
        // A set without gears: ask again; the next opening shows what came.
        vPayMentMgr::getInstance()->requestRechargeData();
        return;
    }
    // Counts only gears that are not null, which keeps group ids and grid cells without gaps: five
    // gears take 0 to 4 and the custom one takes 5, in row 1, column 2. resetPayState relies on id
    // 0 being the first gear.
    int index = 0;
    for (const QSharedPointer<stRechargeGear>& gear : data->gearList) {
        if (gear)
            addGearButton(index++, gear);
    }
    addGearButton(index, m_customGear);
}

void vPayment::addGearButton(int index, const QSharedPointer<stRechargeGear>& gear)
{
    auto* button = new QRadioButton(ui->framePrice);
    button->setObjectName(QStringLiteral("radioButton"));
    button->setFixedSize(104, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("PayId", gear->id);
    m_gearCleanup.add(button);
    m_gearGroup->addButton(button, index);
    ui->gridLayout->addWidget(button, index / kGearColumns, index % kGearColumns);

    auto* label = new QLabel(button);
    label->setGeometry(2, 2, 100, 32);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString::fromLatin1(kGearLabelStyle));
    label->setEnabled(false);
    connect(button, &QAbstractButton::toggled, label, &QWidget::setEnabled);
    if (gear->id != QLatin1String("-1")) {
        const QString amount = m_rechargeType == kBeanKind ? QString::number(gear->blackBean, 'g', 6) : gear->showTips;
        label->setText(amount + s_rechargeUnitNames.value(m_rechargeType));
    } else {
        label->setText(QStringLiteral("自定义"));
        addCustomEdit(button, label);
    }
    addCheckMark(button);
    button->show();
    // A click and not setChecked, because only a click makes the group emit buttonClicked, from
    // which sltButtonClicked sets the price. It comes last, when label, edit and tick already
    // follow toggled.
    if (!m_gearGroup->checkedButton())
        button->click();
}

void vPayment::addCustomEdit(QAbstractButton* button, QWidget* label)
{
    auto* edit = new QLineEdit(button);
    edit->setGeometry(2, 2, 100, 32);
    edit->setStyleSheet(QStringLiteral("border:none;"));
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(6);
    edit->setValidator(new QIntValidator(0, 999999, edit));
    edit->hide();
    // Clearing a typed amount fires textChanged and so brings money and custom price to 0. When
    // another gear was clicked, its own price follows, since buttonClicked comes after toggled.
    connect(button, &QAbstractButton::toggled, edit, [edit, label](bool checked) {
        edit->setVisible(checked);
        label->setVisible(!checked);
        if (checked)
            edit->setFocus();
        else
            edit->clear();
    });
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit](const QString& text) { onCustomTextChanged(edit, text); });
}

void vPayment::onCustomTextChanged(QWidget* edit, const QString& text)
{
    const int value = text.toInt();
    if (value >= 0 && value <= kCustomGearCeiling) {
        setMoney(value);
        m_customGear->price = value;
    }
    // Above the ceiling nothing has been stored yet; setText fires textChanged, and this method
    // runs again with the ceiling itself, which passes the check above and is stored.
    if (value > kCustomGearCeiling)
        static_cast<QLineEdit*>(edit)->setText(QString::number(kCustomGearCeiling));
    else if (value < 0)
        static_cast<QLineEdit*>(edit)->setText(QStringLiteral("0"));
}

void vPayment::setMoney(int money)
{
    m_money = money;
    ui->labelMoney->setText(QString::number(money));
    placeAfter(ui->labelMoney, ui->labelUnit);
}

void vPayment::sltButtonClicked(QAbstractButton* button)
{
    if (!button) {
        qInfo() << "Payment: 钻石按钮为空";
        return;
    }
    const QVariant payId = button->property("PayId");
    if (payId.isNull()) {
        qInfo() << "Payment: 钻石属性为空";
        return;
    }
    if (!payId.isValid()) {
        qInfo() << "Payment: 钻石属性无效";
        return;
    }
    const QString id = payId.toString();
    if (id.isEmpty()) {
        qInfo() << "Payment: 钻石id无效" << id;
        return;
    }
    if (id == QLatin1String("-1")) {
        initCustomGear();
        return;
    }
    // No set exists between the clearing in requestRechargeData and the reply; the displayed money
    // then stays as it was.
    const QSharedPointer<stRechargeData> data = vPayMentMgr::getInstance()->getRechargeList(m_rechargeType);
    if (!data)
        return;
    const QSharedPointer<stRechargeGear> gear = data->gearMap.value(id);
    if (gear)
        setMoney(gear->price);
    else
        qInfo() << "Payment: 钻石信息无效" << id;
}

// Null means there is nothing to pay for: no button checked, no stored set, an unknown id or a
// price of 0 or less. The custom gear comes back as the shared m_customGear itself, so its price
// goes on changing as the user types.
QSharedPointer<stRechargeGear> vPayment::currentGear() const
{
    QAbstractButton* checked = m_gearGroup->checkedButton();
    if (!checked) {
        qInfo() << "Payment: 选中项无效";
        return {};
    }
    const QString id = checked->property("PayId").toString();
    if (id.isEmpty()) {
        qInfo() << "Payment: 钻石id无效" << id;
        return {};
    }
    QSharedPointer<stRechargeGear> gear;
    if (id == QLatin1String("-1")) {
        gear = m_customGear;
    } else {
        const QSharedPointer<stRechargeData> data = vPayMentMgr::getInstance()->getRechargeList(m_rechargeType);
        if (!data)
            return {};
        gear = data->gearMap.value(id);
    }
    if (!gear) {
        qInfo() << "Payment: 钻石信息错误" << id;
        return {};
    }
    if (gear->price <= 0) {
        qInfo() << "Payment: 充值价格错误" << gear->price;
        return {};
    }
    return gear;
}

void vPayment::updatePayChannels()
{
    const bool shops = VPublicConfigMgr::getInstance()->getInfoByDefine(kPayChannelsDefine).intValue() == kShopChannels;
    ui->radioButtonJingDong->setVisible(shops);
    ui->radioButtonTaoBao->setVisible(shops);
    ui->radioButtonAliPay->setVisible(!shops);
    ui->radioButtonWeChatPay->setVisible(!shops);
    // Each call gives up the earlier choice for the default of the visible group: with the config
    // value 1 JingDong is checked, with any other value AliPay.
    QRadioButton* chosen = shops ? ui->radioButtonJingDong : ui->radioButtonAliPay;
    chosen->setChecked(true);
}

void vPayment::updateBalance()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    qint64 value = 0;
    if (m_rechargeType == kBeanKind) {
        // The coin channel pays with beans, so it is not offered for buying beans;
        // updatePayChannels leaves this button's visibility alone.
        ui->radioButtonCoin->hide();
        value = qint64(users->getBeansCount());
    } else if (m_rechargeType == kDiamondKind) {
        ui->radioButtonCoin->show();
        value = users->getDiamondCount();
    } else {
        return;
    }
    const QString unit = s_rechargeUnitNames.value(m_rechargeType);
    ui->labelValue->setText(vInfoBar::balanceText(value));
    ui->labelType->setText(unit);
    placeAfter(ui->labelValue, ui->labelType);
    ui->labelTextType->setText(unit + QStringLiteral("余额"));
    ui->labelTextMoney->setText(QStringLiteral("充值") + unit);
    ui->labelName->setText(payConfig("userId"));
    placeAfter(ui->labelName, ui->pushButton_copy);
}

void vPayment::updateTipText()
{
    ui->label_text->setText(VSystemConfigMgr::getInstance()->getInfoByDefine(kPayTipDefine).value);
}

void vPayment::updateBanner()
{
    const QJsonObject banner = payBannerConfig();
    if (banner.isEmpty() || !payBannerShown(banner.value(QStringLiteral("isShow")))) {
        ui->label_banner->hide();
        return;
    }
    ui->label_banner->show();
    const qint64 now = VLiveSession::getInstance()->getServerTimeMs();
    const auto timeOf = [&banner](const char* key) {
        QDateTime time = QDateTime::fromString(banner.value(QLatin1String(key)).toString(), kBannerTimeFormat);
        time.setTimeSpec(Qt::LocalTime);
        return time;
    };
    const QDateTime start = timeOf("startTime");
    const QDateTime end = timeOf("endTime");
    // A bound that is missing or malformed is invalid and sets no limit. The bounds themselves
    // belong to the period: with now equal to start or end the banner still shows.
    if ((start.isValid() && start.toMSecsSinceEpoch() > now) || (end.isValid() && now > end.toMSecsSinceEpoch())) {
        ui->label_banner->hide();
        return;
    }
    const QJsonValue picture = banner.value(QStringLiteral("pictureUrl"));
    if (!picture.isString())
        return;
    // The picture stays on the image server: a path that leaves its folder is dropped.
    QString path = picture.toString();
    // Leading slashes go because in a URL reference one would resolve from the server's root and
    // two would name another host: /a/b.png becomes a/b.png, relative to the base address.
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QUrl address = h5ServerPage(path, QUrl(payConfig("ImageResServer")));
    if (!address.isValid()) {
        qInfo() << "Payment: banner picture off the image server" << picture.toString();
        return;
    }
    // The image arrives later, so the label is held by a QPointer that turns null if it is deleted
    // meanwhile; a missing file leaves the former picture.
    QPointer<QLabel> label = ui->label_banner;
    vUserImageInfoManager::getInstance()->requestTempImage(address.toString()).then(this, [label](const QString& file) {
        if (!label || file.isEmpty() || !QFileInfo::exists(file))
            return;
        const QPixmap source(file);
        label->setPixmap(generatePixmap(source, source.rect(), kBannerRadius, false, 0, Qt::white));
    });
}

void vPayment::openBannerLink()
{
    const QJsonValue link = payBannerConfig().value(QStringLiteral("h5Url"));
    if (!link.isString())
        return;
    const QUrl page = h5ServerPage(link.toString(), QUrl(payConfig("H5WebServer")));
    if (!page.isValid()) {
        qInfo() << "Payment: banner page off the H5 server" << link.toString();
        return;
    }
    VLiveSession::pages().openBrowser(page.toString(), false, false);
}

void vPayment::copyUserId()
{
    QApplication::clipboard()->setText(payConfig("userId"));
    m_toast->showToast(QStringLiteral("复制成功"));
}

void vPayment::openProtocol()
{
    auto* protocol = new vPaymentProtocol(this);
    // open() returns at once, so the dialog must live beyond this method; it deletes itself on
    // closing, and finished brings the result. Result 0 leaves the agreement box as it was.
    protocol->setAttribute(Qt::WA_DeleteOnClose);
    protocol->setWindowModality(Qt::WindowModal);
    connect(protocol, &QDialog::finished, this, [this](int result) {
        if (result != 0)
            ui->checkBoxAgree->setChecked(true);
    });
    protocol->open();
}

void vPayment::showPayment(int page)
{
    VLiveSession::pages().hideGiftPanel();
    updateBanner();
    (page == kBeanKind ? ui->radioButtonBean : ui->radioButtonDiamond)->setChecked(true);
    ui->checkBoxAgree->setChecked(true);
    // setChecked changes nothing when the kind is already chosen, and onKindToggled does not run
    // then, so its steps are repeated here. resetPayState follows loadGearList because it clicks
    // button 0.
    updateBalance();
    loadGearList();
    resetPayState();
    if (!isVisible())
        centreOverActiveWindow(this);
    show();
    raise();
    activateWindow();
}

void vPayment::resetPayState()
{
    // Both timers stop before the abort signal, so no tick starts a new query for an order that is
    // being given up.
    m_orderTimeoutTimer.stop();
    m_queryTimer.stop();
    emit sigAbortRequest();
    ui->pushButtonConfirm->setEnabled(true);
    // A click restores the price together with the choice, and leaving the custom gear clears its
    // edit. With an empty grid button(0) is null.
    if (QAbstractButton* first = m_gearGroup->button(0))
        first->click();
    updatePayChannels();
    m_qrDialog.clearAndHide();
    m_successPopup.hide();
    m_toast->close();
}

bool vPayment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->label_banner && event->type() == QEvent::MouseButtonPress) {
        openBannerLink();
        // Consuming the press keeps it from reaching the window, where mousePressEvent would begin
        // a drag.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void vPayment::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The distance from the window's corner to the cursor, kept constant while dragging:
        // pressed at (500, 300) with the corner at (420, 260) it is (80, 40), and a move to (510,
        // 320) puts the corner at (430, 280).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vPayment::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() must be exactly the left one, so the window stands still while another button is
    // held too.
    if (event->buttons() == Qt::LeftButton && m_dragging)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void vPayment::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void vPayment::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window, and the next showPayment uses it again; without the reset a
    // running query timer would go on ticking unseen.
    resetPayState();
    QWidget::closeEvent(event);
}

QString vPayment::payPageFolder() const
{
    // Empty as long as m_payPageDir has not been made.
    return m_payPageDir ? m_payPageDir->path() : QString();
}
