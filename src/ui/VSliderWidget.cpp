/*
 * A popup volume slider with a mute button, a number and a bubble shown while dragging. Changes of
 * the slider, by hand or by code, come through valueChanged into sltVoiceValue(), which stores the
 * value, updates the number, emits sigValueChanged and picks the icon. m_value is kept apart from
 * the slider's position, since setStoredValue() can set it alone.
 */
#include "VSliderWidget.h"
#include "ui_VSliderWidget.h"

#include "vSignalsMgr.h"

#include <QWheelEvent>

namespace {

const int kMaxValue = 100;
const int kWheelStep = 2;

QString iconPath(int kind, bool muted)
{
    switch (kind) {
    case VSliderWidget::Speaker:
        return muted ? QStringLiteral(":/sound_closed.png") : QStringLiteral(":/sound.png");
    case VSliderWidget::Microphone:
        return muted ? QStringLiteral(":/microphone_closed.png") : QStringLiteral(":/microphone.png");
    case VSliderWidget::BackgroundMusic:
        return muted ? QStringLiteral(":/soundCatch_Closed.png") : QStringLiteral(":/soundCatch.png");
    default:
        return QString();
    }
}

} // namespace

VSliderWidget::VSliderWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VSliderWidget>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_tooltip->hide();
    ui->Slider->setMaximum(kMaxValue);
    resize(32, 170);
    // The widget filters its own events: eventFilter() hides the popup when the pointer leaves it.
    installEventFilter(this);
    connectSlider();
    connect(ui->pushButton, &QPushButton::clicked, this, &VSliderWidget::sltBanSliding);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigSliderHide, this, &QWidget::hide);
}

VSliderWidget::~VSliderWidget() = default;

void VSliderWidget::connectSlider()
{
    CustomSlider* slider = ui->Slider;
    connect(slider, &CustomSlider::costomSliderClicked, this, [this] {
        ui->widget_tooltip->move(ui->widget_tooltip->x(), ui->Slider->lastY() + 10);
        // Widened from 32 to 60 to make room for the bubble; the release narrows it again.
        resize(60, 170);
        ui->widget_tooltip->show();
    });
    connect(slider, &CustomSlider::costomSliderRelease, this, [this] {
        ui->widget_tooltip->hide();
        resize(32, 170);
    });
    connect(slider, &CustomSlider::costomSliderMove, this, [this] { m_bubbleY = ui->Slider->lastY(); });
    connect(slider, &QSlider::sliderMoved, this, [this] {
        const int v = ui->Slider->value();
        // At 0 and 100 the bubble stays where it was instead of following the pointer past the
        // ends.
        if (v > 0 && v < kMaxValue)
            ui->widget_tooltip->move(ui->widget_tooltip->x(), m_bubbleY + 10);
    });
    connect(slider, &QSlider::valueChanged, this, &VSliderWidget::sltVoiceValue);
}

void VSliderWidget::sltVoiceValue(int value)
{
    m_value = value;
    ui->label_num->setText(QString::number(value));
    emit sigValueChanged(value);
    refreshIcon();
}

void VSliderWidget::sltBanSliding()
{
    if (m_value != 0) {
        // Saved before the slider moves, because setValue(0) runs sltVoiceValue() at once and
        // overwrites m_value. From 40, one click saves 40 and goes to 0; the next click brings 40
        // back.
        m_savedValue = m_value;
        ui->Slider->setValue(0);
        emit sigValueChanged(0);
    } else {
        ui->Slider->setValue(m_savedValue);
        emit sigValueChanged(m_savedValue);
    }
    refreshIcon();
}

void VSliderWidget::setIconLevel(int kind)
{
    m_kind = kind;
    refreshIcon();
}

void VSliderWidget::refreshIcon()
{
    // Zero counts as muted, however it was reached. An unknown kind gives an empty path and so a
    // button without icon.
    const QString path = iconPath(m_kind, m_value == 0);
    ui->pushButton->setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    ui->pushButton->setIconSize(QSize(25, 25));
}

void VSliderWidget::setValue(int v)
{
    // QSlider stays silent when set to the value it holds, so it is first moved one step away: 100
    // goes through 99, and 0 through 1. Listeners may therefore hear the neighbouring value before
    // the real one.
    if (v == m_value)
        ui->Slider->setValue(v <= 0 ? v + 1 : v - 1);
    ui->Slider->setValue(v);
    m_value = v;
}

void VSliderWidget::setSliderValue(int v)
{
    // Fills in a value just for a slider standing at 0; another position is kept.
    if (ui->Slider->value() != 0)
        return;
    ui->Slider->setValue(v);
    m_value = v;
}

void VSliderWidget::setStoredValue(int v)
{
    // Slider, number, icon and listeners are left alone; the next wheel step or mute click starts
    // from this value.
    m_value = v;
}

void VSliderWidget::wheelEvent(QWheelEvent* event)
{
    // Clamped to 0 and 100, so 99 goes up to 100 and 1 down to 0. A vertical delta of 0, as from
    // sideways scrolling, counts as down.
    const int next
        = event->angleDelta().y() <= 0 ? qMax(0, m_value - kWheelStep) : qMin(kMaxValue, m_value + kWheelStep);
    setValue(next);
    QWidget::wheelEvent(event);
}

bool VSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave)
        hide();
    return QWidget::eventFilter(watched, event);
}
