#include "vSendBonusWidget.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "QMyButton.h"
#include "RedPacketCmd.h"
#include "vBonusMsg.h"
#include "vCloakPopup.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VPaintedShape.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vUserInfoManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kSendBonusOptionStyle
    = "QRadioButton { background: #1D2E4D; border-radius: 14px; border: 2px solid transparent; }\n"
      "QRadioButton::indicator { image: none; width: 0px; height: 0px; }\n"
      "QRadioButton:checked { border: 2px solid #FFCF8A; }\n"
      "QLabel { font-size: 10px; color: #FFFFFF; background: transparent; }";

const char* const kSendBonusTitleStyle = "font-size: 13px; color: #FFFFFF;";
const char* const kSendBonusValueStyle = "font-size: 12px; color: rgba(255, 255, 255, 60%);";
const char* const kSendBonusHintStyle = "font-size: 10px; color: rgba(255, 255, 255, 30%);";

QLabel* sendBonusLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const char* style)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    label->setStyleSheet(QLatin1String(style));
    return label;
}

QLabel* sendBonusIcon(QWidget* parent, const char* name, const QRect& geometry, const char* image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(QLatin1String(image)));
    label->setScaledContents(true);
    return label;
}

} // namespace

vSendBonusWidget::vSendBonusWidget(QWidget* parent)
    : QWidget(parent)
    , m_toast(this)
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The strip above the body passes its clicks on.
    vShapeToPaintedOnShow(this);
    m_kindGroup = new QButtonGroup(this);
    m_kindGroup->setExclusive(true);
    m_timeGroup = new QButtonGroup(this);
    m_timeGroup->setExclusive(true);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_kindGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &vSendBonusWidget::sltButtonBonus);
    connect(pushButton_confirm, &QPushButton::clicked, this, &vSendBonusWidget::sendRedPacket);
    connect(pushButton_charge, &QPushButton::clicked, this, [] { VLiveSession::money().showPayment(2); });
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigDiamondCountUpdate, this,
            &vSendBonusWidget::onDiamondCountUpdate);
    connect(pushMsg, &QMyButton::WidgetShow, this, &vSendBonusWidget::showActivyMsg);
    connect(pushMsg, &QMyButton::WidgetHide, this, &vSendBonusWidget::hideActivyMsg);
    label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
    updateConfirmButton();
    m_toast.hide();
    m_toast.setGeometry(QRect(QPoint((width() - 360) / 2, (height() - 300) / 2), QSize(360, 300)));
    m_skinLabel = new QLabel(this);
    m_skinLabel->setObjectName(QStringLiteral("label_skin"));
    m_skinLabel->hide();
}

vSendBonusWidget::~vSendBonusWidget() = default;

