#include "vGiftCodeEffect.h"

#include "FlashEffectItem.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kCodeEffectWidth = 360;
constexpr int kCodeEffectHeight = 200;
constexpr int kCodeEffectBadge = 48;
constexpr int kCodeEffectMaxBadges = 6;
} // namespace

vGiftCodeEffect::vGiftCodeEffect(QWidget* parent) : vCustomAnimationBase(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_playTimer.setSingleShot(true);
    m_playTimer.setInterval(kPlayMs);
    connect(&m_playTimer, &QTimer::timeout, this, &vGiftCodeEffect::finishPlay);
}

void vGiftCodeEffect::startAnimation(const FlashEffectItem& item)
{
    m_badges = badgesOf(item.params).mid(0, kCodeEffectMaxBadges);
    m_lines = linesOf(item.params);
    update();
    m_playTimer.start();
    emit sigAnimationEvent(0);
}

void vGiftCodeEffect::stopAnimation()
{
    m_playTimer.stop();
}

void vGiftCodeEffect::finishPlay()
{
    hide();
    emit sigAnimationEvent(1);
}

// Texts are drawn as plain text: nothing of the push is read as markup.
void vGiftCodeEffect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect panel(QPoint((width() - kCodeEffectWidth) / 2, (height() - kCodeEffectHeight) / 2),
                      QSize(kCodeEffectWidth, kCodeEffectHeight));
    QPainterPath outline;
    outline.addRoundedRect(panel, 16, 16);
    QLinearGradient fill(panel.topLeft(), panel.bottomRight());
    fill.setColorAt(0, QColor(0x7A, 0x2E, 0xD6, 220));
    fill.setColorAt(1, QColor(0xF2, 0x5C, 0x9A, 220));
    painter.fillPath(outline, fill);

    const int count = m_badges.size();
    const int gap = 12;
    int x = panel.center().x() - (count * kCodeEffectBadge + (count - 1) * gap) / 2;
    const int y = panel.top() + 20;
    QFont badgeFont = font();
    badgeFont.setPixelSize(20);
    for (const QString& badge : m_badges) {
        const QRect circle(x, y, kCodeEffectBadge, kCodeEffectBadge);
        painter.setPen(QPen(QColor(0xFC, 0xEB, 0x8C), 2));
        painter.setBrush(QColor(255, 255, 255, 60));
        painter.drawEllipse(circle);
        painter.setFont(badgeFont);
        painter.setPen(Qt::white);
        painter.drawText(circle, Qt::AlignCenter | Qt::TextSingleLine, badge);
        x += kCodeEffectBadge + gap;
    }

    QFont lineFont = font();
    lineFont.setPixelSize(15);
    painter.setFont(lineFont);
    painter.setPen(Qt::white);
    QRect line(panel.left() + 12, y + kCodeEffectBadge + 12, panel.width() - 24, 22);
    for (const QString& text : m_lines) {
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
        line.translate(0, 26);
    }
}
