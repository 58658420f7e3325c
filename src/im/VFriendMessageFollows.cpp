// The follows page of the friends and messages panel: the live and not-live
// lists, their paging, the reload and its 180-second period.
#include "VFriendMessageWidget.h"

#include "concernWidget.h"
#include "VFollowAnchorInfoModel.h"
#include "VGlobalConfig.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

namespace {
const int kFollowPageSize = 10;
const int kReloadTicks = 180;

VFollowAnchorInfoModel* followModelOf(int listType)
{
    return VLiveSession::im().followModel(listType);
}

QtPromise::QPromise<void> requestFollows(const QString& lastId, int listType)
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    return VLiveSession::im().getMyFollowListInfo(userId, lastId, listType, kFollowPageSize);
}
} // namespace

void VFriendMessageWidget::sltToggleLive(bool checked)
{
    if (!checked)
        return;
    ui.stackedWidget_concern->setCurrentWidget(ui.page_live);
    ui.scrollArea_liveconcern->verticalScrollBar()->setValue(0);
    ui.radioButton_live->setStyleSheet(QStringLiteral("#radioButton_live:hover {color:rgba(46,53,67,1);}"));
    ui.radioButton_unlive->setStyleSheet(QStringLiteral("#radioButton_unlive:hover{color:#0EF2D1}"));
}

void VFriendMessageWidget::sltToggleUnlive(bool checked)
{
    if (!checked)
        return;
    ui.stackedWidget_concern->setCurrentWidget(ui.page_unlive);
    ui.scrollArea_unliveconcern->verticalScrollBar()->setValue(0);
    ui.radioButton_unlive->setStyleSheet(QStringLiteral("#radioButton_unlive:hover {color:rgba(46,53,67,1);}"));
    ui.radioButton_live->setStyleSheet(QStringLiteral("#radioButton_live:hover{color:#0EF2D1}"));
}

void VFriendMessageWidget::sltGetLiveFollowAnchorInfo(int value)
{
    if (value == ui.scrollArea_liveconcern->verticalScrollBar()->maximum())
        requestNextFollowPage(1);
}

void VFriendMessageWidget::sltGetUnLiveFollowAnchorInfo(int value)
{
    if (value == ui.scrollArea_unliveconcern->verticalScrollBar()->maximum())
        requestNextFollowPage(2);
}

void VFriendMessageWidget::requestNextFollowPage(int listType)
{
    if (m_followLoading)
        return;
    VFollowAnchorInfoModel* model = followModelOf(listType);
    const int count = model ? model->rowCount() : 0;
    if (count == 0)
        return;
    m_followLoading = true;
    const QString cursor = model->getList().at(count - 1).id;
    QPointer<VFriendMessageWidget> self(this);
    requestFollows(cursor, listType)
        .then([listType, count] {
            vSignalsMgr* hub = vSignalsMgr::getInstance();
            if (listType == 1) {
                qInfo() << "正在拉取关注已开播主播列表..." << count;
                emit hub->sigRequestLiveFollowAnchorInfoFinsh(count);
            } else {
                qInfo() << "正在拉取关注未开播主播列表..." << count;
                emit hub->sigRequestUnLiveFollowAnchorInfoFinsh(count);
            }
        })
        .finally([self] {
            if (self)
                self->m_followLoading = false;
        });
}

void VFriendMessageWidget::sltUpdateFollowAnchorList()
{
    ui.scrollArea_liveconcern->verticalScrollBar()->setValue(0);
    ui.scrollArea_unliveconcern->verticalScrollBar()->setValue(0);
    ui.radioButton_refresh->setEnabled(false);
    m_followLoading = true;
    QPointer<VFriendMessageWidget> self(this);
    auto settle = [self] {
        if (!self)
            return;
        self->ui.radioButton_refresh->setEnabled(true);
        self->m_followLoading = false;
    };
    if (VFollowAnchorInfoModel* live = followModelOf(1))
        live->clear();
    requestFollows(QString(), 1)
        .then([settle] {
            emit vSignalsMgr::getInstance()->sigRequestLiveFollowAnchorInfoFinsh(0);
            if (VFollowAnchorInfoModel* unlive = followModelOf(2))
                unlive->clear();
            requestFollows(QString(), 2)
                .then([] { emit vSignalsMgr::getInstance()->sigRequestUnLiveFollowAnchorInfoFinsh(0); })
                .finally(settle);
        })
        .fail([settle] { settle(); });
}

void VFriendMessageWidget::sltUpdateFollowAnchorListData()
{
    if (++m_refreshTicks < kReloadTicks)
        return;
    m_refreshTicks = 0;
    sltUpdateFollowAnchorList();
}

void VFriendMessageWidget::livePageFinished(int index)
{
    ui.scrollAreaWidget_liveconcern->sltRequestLiveFollowAnchorInfoFinsh(index);
    VFollowAnchorInfoModel* live = followModelOf(1);
    if (live && live->rowCount() > 0 && !m_followsShown) {
        m_followsShown = true;
        ui.radioButton_concern->setChecked(true);
    }
}