void vSendBonusWidget::buildForm()
{
    setObjectName(QStringLiteral("vSendBonusWidget"));
    setWindowTitle(QStringLiteral("发红包"));
    setFixedSize(367, 532);
    setStyleSheet(QStringLiteral("* { font-family: \"Microsoft YaHei\"; }"));
    auto* top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_6"));
    top->setSpacing(0);
    top->setContentsMargins(0, 52, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("QFrame#frame { background: #152034; border-radius: 6px; }"));
    top->addWidget(frame);
    top->addStretch(1);
    auto* panel = new QVBoxLayout(frame);
    panel->setObjectName(QStringLiteral("verticalLayout_5"));
    panel->setSpacing(0);
    panel->setContentsMargins(0, 0, 0, 0);

    auto* title = new QFrame(frame);
    title->setObjectName(QStringLiteral("frame_title"));
    title->setFixedHeight(59);
    auto* label
        = sendBonusLabel(title, "label", QStringLiteral("发红包"), QRect(0, 0, 367, 47),
                         "font-family: \"Microsoft YaHei\"; font-weight: bold; font-size: 14px; color: #01EEC3;");
    label->setAlignment(Qt::AlignCenter);
    pushButton_close = new QPushButton(title);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(333, 10, 14, 14);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setStyleSheet(
        QStringLiteral("border-image: url(:/Activity/Activity/bonus_close.png); background: transparent;"));
    pushMsg = new QMyButton(title);
    pushMsg->setObjectName(QStringLiteral("pushMsg"));
    pushMsg->setGeometry(210, 16, 15, 15);
    pushMsg->setText(QString());
    pushMsg->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/about_yellow.png);"));
    panel->addWidget(title);

    panel->addWidget(
        buildOptionRow({ "frame_money", "frame_9", "label_2", QStringLiteral("红包金额"), QRect(16, 3, 60, 16) },
                       frame_money_button, gridLayout_money));
    frame_money_button->setObjectName(QStringLiteral("frame_money_button"));
    gridLayout_money->setObjectName(QStringLiteral("gridLayout_money"));

    auto* text = new QFrame(frame);
    text->setObjectName(QStringLiteral("frame_text"));
    text->setFixedHeight(165);
    buildTextFrame(text);
    panel->addWidget(text);

    panel->addWidget(
        buildOptionRow({ "frame_time", "frame_11", "label_6", QStringLiteral("抢红包时间"), QRect(16, 3, 70, 14) },
                       frame_time_button, gridLayout_time));
    frame_time_button->setObjectName(QStringLiteral("frame_time_button"));
    gridLayout_time->setObjectName(QStringLiteral("gridLayout_time"));

    auto* bottom = new QFrame(frame);
    bottom->setObjectName(QStringLiteral("frame_2"));
    bottom->setFixedHeight(105);
    buildBottomFrame(bottom);
    panel->addWidget(bottom);
}

// A row of option buttons: its title in a fixed column, the buttons in a
// three-column grid.
QFrame* vSendBonusWidget::buildOptionRow(const OptionRowForm& form, QFrame*& buttons, QGridLayout*& grid)
{
    auto* row = new QFrame(frame);
    row->setObjectName(QLatin1String(form.rowName));
    row->setMinimumHeight(35);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* titleFrame = new QFrame(row);
    titleFrame->setObjectName(QLatin1String(form.titleFrameName));
    titleFrame->setFixedWidth(97);
    titleFrame->setMinimumHeight(22);
    sendBonusLabel(titleFrame, form.labelName, form.title, form.labelRect, kSendBonusTitleStyle);
    layout->addWidget(titleFrame);
    buttons = new QFrame(row);
    buttons->setStyleSheet(QLatin1String(kSendBonusOptionStyle));
    grid = new QGridLayout(buttons);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(12);
    grid->setContentsMargins(0, 0, 0, 5);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(buttons, 1);
    return row;
}

void vSendBonusWidget::buildTextFrame(QFrame* text)
{
    frame_globle = new QFrame(text);
    frame_globle->setObjectName(QStringLiteral("frame_globle"));
    frame_globle->setGeometry(16, 10, 341, 16);
    sendBonusIcon(frame_globle, "label_3", QRect(0, 3, 12, 12), ":/Activity/Activity/icon_ts.png");
    sendBonusLabel(frame_globle, "label_4", QStringLiteral("发送全服广播"), QRect(18, 0, 311, 16), kSendBonusHintStyle);
    sendBonusLabel(text, "label_5", QStringLiteral("红包数量"), QRect(16, 46, 60, 14), kSendBonusTitleStyle);
    label_num
        = sendBonusLabel(text, "label_num", QStringLiteral("100个"), QRect(100, 46, 230, 14), kSendBonusValueStyle);
    sendBonusLabel(text, "label_7", QStringLiteral("红包寓意"), QRect(16, 88, 60, 14), kSendBonusTitleStyle);
    label_text = sendBonusLabel(text, "label_text", QStringLiteral("一生一世我爱你"), QRect(100, 88, 230, 14),
                                "font-size: 12px; color: #FFFFFF;");
    sendBonusLabel(text, "label_8", QStringLiteral("抢红包条件"), QRect(16, 130, 70, 14), kSendBonusTitleStyle);
    label_condition = sendBonusLabel(text, "label_condition", QStringLiteral("关注主播 私奔到月球"),
                                     QRect(100, 130, 220, 14), kSendBonusValueStyle);
    checkBox_condition = new QCheckBox(text);
    checkBox_condition->setObjectName(QStringLiteral("checkBox_condition"));
    checkBox_condition->setGeometry(331, 128, 16, 16);
    checkBox_condition->setChecked(true);
    checkBox_condition->setCursor(Qt::PointingHandCursor);
    checkBox_condition->setStyleSheet(
        QStringLiteral("QCheckBox::indicator { width: 16px; height: 16px; }\n"
                       "QCheckBox::indicator:unchecked { image: url(:/Activity/Activity/bonus_unselect_ico.png); }\n"
                       "QCheckBox::indicator:checked { image: url(:/Activity/Activity/bonus_select_ico.png); }"));
}

