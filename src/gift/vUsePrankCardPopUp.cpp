#include "vUsePrankCardPopUp.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

vUsePrankCardPopUp::vUsePrankCardPopUp(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("有人在直播间使用了整蛊卡"), this));
    auto* enter = new QPushButton(QStringLiteral("进入房间"), this);
    enter->setObjectName(QStringLiteral("pushButton_enter"));
    layout->addWidget(enter);
    connect(enter, &QPushButton::clicked, this, [this] {
        hide();
        emit sigEnterPrankRoom(m_roomId);
    });
}

vUsePrankCardPopUp::~vUsePrankCardPopUp() = default;

void vUsePrankCardPopUp::showPopup(const QString& roomId)
{
    if (roomId.isNull())
        return;
    m_roomId = roomId;
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}
