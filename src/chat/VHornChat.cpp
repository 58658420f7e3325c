#include "VHornChat.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

VHornChat::VHornChat(QWidget* parent) : QWidget(parent), m_text(new QLabel(this))
{
    m_text->setObjectName(QStringLiteral("label_hornText"));
    m_text->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_text);
}

void VHornChat::showHorn(const QString& kind, const QString& text, const QString& roomId)
{
    m_confession = kind == QLatin1String("ConfessionsHorn");
    m_roomId = roomId;
    setProperty("confession", m_confession);
    m_text->setText(text);
    show();
}

void VHornChat::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_roomId.isEmpty())
        qInfo() << "VHornChat enter room not built yet" << m_roomId;
    QWidget::mousePressEvent(event);
}
