/*
 * Shows bonus lines one after another: each rests for a second, slides upwards for a second and
 * gives way to the next. The head of m_tips is the line on show and stays queued until its slide
 * ends. Control runs from showTips to the timer, then sltTimeout, the animation and
 * sltAnimationOut, which starts the timer again or hides the strip. showGuardTips writes to the
 * same two labels outside this queue.
 */
#include "vPKGuardTips.h"

#include "ui_vPKGuardTips.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>

namespace {
constexpr int kGuardTipsShownMs = 1000;
constexpr int kGuardTipsSlideMs = 1000;
constexpr int kGuardTipsSlideGap = 20;
const char kGuardTipsSmallBonusGift[] = "pkProp_blood_60_10";

QString guardTipsTextStyle(const char* background)
{
    return QStringLiteral("border-image:url(%1);font-size:12px;font-family:微软雅黑;color:#FFFFFF;")
        .arg(QLatin1String(background));
}
} // namespace

vPKGuardTips::vPKGuardTips(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPKGuardTips>())
    , m_animation(new QPropertyAnimation(this, "pos", this))
{
    ui->setupUi(this);
    // The icon lies over the left end of the text's background.
    ui->label_2->raise();
    ui->label->raise();
    m_timer.setInterval(kGuardTipsShownMs);
    connect(&m_timer, &QTimer::timeout, this, &vPKGuardTips::sltTimeout);
    connect(m_animation, &QPropertyAnimation::finished, this, &vPKGuardTips::sltAnimationOut);
}

vPKGuardTips::~vPKGuardTips() = default;

// A gift id already queued, the line on show included, is dropped without touching the timer. A
// new one restarts it and so prolongs the line on show: with A at 0 ms and B at 400 ms, A slides
// at 1400 and B appears at 2400.
void vPKGuardTips::showTips(const QString& giftId, const QString& message)
{
    // Also while sliding: the place reached becomes the resting place.
    m_origin = pos();
    if (m_tips.isEmpty())
        displayTips(giftId, message);
    for (const auto& tip : qAsConst(m_tips)) {
        if (tip.first == giftId)
            return;
    }
    m_tips.append({ giftId, message });
    m_timer.start(kGuardTipsShownMs);
}

QString vPKGuardTips::shownText() const
{
    return ui->label_2->text();
}

QStringList vPKGuardTips::queuedGiftIds() const
{
    QStringList ids;
    for (const auto& tip : m_tips)
        ids << tip.first;
    return ids;
}

// Moves back to m_origin first, since the previous slide left the strip higher up.
void vPKGuardTips::displayTips(const QString& giftId, const QString& message)
{
    move(m_origin);
    const bool small = giftId == QLatin1String(kGuardTipsSmallBonusGift);
    ui->label->setStyleSheet(small ? QStringLiteral("border-image:url(:/gift/gift/pk_bonus_ico.png);")
                                   : QStringLiteral("border-image:url(:/gift/gift/pk_bigBonus_ico.png);"));
    ui->label_2->setStyleSheet(guardTipsTextStyle(":/gift/gift/pk_bonus_bg.png"));
    ui->label_2->setText(message);
    show();
}

// The line on show is done: it slides up by the strip's height and 20 px.
void vPKGuardTips::sltTimeout()
{
    // The timer repeats, so it is stopped here to keep it from firing again during the slide.
    m_timer.stop();
    m_animation->setDuration(kGuardTipsSlideMs);
    m_animation->setStartValue(m_origin);
    // At y 300 with a height of 40 the slide ends at 300 - 40 - 20 = 240.
    m_animation->setEndValue(QPoint(m_origin.x(), m_origin.y() - height() - kGuardTipsSlideGap));
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->start();
}

// The line has slid out: the next one, or back to the place and hidden.
void vPKGuardTips::sltAnimationOut()
{
    if (!m_tips.isEmpty())
        m_tips.removeFirst();
    if (m_tips.isEmpty()) {
        // Needed before hiding, because the next showTips takes pos() as the resting place.
        move(m_origin);
        emit sigPkGuardTipsHide(true);
        hide();
        return;
    }
    displayTips(m_tips.first().first, m_tips.first().second);
    m_timer.start(kGuardTipsShownMs);
}

// Starts no timer: the text stays until a call with false, or until the queue replaces or hides
// it.
void vPKGuardTips::showGuardTips(bool status)
{
    if (!status) {
        hide();
        return;
    }
    ui->label->setStyleSheet(QStringLiteral("border-image: url(:/gift/gift/pk_guard_ico.png);"));
    ui->label_2->setStyleSheet(guardTipsTextStyle(":/gift/gift/pk_guard_bg.png"));
    ui->label_2->setText(QStringLiteral("神秘人携带守护符"));
    show();
}
