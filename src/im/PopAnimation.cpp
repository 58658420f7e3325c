/*
 * Runs its two stages as animation groups chained by their finished signals: the end of the fly-in
 * starts the burst, and the end of the burst closes the widget, which also deletes it.
 * setTargetSize fills the first group and setPopCount the second, so both come before start.
 * Pictures are picked in setPopCount, so addImages goes ahead of it, while the random end points
 * are drawn only when the burst begins.
 */
#include "PopAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <cstdlib>

namespace {
constexpr int kFlyIconSide = 68;
constexpr int kSmallPopSide = 28;
constexpr int kLargePopSide = 68;

// A fade of target's opacity over duration, driven by an animation of owner.
QVariantAnimation* fadeOf(QWidget* target, QObject* owner, int duration)
{
    // setGraphicsEffect hands the effect to target, and the connection has the effect as its
    // context, so no late value reaches a deleted effect.
    auto* effect = new QGraphicsOpacityEffect(target);
    effect->setOpacity(1.0);
    target->setGraphicsEffect(effect);
    auto* fade = new QVariantAnimation(owner);
    fade->setDuration(duration);
    QObject::connect(fade, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    return fade;
}
} // namespace

PopAnimation::PopAnimation(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose);
    m_burstGroup = new QParallelAnimationGroup(this);
    m_flyInGroup = new QParallelAnimationGroup(this);
    connect(m_flyInGroup, &QParallelAnimationGroup::finished, this, &PopAnimation::sltStartAnimationGroup);
    connect(m_burstGroup, &QParallelAnimationGroup::finished, this, &QWidget::close);
}

void PopAnimation::addImages(const QStringList& pictures)
{
    m_pictures.append(pictures);
}

void PopAnimation::setTargetSize(QSize size)
{
    // The whole-number division comes first: a width of 1400 gives 2 * 500 = 1000 ms, while one
    // below 700 gives 0 and leaves m_flyDuration as it was.
    const int duration = size.width() / m_burstArea.width() * 500;
    if (duration > 0)
        m_flyDuration = duration;
    resize(size);
    buildFlyIn();
}

void PopAnimation::buildFlyIn()
{
    auto* icon = new QLabel(this);
    icon->setFixedSize(kFlyIconSide, kFlyIconSide);
    icon->setStyleSheet(QStringLiteral("border-image: url(:/Chat/FriendChat/ic_biubiu.png);"));
    icon->move(width() - kFlyIconSide, height() - kFlyIconSide);
    auto* fly = new QPropertyAnimation(icon, "pos", m_flyInGroup);
    fly->setDuration(m_flyDuration);
    fly->setStartValue(icon->pos());
    fly->setEndValue(QPoint((width() - kFlyIconSide) / 2, (height() - kFlyIconSide) / 2));
    m_flyInGroup->addAnimation(fly);
    QVariantAnimation* fade = fadeOf(icon, this, m_flyDuration);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    m_flyInGroup->addAnimation(fade);
    connect(m_flyInGroup, &QParallelAnimationGroup::finished, icon, &QWidget::close);
}

void PopAnimation::setPopCount(int count)
{
    m_popCount = count;
    for (int i = 0; i < count; ++i) {
        // The first half, rounded down, is small: of 5 labels, 2 are 28 wide and 3 are 68.
        const int side = i < count / 2 ? kSmallPopSide : kLargePopSide;
        auto* label = new QLabel(this);
        label->resize(side, side);
        label->move((width() - side) / 2, (height() - side) / 2);
        // The list starts with one picture and addImages only appends, so the remainder never
        // divides by zero.
        const QString picture = m_pictures.value(std::rand() % m_pictures.size());
        label->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(picture));
        label->hide();
        m_popLabels.insert(label, QSize(side, side));
    }
    for (auto it = m_popLabels.cbegin(); it != m_popLabels.cend(); ++it) {
        auto* burst = new QPropertyAnimation(it.key(), "geometry");
        burst->setDuration(m_burstDuration);
        burst->setEasingCurve(QEasingCurve::OutCurve);
        m_burstGroup->addAnimation(burst);
        m_burstAnimations.insert(burst, it.value());
    }
}

void PopAnimation::start()
{
    if (m_flyInGroup)
        m_flyInGroup->start();
}

void PopAnimation::sltStartAnimationGroup()
{
    for (QLabel* label : m_popLabels.keys())
        label->show();
    const int spanX = m_burstArea.width();
    const int spanY = m_burstArea.height();
    for (auto it = m_burstAnimations.cbegin(); it != m_burstAnimations.cend(); ++it) {
        const int w = it.value().width();
        const int h = it.value().height();
        it.key()->setStartValue(QRect((width() - w) / 2, (height() - h) / 2, w, h));
        // In an overlay 1000 wide the burst area starts at 150; a label 68 wide is moved on by 0
        // to 631, so it stays within the area's 700.
        const int x = (width() - spanX) / 2 + std::rand() % (spanX - w);
        const int y = (height() - spanY) / 2 + std::rand() % (spanY - h);
        it.key()->setEndValue(QRect(x, y, w, h));
    }
    // The fade joins the group in this call, so it must precede start() to run alongside the
    // burst.
    sltStartAnimationOpacityEffect();
    m_burstGroup->start();
}

void PopAnimation::sltStartAnimationOpacityEffect()
{
    QVariantAnimation* fade = fadeOf(this, this, m_burstDuration);
    fade->setKeyValueAt(0.0, 1.0);
    // Opaque for the first 800 of 1000 ms, then down to 0 in the last 200; the effect sits on the
    // overlay, so the labels fade together.
    fade->setKeyValueAt(0.8, 1.0);
    fade->setKeyValueAt(1.0, 0.0);
    m_burstGroup->addAnimation(fade);
}