void vSendBonusWidget::buildBottomFrame(QFrame* bottom)
{
    sendBonusIcon(bottom, "label_10", QRect(60, 10, 12, 12), ":/Activity/Activity/icon_ts.png");
    sendBonusLabel(bottom, "label_9", QStringLiteral("抢红包时间内未被抢完的红包将被退回到账户"), QRect(78, 7, 211, 16),
                   kSendBonusHintStyle);
    auto* bar = new QFrame(bottom);
    bar->setObjectName(QStringLiteral("frame_bottom"));
    bar->setGeometry(0, 54, 275, 45);
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(6);
    row->setContentsMargins(15, 0, 8, 0);
    auto* diamond = new QLabel(bar);
    diamond->setObjectName(QStringLiteral("label_11"));
    diamond->setFixedSize(14, 13);
    diamond->setPixmap(QPixmap(QStringLiteral(":/ic_zuangshi.png")));
    diamond->setScaledContents(true);
    row->addWidget(diamond);
    label_diamond = new QLabel(QStringLiteral("0"), bar);
    label_diamond->setObjectName(QStringLiteral("label_diamond"));
    label_diamond->setStyleSheet(QStringLiteral("font-size: 12px; color: #FFFFFF;"));
    row->addWidget(label_diamond);
    auto* line = new QFrame(bar);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedSize(1, 10);
    line->setStyleSheet(QStringLiteral("background: rgba(255, 255, 255, 20%);"));
    row->addWidget(line);
    pushButton_charge = new QPushButton(QStringLiteral("充值"), bar);
    pushButton_charge->setObjectName(QStringLiteral("pushButton_charge"));
    pushButton_charge->setFixedSize(40, 22);
    pushButton_charge->setCursor(Qt::PointingHandCursor);
    pushButton_charge->setIcon(QIcon(QStringLiteral(":/gift/gift/ic_cz.png")));
    pushButton_charge->setIconSize(QSize(12, 12));
    pushButton_charge->setLayoutDirection(Qt::RightToLeft);
    pushButton_charge->setStyleSheet(
        QStringLiteral("color: #00A5FF; font-size: 12px; border: none; background: transparent;"));
    row->addWidget(pushButton_charge);
    row->addStretch(1);
    pushButton_confirm = new QPushButton(QStringLiteral("确定"), bottom);
    pushButton_confirm->setObjectName(QStringLiteral("pushButton_confirm"));
    pushButton_confirm->setGeometry(275, 63, 72, 30);
    pushButton_confirm->setCursor(Qt::PointingHandCursor);
    pushButton_confirm->setStyleSheet(
        QStringLiteral("QPushButton { border-radius: 15px; font-size: 14px; color: #FFFFFF;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FEAA41, stop:1 #FF2353); }\n"
                       "QPushButton:disabled { background: #6D1111; }"));
}

