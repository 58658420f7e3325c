#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <type_traits>

// A frameless window of the chat column that the left button drags: the
// press keeps the mouse's offset from the window's top-left corner, a move
// with the button held puts the window at the mouse minus that offset, the
// release ends the drag.
template <class Base> class VChatDragWindow : public Base
{
public:
    using Base::Base;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pressX = event->globalPos().x() - this->frameGeometry().x();
            m_pressY = event->globalPos().y() - this->frameGeometry().y();
        }
        Base::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_pressed && (event->buttons() & Qt::LeftButton))
            this->move(event->globalPos() - QPoint(m_pressX, m_pressY));
        Base::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_pressed = false;
        Base::mouseReleaseEvent(event);
    }

private:
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_pressed = false;
};

// The look the chat column's pop-up windows share: translucent, frameless
// with the system menu, of a fixed size, "微软雅黑", over a frame "#frame"
// of the window's size with frameStyle.
inline void vChatPopupSetup(QWidget& window, const char* name, const QString& title, const QSize& size,
                            const QString& frameStyle)
{
    window.setObjectName(QLatin1String(name));
    window.setWindowTitle(title);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    window.setFixedSize(size);
    window.setStyleSheet(QStringLiteral("* { font-family: \"微软雅黑\"; }"));
    auto* frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(window.rect());
    frame->setStyleSheet(QStringLiteral("#frame { %1 }").arg(frameStyle));
}

// A labelled child (a label or a button) of a pop-up window; an invalid
// geometry leaves the placing to a layout. Buttons get the pointing hand.
template <class W>
W* vChatPopupChild(QWidget* parent, const char* name, const QRect& geometry, const QString& text, const QString& style)
{
    auto* child = new W(text, parent);
    child->setObjectName(QLatin1String(name));
    if (geometry.isValid())
        child->setGeometry(geometry);
    if constexpr (std::is_base_of_v<QAbstractButton, W>)
        child->setCursor(Qt::PointingHandCursor);
    child->setStyleSheet(style);
    return child;
}
