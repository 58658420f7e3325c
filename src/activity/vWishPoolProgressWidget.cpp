/*
 * A small pill-shaped page whose label shows the wish count. The constructor and clearPage both go
 * through setProgress(0, 0), so a new or cleared page reads the same.
 */
#include "vWishPoolProgressWidget.h"

#include <QLabel>
#include <QVBoxLayout>

vWishPoolProgressWidget::vWishPoolProgressWidget(QWidget* parent)
    : vCraouselWidgetBase(parent)
{
    resize(78, 32);
    m_labelProgress = new QLabel(this);
    m_labelProgress->setObjectName(QStringLiteral("label_progress"));
    m_labelProgress->setTextFormat(Qt::PlainText);
    m_labelProgress->setAlignment(Qt::AlignCenter);
    // The 16px radius is half the 32px height, which rounds the ends fully.
    m_labelProgress->setStyleSheet(QStringLiteral("QLabel { background-color: rgba(255, 120, 170, 0.6); "
                                                  "border-radius: 16px; color: #FFFFFF; font-size: 12px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_labelProgress);
    setProgress(0, 0);
}

void vWishPoolProgressWidget::setProgress(int done, int total)
{
    // 2 of 5 reads "心愿 2/5"; a total of zero or less leaves the bare word.
    m_labelProgress->setText(total > 0 ? QStringLiteral("心愿 %1/%2").arg(done).arg(total) : QStringLiteral("心愿"));
}

QString vWishPoolProgressWidget::progressText() const
{
    return m_labelProgress->text();
}

void vWishPoolProgressWidget::clearPage()
{
    setProgress(0, 0);
    hide();
}