void vSendBonusWidget::applySkin()
{
    const int skin = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    if (skin != 2) {
        m_skinLabel->hide();
        return;
    }
    m_skinLabel->setGeometry(117, 0, 133, 66);
    m_skinLabel->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/bonus_lh_tigger.png);"));
    m_skinLabel->raise();
    m_skinLabel->show();
}

void vSendBonusWidget::requestRedPacketConfig()
{
    // A refusal is told whether or not the dialog is still there.
    RedPacketCmd_getRedPacketConfig()
        .then([](const KxServerResponse& reply) {
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(promiseErrorMessage(reply), reply.code);
            return reply;
        })
        .then(this, [this](const KxServerResponse& reply) { showConfig(reply); })
        .fail([](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigShowToast(error.message()); });
}

void vSendBonusWidget::showConfig(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    for (const VProtoMsgPtr& kind : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        RedPacketConfigItem item;
        item.id = kind->stringValue(QStringLiteral("id"));
        item.sendAll = kind->boolValue(QStringLiteral("sendAll"), true);
        item.num = int(kind->intValue(QStringLiteral("num")));
        item.moral = kind->stringValue(QStringLiteral("moral"));
        item.value = int(kind->intValue(QStringLiteral("value")));
        item.checked = kind->stringValue(QStringLiteral("checked"));
        item.contentDesc = kind->stringValue(QStringLiteral("contentDesc"));
        m_kindIds.append(item.id);
        m_kinds.insert(item.id, item);
    }
    for (const VProtoMsgPtr& delay : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("timeList"))) {
        RedPacketTimeItem item;
        item.id = delay->stringValue(QStringLiteral("id"));
        item.name = delay->stringValue(QStringLiteral("name"));
        item.time = int(delay->intValue(QStringLiteral("time")));
        m_timeIds.append(item.id);
        m_times.insert(item.id, item);
    }
    m_anchorName = reply.pbMsg->stringValue(QStringLiteral("anchor"));
    m_anchorId = reply.pbMsg->stringValue(QStringLiteral("anchorId"));
    buildOptionButtons();
    if (QWidget* panel = VLiveSession::pages().roomWindow())
        move(panel->pos() + QPoint(445, 120));
    show();
    emit sigConfigShown();
}

void vSendBonusWidget::buildOptionButtons()
{
    int n = 0;
    for (const QString& id : qAsConst(m_timeIds)) {
        const RedPacketTimeItem item = m_times.value(id);
        auto* button = new QRadioButton(frame_time_button);
        m_timeGroup->addButton(button, item.time);
        button->setFixedSize(80, 28);
        button->setCursor(Qt::PointingHandCursor);
        auto* text = new QLabel(QStringLiteral("%1秒").arg(item.time), button);
        text->setGeometry(0, 0, 80, 28);
        text->setAlignment(Qt::AlignCenter);
        gridLayout_time->addWidget(button, n / 3, n % 3);
        ++n;
    }
    n = 0;
    for (const QString& id : qAsConst(m_kindIds)) {
        const RedPacketConfigItem item = m_kinds.value(id);
        auto* button = new QRadioButton(frame_money_button);
        m_kindGroup->addButton(button);
        button->setFixedSize(80, 28);
        button->setProperty("id", item.id);
        button->setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addStretch(1);
        auto* icon = new QLabel(button);
        icon->setFixedSize(10, 10);
        icon->setPixmap(QPixmap(QStringLiteral(":/live_ic_zs.png")));
        icon->setScaledContents(true);
        row->addWidget(icon);
        row->addWidget(new QLabel(QStringLiteral(" %1").arg(item.value), button));
        row->addStretch(1);
        gridLayout_money->addWidget(button, n / 3, n % 3);
        ++n;
        if (!m_kindGroup->checkedButton()) {
            button->setChecked(true);
            sltButtonBonus(button);
        }
    }
    updateConfirmButton();
}

