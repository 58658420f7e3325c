#include "VLivePanel.h"

#include "VLiveMgr.h"

#include <QDebug>
#include <QFileDialog>
#include <QPushButton>
#include <QVBoxLayout>

VLivePanel::VLivePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VLivePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_video = new QWidget(this);
    m_video->setObjectName(QStringLiteral("widget_video"));
    layout->addWidget(m_video);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setToolTip(QStringLiteral("关闭"));
    close->setFixedSize(24, 24);
    layout->insertWidget(0, close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &VLivePanel::sltClose);

    createEntranceLanes();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomPanel = this;
    connect(live, &VLiveMgr::sigHideAnchorPanel, this, [] { qInfo() << "VLivePanel: sigHideAnchorPanel"; });
    connect(live, &VLiveMgr::sigForceOffLine, this, &VLivePanel::sltForceOffLine);
}

VLivePanel::~VLivePanel() = default;

QWidget* VLivePanel::videoArea() const
{
    return m_video;
}

void VLivePanel::moveToCenter(QWidget* widget, int yOffset)
{
    if (!widget)
        return;
    const QPoint centre = m_video->mapToGlobal(m_video->rect().center());
    QRect frame = widget->frameGeometry();
    frame.moveCenter(centre + QPoint(0, yOffset));
    widget->move(frame.topLeft());
}

void VLivePanel::chooseImageFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("选择封面"), QString(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg)"));
    if (path.isEmpty())
        return;
    m_coverImagePath = path;
    m_coverImageChanged = true;
}

void VLivePanel::sltClose()
{
    qInfo() << "VLivePanel::sltClose";
    clearEntranceLanes();
    hide();
}

void VLivePanel::sltForceOffLine(const QString& message)
{
    qInfo() << "VLivePanel::sltForceOffLine" << message;
    hide();
}

void VLivePanel::sltEnterRoom(const stEnterRoom& info)
{
    if (m_entering) {
        qInfo() << "VLivePanel::sltEnterRoom: an entry is in progress" << info.roomId;
        return;
    }
    qInfo() << "VLivePanel::sltEnterRoom" << info.anchorId << info.roomId;
}

void VLivePanel::sltBroSummonTest()
{
    qInfo() << "VLivePanel::sltBroSummonTest";
    VLiveMgr::getInstance()->showBroSummonTest();
}

// The arrival effect comes with the room's push table; until then it is logged.
void VLivePanel::onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onBroGroupArrival" << protoId << !pbMsg.isNull();
}

// The activity widgets come with the room's push table; until then these are logged.
void VLivePanel::onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityHoldingTimeNotify" << !pbMsg.isNull();
}

void VLivePanel::onRoomBuoyInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRoomBuoyInfo" << !pbMsg.isNull();
}

void VLivePanel::refreshBannerTips()
{
    qInfo() << "VLivePanel::refreshBannerTips";
}
