#include "LabelToast.h"
#include "VToastTiming.h"

#include <QCloseEvent>

LabelToast::LabelToast(QWidget* parent)
    : QLabel(parent)
    , shownMs(kToastShownMs)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &QWidget::close);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

void LabelToast::showToast(const QString& text)
{
    timer.start(shownMs);
    setText(text);
    show();
}

void LabelToast::setDuration(int ms)
{
    shownMs = ms;
}

void LabelToast::popup(const QString& text, const QRect& geometry)
{
    auto* toast = new LabelToast(nullptr);
    toast->resize(300, 100);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    // A window of its own: without this its rounded 70 % black sits on an opaque square.
    toast->setAttribute(Qt::WA_TranslucentBackground);
    toast->setStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;"
                                        "font: 16px Microsoft YaHei;padding-left:20px;padding-right:20px;"));
    if (geometry.width() > 0 && geometry.height() > 0)
        toast->setGeometry(geometry);
    toast->showToast(text);
}

void LabelToast::closeEvent(QCloseEvent* event)
{
    clear();
    timer.stop();
    QLabel::closeEvent(event);
}