void vSendBonusWidget::sltButtonBonus(QAbstractButton* button)
{
    if (!button)
        return;
    const RedPacketConfigItem item = m_kinds.value(button->property("id").toString());
    if (item.id.isEmpty())
        return;
    frame_globle->setVisible(item.sendAll);
    label_num->setText(QStringLiteral("%1个（%2）").arg(item.num).arg(item.contentDesc));
    label_text->setText(item.moral);
    label_condition->setText(m_anchorId.isEmpty() ? QStringLiteral("暂无房主")
                                                  : QStringLiteral("关注主播 %1").arg(m_anchorName));
    int time = 0;
    for (const RedPacketTimeItem& delay : qAsConst(m_times))
        if (delay.id == item.checked)
            time = delay.time;
    if (QAbstractButton* timeButton = m_timeGroup->button(time))
        timeButton->setChecked(true);
    updateConfirmButton();
}

QString vSendBonusWidget::checkedKindId() const
{
    QAbstractButton* checked = m_kindGroup->checkedButton();
    return checked ? checked->property("id").toString() : QString();
}

// Enabled when the balance pays for the checked kind.
void vSendBonusWidget::updateConfirmButton()
{
    const qint64 value = m_kinds.value(checkedKindId()).value;
    const bool affordable = vUserInfoManager::getInstance()->getDiamondCount() >= value;
    pushButton_confirm->setText(affordable ? QStringLiteral("确定") : QStringLiteral("余额不足"));
    pushButton_confirm->setEnabled(affordable);
}

void vSendBonusWidget::onDiamondCountUpdate()
{
    label_diamond->setText(QString::number(vUserInfoManager::getInstance()->getDiamondCount()));
    updateConfirmButton();
}

void vSendBonusWidget::sendFailed(const QString& message)
{
    emit VLiveSession::getInstance()->sigShowToast(message);
    m_toast.showToast(message);
}

void vSendBonusWidget::sendRedPacket()
{
    vUserInfoManager* user = vUserInfoManager::getInstance();
    if (user->isMyWarriorCloak()) {
        vCloakPopup popup(this);
        const int answer = popup.showTip(
            QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，发红包将自动关闭勇士斗篷，是否继续发红包？"),
            QStringLiteral("发红包"), QString());
        if (answer != QMessageBox::Ok)
            return;
        user->updateWarriorCloak(false);
    }
    const int after = m_timeGroup->checkedButton() ? m_timeGroup->checkedId() : -1;
    QPointer<vSendBonusWidget> self(this);
    RedPacketCmd_sendRedPacket(checkedKindId(), checkBox_condition->isChecked(), after, m_anchorId)
        .then([](const KxServerResponse& reply) {
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(promiseErrorMessage(reply), reply.code);
        })
        .then(this,
              [this] {
                  emit VLiveSession::getInstance()->sigShowToast(QStringLiteral("发送红包成功"));
                  close();
              })
        .fail([self](const KxPromiseError& error) {
            if (self)
                self->sendFailed(error.message());
        });
}

QStringList vSendBonusWidget::kindTexts() const
{
    QStringList texts;
    for (const QString& id : m_kindIds)
        texts.append(QStringLiteral("%1:%2").arg(m_kinds.value(id).value).arg(m_kinds.value(id).num));
    return texts;
}

void vSendBonusWidget::showActivyMsg()
{
    if (!m_msg)
        m_msg.reset(new vBonusMsg(nullptr), &QObject::deleteLater);
    m_msg->move(pos() + QPoint(377, -30));
    m_msg->show();
}

void vSendBonusWidget::hideActivyMsg()
{
    if (m_msg)
        m_msg->hide();
}

void vSendBonusWidget::mousePressEvent(QMouseEvent* event)
{
    if (!isMaximized() && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_pressOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vSendBonusWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton && m_dragging)
        move(event->globalPos() - m_pressOffset);
    QWidget::mouseMoveEvent(event);
}

void vSendBonusWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
