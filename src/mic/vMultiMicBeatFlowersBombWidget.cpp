#include "vMultiMicBeatFlowersBombWidget.h"

#include <QLabel>
#include <QProgressBar>

vMultiMicBeatFlowersBombWidget::vMultiMicBeatFlowersBombWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(202, 50);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setGeometry(42, 32, 160, 18);
    m_bomb = new QWidget(this);
    m_bomb->setObjectName(QStringLiteral("widget_bomb"));
    m_bomb->setGeometry(0, 0, 37, 50);
    m_icon = new QLabel(m_bomb);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setGeometry(0, 0, 36, 36);
    m_icon->setScaledContents(true);
    m_count = new QLabel(QStringLiteral("59s"), m_bomb);
    m_count->setObjectName(QStringLiteral("label_text"));
    m_count->setGeometry(0, 32, 37, 18);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setTextFormat(Qt::PlainText);
    hide();
}

void vMultiMicBeatFlowersBombWidget::setUserId(const QString& userId)
{
    m_userId = userId;
}

QString vMultiMicBeatFlowersBombWidget::userId() const
{
    return m_userId;
}

void vMultiMicBeatFlowersBombWidget::setAlignRight(bool alignRight)
{
    m_alignRight = alignRight;
    const int barY = height() - m_progress->height();
    if (alignRight) {
        m_bomb->move(0, 0);
        m_progress->move(width() - m_progress->width(), barY);
    } else {
        m_progress->move(0, barY);
        m_bomb->move(width() - m_bomb->width(), 0);
    }
}

bool vMultiMicBeatFlowersBombWidget::alignRight() const
{
    return m_alignRight;
}

void vMultiMicBeatFlowersBombWidget::setIconVisible(bool visible)
{
    m_icon->setVisible(visible);
}

void vMultiMicBeatFlowersBombWidget::setCountText(const QString& text)
{
    m_count->setText(text);
}

QString vMultiMicBeatFlowersBombWidget::countText() const
{
    return m_count->text();
}

void vMultiMicBeatFlowersBombWidget::setLevel(int level)
{
    m_level = level;
}

// The bar counts in per mille, so large values fit its int range.
void vMultiMicBeatFlowersBombWidget::setProgress(qint64 current, qint64 limit)
{
    m_progress->setRange(0, 1000);
    m_progress->setValue(limit > 0 ? int(qBound<qint64>(0, current * 1000 / limit, 1000)) : 0);
}
