// Forwards of the room header's members to the header part, and what the
// part asks of the window.
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "ui_VLivePanel.h"
#include "VRoomHeader.h"
#include "VRoomPk.h"

void VLivePanel::sltConcernButton()
{
    m_header->sltConcernButton();
}
void VLivePanel::sltChangeTodayPop(const QString& txt)
{
    m_header->sltChangeTodayPop(txt);
}
void VLivePanel::sltShowInfoUI_UpLive()
{
    m_header->sltShowInfoUI_UpLive();
}
void VLivePanel::sltHideInfoUI_DownLive()
{
    m_header->sltHideInfoUI_DownLive();
}
void VLivePanel::sltShowUserInfoEx(const QString& userId, bool bSelf)
{
    m_header->sltShowUserInfoEx(userId, bSelf);
}
void VLivePanel::sltShowUserInfo(const QString& userId)
{
    m_header->sltShowUserInfo(userId);
}
void VLivePanel::sltOpenUnionGrade()
{
    m_header->sltOpenUnionGrade();
}
void VLivePanel::sltOpenGradeIntroduce()
{
    m_header->sltOpenGradeIntroduce();
}
void VLivePanel::sltSetLabelLocation(const QString& location)
{
    m_header->sltSetLabelLocation(location);
}
void VLivePanel::sltRestoreTyrantData()
{
    m_header->sltRestoreTyrantData();
}
void VLivePanel::sltClearTyrantData(int flag)
{
    m_header->sltClearTyrantData(flag);
}
void VLivePanel::sltUseSummonCardHandle(const QString& userId)
{
    m_header->sltUseSummonCardHandle(userId);
}
void VLivePanel::sltGiftBroadCast(const SendGiftBroadCast& gift)
{
    m_header->sltGiftBroadCast(gift);
}
void VLivePanel::sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int index, int borLevel,
                                          const QString& groupName, bool isShow, const QString& broMedalIcon)
{
    m_header->sltSummonEnterRoomHandle(userId, userName, index, borLevel, groupName, isShow, broMedalIcon);
}
void VLivePanel::refreshFollowButton()
{
    m_header->refreshFollowButton();
}
void VLivePanel::clearRoomInfo()
{
    m_header->clearRoomInfo();
}
void VLivePanel::updateRoomTitle(const QString& unionId)
{
    m_header->updateRoomTitle(unionId);
}
void VLivePanel::initGuards()
{
    m_header->initGuards();
}
void VLivePanel::locateTopWidgets()
{
    m_header->locateTopWidgets();
}

void VLivePanel::requestUnionRoomBase(const QString& roomId, const QString& unionId)
{
    requestRoomBase(roomId, unionId);
}

void VLivePanel::announceTodayPop(const QString& figure)
{
    emit sigChangeTodayPop(figure);
}

void VLivePanel::setRepeatWinAllowed(bool allowed)
{
    m_pk->setRepeatWinAllowed(allowed);
}

void VLivePanel::reloadNobleBanners()
{
    loadLargeBanner();
    ui.widgetSmallBanner->updateBanners(2, false);
}
