/*
 * Covers a widget with a black notice for a number of seconds and takes it away again by itself.
 * showMask stores the user and an absolute deadline, then armTimer waits in one or more timer
 * periods until the deadline has passed and calls hideMask. A deadline of 0 stands for no mask.
 */
#include "vBanMask.h"

#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Read from a monotonic clock, so changing the system time neither shortens nor prolongs a ban.
qint64 banMaskNow()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

vBanMask::vBanMask(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    buildForm();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &vBanMask::armTimer);
    hide();
}

vBanMask::~vBanMask() = default;

void vBanMask::buildForm()
{
    setObjectName(QStringLiteral("vBanMask"));
    setWindowTitle(QStringLiteral("vBanMask"));
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral("background:#000000;"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(6);
    inner->setContentsMargins(100, 0, 100, 0);
    inner->addStretch();
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("label_image"));
    image->setFixedSize(30, 30);
    image->setPixmap(QPixmap(QStringLiteral(":/Room/RoomInfo/ico_warn.png")));
    inner->addWidget(image, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("当前直播内容涉嫌违规，主播正在整改中…"), frame);
    text->setObjectName(QStringLiteral("label_text"));
    text->setStyleSheet(QStringLiteral("color:#FFFFFF; font: 14px \"Microsoft YaHei UI\";"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    inner->addWidget(text);
    inner->addStretch();
}

void vBanMask::showMask(const QString& userId, int seconds)
{
    // Such a call changes nothing: a mask already up keeps its user and deadline.
    if (userId.isEmpty() || seconds <= 0)
        return;
    m_userId = userId;
    // Widened before multiplying, because 3,000,000 seconds in milliseconds no longer fit a 32-bit
    // int.
    m_deadline = banMaskNow() + qint64(seconds) * 1000;
    armTimer();
    show();
}

// Runs at each time-out: hides at the deadline, else waits again (capped).
void vBanMask::armTimer()
{
    const qint64 left = m_deadline - banMaskNow();
    if (left <= 0) {
        hideMask();
        return;
    }
    // The timer takes an int, so long waits are split. With the default cap, a ban of 100,000 s
    // waits 86,400,000 ms, then 13,600,000 ms.
    m_timer->start(int(std::min<qint64>(left, m_timerCap)));
}

void vBanMask::hideMask()
{
    m_userId.clear();
    m_deadline = 0;
    m_timer->stop();
    hide();
}

qint64 vBanMask::remainingMs() const
{
    return m_deadline == 0 ? 0 : std::max<qint64>(0, m_deadline - banMaskNow());
}
