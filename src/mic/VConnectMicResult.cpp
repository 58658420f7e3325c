/*
 * Shows a line of text as a translucent pill that a single-shot timer closes again. Each showText
 * sets the text, refits the width and restarts the timer.
 */
#include "VConnectMicResult.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kResultShownMs = 3000;
} // namespace

VConnectMicResult::VConnectMicResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VMicResultWidget"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(24);
    resize(300, 24);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_textMic"));
    // At this height the 12 pixel radius rounds both ends to half circles.
    m_label->setFixedHeight(24);
    // Texts name other users.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,30%);border-radius:12px;color:#FFFFFF;"
                                          "font-size:12px;font-family:\"PingFangSC-Regular,PingFang SC\";"
                                          "padding-left:12px;padding-right:12px;}"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_timer.setSingleShot(true);
    m_timer.setInterval(kResultShownMs);
    // Closing just hides the widget, as it is not set to be deleted on close, so it can be shown
    // again.
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
    hide();
}

void VConnectMicResult::showText(const QString& text)
{
    m_label->setText(text);
    adjustSize();
    // Starting a running timer restarts it: texts at 0 s and 2 s close the pill at 5 s.
    m_timer.start();
}

QString VConnectMicResult::text() const
{
    return m_label->text();
}
