/*
 * Lays a label over its window and switches it with the connection state. The constructor connects
 * to the signal and then passes the current state through the same slot, so a bar made during an
 * outage shows at once; window must not be null.
 */
#include "VReconnectBar.h"

#include "KxServerComm.h"

#include <QEvent>

VReconnectBar::VReconnectBar(QWidget* window)
    : QLabel(reconnectingText(), window)
{
    setObjectName(QStringLiteral("label_reconnect"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel#label_reconnect { background: rgba(0, 0, 0, 178); color: white;"
                                 " border-radius: 14px; padding: 0 18px; font-size: 13px; }"));
    setFixedHeight(28);
    adjustSize();
    window->installEventFilter(this);
    KxServerComm* comm = KxServerComm::getInstance();
    connect(comm, &KxServerComm::sigConnectionLost, this, &VReconnectBar::sltConnectionLost);
    sltConnectionLost(comm->isConnectionLost());
}

QString VReconnectBar::reconnectingText()
{
    return QStringLiteral("网络出现异常，正在重新连接…");
}

bool VReconnectBar::eventFilter(QObject* watched, QEvent* event)
{
    // The window already has its new width when this event arrives. The event is not consumed, so
    // the window still handles it.
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void VReconnectBar::sltConnectionLost(bool lost)
{
    setVisible(lost);
    if (!lost)
        return;
    place();
    raise();
}

void VReconnectBar::place()
{
    const QWidget* window = parentWidget();
    // A 1000 pixel window and a 300 pixel bar give x = 350.
    if (window)
        move((window->width() - width()) / 2, kTopMargin);
}
