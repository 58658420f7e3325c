#include "VFollowItem.h"
#include "ui_followItem.h"

#include "kxUtility.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "VFollowAnchorInfo.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPixmap>

namespace {
constexpr int kFollowTitleWidth = 140;
constexpr int kFollowAvatarSide = 70;
constexpr int kFollowEnterType = 4;

bool followIsVideoRoom(int roomType)
{
    return roomType == 2 || roomType == 3;
}
bool followIsVoiceRoom(int roomType)
{
    return roomType == 4 || roomType == 5;
}
} // namespace

VFollowItem::VFollowItem(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::followItem>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    // The item's own style background still paints over what lies behind.
    setAttribute(Qt::WA_NoSystemBackground, false);
    setAttribute(Qt::WA_StyledBackground);
    ui->widget_main->setAttribute(Qt::WA_Hover);
    ui->widget_flash->hide();
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &VFollowItem::sltToShowLogoImage);
}

VFollowItem::~VFollowItem() = default;

void VFollowItem::setData(const VFollowAnchorInfo& info, int listType)
{
    m_anchorId = info.anchorId;
    m_roomTitle = info.roomTitle;
    m_anchorName = info.anchorName;
    m_anchorLogo = info.anchorLogo;
    m_roomId = info.roomId;
    m_roomType = info.roomType;
    m_closeTime = info.closeTime;
    m_id = info.id;
    m_listType = listType;

    ui->label_roomTitle->ensurePolished();
    ui->label_roomTitle->setText(
        ui->label_roomTitle->fontMetrics().elidedText(m_roomTitle, Qt::ElideRight, kFollowTitleWidth));
    ui->label_userName->setText(m_anchorName);
    vUserImageInfoManager::getInstance()->downLoadImageBySignals(m_anchorId, E_LoadImage_Avatar, true);

    if (listType == 1) {
        ui->label_time->hide();
        if (followIsVideoRoom(m_roomType)) {
            ui->label_liveType->setStyleSheet(QStringLiteral("#label_liveType{background:rgba(255,101,107,1);}"));
            ui->label_liveType->setText(QStringLiteral("视频"));
        } else if (followIsVoiceRoom(m_roomType)) {
            ui->label_liveType->setStyleSheet(QStringLiteral("#label_liveType{background:rgba(255,159,1,1);}"));
            ui->label_liveType->setText(QStringLiteral("语音"));
        }
        ui->label_liveType->show();
        ui->widget_flash->playFlash(QStringLiteral("yuanjiaozhibo"),
                                    QStringLiteral("%1/flash/yuanjiaozhibo").arg(QStringLiteral("ui/")), 0.5F, 0);
    } else if (listType == 2) {
        ui->label_time->setText(m_closeTime);
        ui->label_time->show();
        ui->label_liveType->hide();
    }
}

void VFollowItem::sltToShowLogoImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_anchorId || pType != E_LoadImage_Avatar || !kxUtility::checkImageSize(imagePath, QSize(256, 256)))
        return;
    const QPixmap picture(imagePath);
    if (picture.isNull())
        return;
    ui->label_userImage->setPixmap(
        generatePixmap(picture, QRect(0, 0, kFollowAvatarSide, kFollowAvatarSide), 5, false, 0, Qt::white));
}

void VFollowItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_listType == 1) {
        if (followIsVideoRoom(m_roomType)) {
            qInfo() << "关注列表跳转到直播间" << m_anchorId;
            VLiveSession::room().enterRoomByPanelExt(m_anchorId, false, kFollowEnterType);
        } else if (followIsVoiceRoom(m_roomType)) {
            MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("语音房领域未开拓，敬请期待~"),
                                      false);
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}
