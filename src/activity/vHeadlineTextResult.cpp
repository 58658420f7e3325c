#include "vHeadlineTextResult.h"

#include <QPushButton>

namespace {
constexpr int kHeadlineTextCloseMs = 29000;
}

vHeadlineTextResult::vHeadlineTextResult(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vHeadlineTextResult"));
    setWindowTitle(QStringLiteral("活动详情"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(329, 183);
    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    ok->setGeometry(96, 126, 131, 57);
    ok->setCursor(Qt::PointingHandCursor);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kHeadlineTextCloseMs);
    connect(ok, &QPushButton::clicked, this, &vHeadlineTextResult::closeResult);
    connect(&m_closeTimer, &QTimer::timeout, this, &vHeadlineTextResult::closeResult);
    move(492, 332);
    hide();
}

vHeadlineTextResult::~vHeadlineTextResult() = default;

void vHeadlineTextResult::startCloseTimer()
{
    m_closeTimer.start();
}

void vHeadlineTextResult::closeResult()
{
    m_closeTimer.setInterval(kHeadlineTextCloseMs);
    m_closeTimer.stop();
    close();
}
