#include "vActivityRainMissWidget.h"

#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>

vActivityRainMissWidget::vActivityRainMissWidget(QWidget* parent) : QWidget(parent)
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
    text->setStyleSheet(QStringLiteral("font-size: 14px; color: rgba(73, 25, 46, 1);"));
    auto* button = new QPushButton(m_skin);
    button->setObjectName(QStringLiteral("pushButton"));
    button->setGeometry(110, 130, 108, 38);
    button->setStyleSheet(QStringLiteral("background-color: rgba(121, 170, 80, 0);"));
    connect(button, &QPushButton::clicked, this, &QWidget::close);
}

vActivityRainMissWidget::~vActivityRainMissWidget() = default;

// Letters, digits, "_", "-" and inner dots: nothing that leaves the skin folder.
bool vActivityRainMissWidget::isSkinFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_.-]{0,127}$"));
    return pattern.match(fileName).hasMatch() && !fileName.contains(QStringLiteral(".."));
}

void vActivityRainMissWidget::setSkin(const QString& fileName)
{
    if (!isSkinFileName(fileName)) {
        qInfo() << "vActivityRainMissWidget::setSkin refused: not a plain file name";
        return;
    }
    m_skinUrl = QStringLiteral("pc/activityRainSkin/") + fileName;
    vUserImageInfoManager::getInstance()->requestTempImage(m_skinUrl).then(
        this, [this](const QString& path) { applySkin(path); },
        [] { qInfo() << "vActivityRainMissWidget::setSkin download failed"; });
}

void vActivityRainMissWidget::applySkin(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    m_skin->setAutoFillBackground(true);
    QPalette palette = m_skin->palette();
    palette.setBrush(QPalette::All, QPalette::Window,
                     QBrush(picture.scaled(m_skin->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_skin->setPalette(palette);
}

void vActivityRainMissWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void vActivityRainMissWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && event->buttons() == Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void vActivityRainMissWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
