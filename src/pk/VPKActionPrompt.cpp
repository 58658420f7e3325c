#include "VPKActionPrompt.h"
#include "ui_VPKActionPrompt.h"

#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QMouseEvent>

#include <iterator>

namespace {

const char* const kTickRing = "border-image: none; border-radius: 8px; border: 1px solid #2E69FF;";

struct PromptLayout
{
    QSize window;
    QRect label;
    const char* text;
    bool tick;
    QRect cancel; // empty: hidden
    const char* cancelText;
    QRect ok;
    const char* okText;
};

const PromptLayout kPromptLayouts[] = {
    { { 300, 200 },
      { 36, 46, 227, 44 },
      "<p>盘对方主播！同时增加我方战斗值~</p><p>消耗10000蓝钻能盘1次</p>",
      true,
      { 104, 158, 80, 28 },
      "盘不起",
      { 196, 158, 80, 28 },
      "盘TA" },
    { { 300, 164 },
      { 36, 47, 227, 44 },
      "盘对方主播需要消耗10000蓝钻，余额不足，马上充值发起攻击吧！",
      false,
      {},
      "",
      { 88, 122, 124, 28 },
      "马上充值" },
    { { 300, 164 },
      { 50, 59, 203, 20 },
      "咻咻咻~是否去对方直播间查房？",
      false,
      { 104, 122, 80, 28 },
      "算了",
      { 196, 122, 80, 28 },
      "查房" },
};

} // namespace

VPKActionPrompt::VPKActionPrompt(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKActionPrompt>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    connect(ui->pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->pushButton_ok, &QPushButton::clicked, this, &VPKActionPrompt::sltSure);
    ui->label_xuanzhong->installEventFilter(this);
}

VPKActionPrompt::~VPKActionPrompt() = default;

QString VPKActionPrompt::noPromptGroup()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

void VPKActionPrompt::setMode(int mode)
{
    m_mode = mode;
    if (mode < 0 || mode >= int(std::size(kPromptLayouts)))
        return;
    const PromptLayout& layout = kPromptLayouts[mode];
    setFixedSize(layout.window);
    ui->label_prompt->setGeometry(layout.label);
    ui->label_prompt->setText(QString::fromUtf8(layout.text));
    ui->label_prompt->show();
    ui->pushButton_xuanzhong->setVisible(layout.tick);
    ui->label_xuanzhong->setVisible(layout.tick);
    ui->pushButton_cancle->setVisible(!layout.cancel.isEmpty());
    if (!layout.cancel.isEmpty()) {
        ui->pushButton_cancle->setGeometry(layout.cancel);
        ui->pushButton_cancle->setText(QString::fromUtf8(layout.cancelText));
    }
    ui->pushButton_ok->setGeometry(layout.ok);
    ui->pushButton_ok->setText(QString::fromUtf8(layout.okText));
    ui->pushButton_ok->show();
}

void VPKActionPrompt::sltSure()
{
    if (m_mode == 0 && ui->pushButton_xuanzhong->isChecked()) {
        VLiveSession::room().setTempValue(noPromptGroup(), QLatin1String(kNoPromptKey), QStringLiteral("true"));
    }
    close();
    switch (m_mode) {
    case 0:
        emit sigPromptPanta();
        break;
    case 1:
        emit sigPromptChongzhi();
        break;
    case 2:
        emit sigPromptChafang();
        break;
    default:
        break;
    }
}

void VPKActionPrompt::setTickRing(bool ring)
{
    ui->pushButton_xuanzhong->setStyleSheet(ring ? QLatin1String(kTickRing) : QString());
}

bool VPKActionPrompt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->label_xuanzhong)
        return QWidget::eventFilter(watched, event);
    QPushButton* tick = ui->pushButton_xuanzhong;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        tick->setChecked(!tick->isChecked());
        setTickRing(!tick->isChecked());
        return true;
    case QEvent::Enter:
        if (!tick->isChecked())
            setTickRing(true);
        break;
    case QEvent::Leave:
        if (!tick->isChecked())
            setTickRing(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void VPKActionPrompt::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void VPKActionPrompt::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void VPKActionPrompt::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void VPKActionPrompt::showEvent(QShowEvent* event)
{
    ui->pushButton_xuanzhong->setChecked(false);
    setTickRing(false);
    QWidget::showEvent(event);
}
