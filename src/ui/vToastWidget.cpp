#include "vToastWidget.h"
#include "ui_vToastWidget.h"
#include "VToastTiming.h"

#include <QCloseEvent>

#include <algorithm>

namespace {
constexpr int kMinLabelWidth = 24;
}

vToastWidget::vToastWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vToastWidget>())
    , shownMs(kToastShownMs)
{
    ui->setupUi(this);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &QWidget::close);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

vToastWidget::~vToastWidget() = default;

void vToastWidget::showToast(const QString& text)
{
    timer.start(shownMs);
    ui->label->setText(text);
    fitToText();
    show();
}

void vToastWidget::setDuration(int ms)
{
    shownMs = ms;
}

void vToastWidget::fitToText()
{
    QLabel* label = ui->label;
    label->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = label->contentsMargins();
    int wanted = widest + margins.left() + margins.right();
    const int frameWidth = ui->frame_toast->width();
    if (frameWidth > 0 && frameWidth < wanted)
        wanted = frameWidth;
    label->setMinimumWidth(std::max(wanted, kMinLabelWidth));
}

void vToastWidget::showEvent(QShowEvent* event)
{
    fitToText();
    QWidget::showEvent(event);
}

void vToastWidget::closeEvent(QCloseEvent* event)
{
    ui->label->clear();
    QWidget::closeEvent(event);
}
