/*
 * Builds a fixed rich text tip in code, without a form, and computes where it goes beside an item.
 * The caller passes the item's global position to placeBeside and moves the tip there itself.
 */
#include "vCupidGiftTipsWidget.h"

#include <QHBoxLayout>
#include <QLabel>

vCupidGiftTipsWidget::vCupidGiftTipsWidget(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("vCupidGiftTipsWidget"));
    resize(263, 88);
    setCursor(Qt::PointingHandCursor);
    setWindowTitle(QStringLiteral("丘比特礼物"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 8px;"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setTextFormat(Qt::RichText);
    m_label->setText(QStringLiteral(
        "<html><head/><body>"
        "<p style=\"margin-left:16px; margin-bottom:3px; font-size:14px; font-weight:500; line-height:14px;\">"
        "丘比特之箭</p>"
        "<p style=\"margin-left:16px; font-size:12px; font-weight:400; line-height:16px;\">"
        "使用条件：星月情缘活动中，须达到“相识”<br>关系才能获得</p>"
        "</body></html>"));
    layout->addWidget(m_label);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a translucent window, the corners outside the label's 8 px radius would be filled
    // in.
    setAttribute(Qt::WA_TranslucentBackground);
}

QPoint vCupidGiftTipsWidget::placeBeside(const QPoint& itemGlobalTopLeft, int tipWidth)
{
    // For an item at x 500 and a tip 263 wide, x is 500 - 263 - 13 = 224. Nothing is clamped: an
    // item at x 200 gives -76.
    return { itemGlobalTopLeft.x() - tipWidth - kGapToItem, itemGlobalTopLeft.y() };
}
