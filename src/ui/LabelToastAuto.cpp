#include "LabelToastAuto.h"
#include "ui_LabelToastAuto.h"
#include "VToastTiming.h"

#include <QCloseEvent>

LabelToastAuto::LabelToastAuto(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::toastAuto>())
    , shownMs(kToastShownMs)
{
    ui->setupUi(this);
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &QWidget::close);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

LabelToastAuto::~LabelToastAuto() = default;

void LabelToastAuto::showToast(const QString& text)
{
    timer.start(shownMs);
    ui->label_toastAuto->setText(text);
    ui->label_toastAuto->ensurePolished();
    const int textWidth = ui->label_toastAuto->fontMetrics().horizontalAdvance(text);
    setFixedWidth(textWidth + 2 * padding + 6);
    show();
}

void LabelToastAuto::setPadding(int value)
{
    padding = value;
}

void LabelToastAuto::setDuration(int ms)
{
    shownMs = ms;
}

void LabelToastAuto::setLabelStyleSheet(const QString& styleSheet)
{
    ui->label_toastAuto->setStyleSheet(styleSheet);
}

void LabelToastAuto::closeEvent(QCloseEvent* event)
{
    ui->label_toastAuto->clear();
    timer.stop();
    QWidget::closeEvent(event);
}
