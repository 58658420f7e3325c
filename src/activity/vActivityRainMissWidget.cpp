#include "vActivityRainMissWidget.h"

#include "vActivityRainSkin.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

vActivityRainMissWidget::vActivityRainMissWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vActivityRainMissWidget"));
    setWindowTitle(QStringLiteral("活动页面"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(319, 201);
    m_skin = new QWidget(this);
    m_skin->setObjectName(QStringLiteral("widget"));
    m_skin->setGeometry(0, 0, 319, 201);
    auto* text = new QLabel(m_skin);
    text->setObjectName(QStringLiteral("label_Text"));
    text->setGeometry(0, 28, 247, 24);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("font-size: 14px; font-family: \"微软雅黑\"; color: rgba(73, 25, 46, 1);"));
    auto* button = new QPushButton(m_skin);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setGeometry(110, 130, 108, 38);
    button->setStyleSheet(QStringLiteral("background-color: rgba(121, 170, 80, 0); border: none;"));
    connect(button, &QPushButton::clicked, this, &QWidget::close);
}

vActivityRainMissWidget::~vActivityRainMissWidget() = default;

void vActivityRainMissWidget::setSkin(const QString& fileName)
{
    const int fill = ++m_fill;
    m_skinUrl = vActivityRainSkin::skinAddress(fileName);
    // No address or a failed download leaves the background as it was.
    if (m_skinUrl.isEmpty())
        return;
    vUserImageInfoManager::getInstance()->requestTempImage(m_skinUrl).then(
        this,
        [this, fill](const QString& path) {
            if (fill == m_fill)
                vActivityRainSkin::applyBackground(m_skin, path);
        },
        [] {});
}

void vActivityRainMissWidget::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vActivityRainMissWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vActivityRainMissWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
