#include "vBannerResuilt.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "promiseErrorMessage.h"
#include "RedEnvelopeRainDataModel.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"

#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const char kAwardPictureFolder[] = "rn/images/qzt/activity/miaomiaowu/award/";

} // namespace

vBannerResuilt::vBannerResuilt(QWidget* parent)
    : vActivityResultList(parent, "vBannerResuilt", QSize(331, 424))
{
    m_userIcon = activityFormLabel(
        m_main, "label_pic", QRect(83, 4, 49, 49),
        QStringLiteral("border-radius: 24px; border-image: url(:/Activity/Activity/annual_logo.png);"));
    QLabel* background
        = activityFormLabel(m_main, "label_2", QRect(0, 0, 331, 424),
                            QStringLiteral("border-image: url(:/Activity/Activity/banner_resu_bg.png);"));
    m_close->setGeometry(302, 5, 25, 25);
    m_close->setStyleSheet(
        QStringLiteral("border-image: url(:/Activity/Activity/banner_ic_gb.png); background: transparent;"));
    QLabel* frame = activityFormLabel(m_main, "label_big", QRect(128, 60, 77, 67),
                                      QStringLiteral("border-image: url(:/Activity/Activity/banner_kuang.png);"));
    buildResultText(QRect(38, 126, 257, 21),
                    QStringLiteral("font-size: 14px; font-family: \"微软雅黑\"; color: #0D104E;"));
    m_labelText->setText(QStringLiteral("恭喜下列用户获得{xxxxx}"));
    buildPages(QRect(51, 157, 231, 221), QString(),
               QStringLiteral("color: #230D4E; border: 2px solid #000895; background: #CEF0FF;"));
    m_pages->setStyleSheet(QStringLiteral("border-radius: 12px;"));
    m_pages->widget(0)->setStyleSheet(
        QStringLiteral("#listView{border-radius: 12px; border: 2px solid #000895; background: #CEF0FF;}"));
    QLabel* bottom = activityFormLabel(m_main, "label_bom_text", QRect(53, 390, 227, 12),
                                       QStringLiteral("color: rgba(133, 168, 255, 0.8); font-size: 11px;"));
    bottom->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(144, 72, 46, 46);
    // Bottom to top: the user icon, the background, then the rest.
    for (QWidget* layer :
         { static_cast<QWidget*>(m_userIcon), static_cast<QWidget*>(background), static_cast<QWidget*>(m_close),
           static_cast<QWidget*>(frame), static_cast<QWidget*>(m_labelText), static_cast<QWidget*>(m_pages),
           static_cast<QWidget*>(bottom), static_cast<QWidget*>(m_label) })
        layer->raise();
    connect(m_close, &QPushButton::clicked, this, &vBannerResuilt::sltButtonClose);
}

vBannerResuilt::~vBannerResuilt() = default;

void vBannerResuilt::requestResult(const QString& targetId, const QString& activityId)
{
    ActivityCmd_getActivityAwardResultInfo(targetId, activityId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  showAwardReply(reply);
              })
        .fail(this,
              [](const KxPromiseError& error) { emit vSignalsMgr::getInstance()->sigLiveToast(error.message()); });
}

void vBannerResuilt::showAwardReply(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(1);
    if (ranking)
        ranking->clear();
    const VProtoBufMessage& msg = *reply.pbMsg;
    AwardResultInfo result;
    result.userId = msg.stringValue(QStringLiteral("userId"));
    result.awardImage = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QLatin1String(kAwardPictureFolder) + msg.stringValue(QStringLiteral("awardImage"));
    result.awardDesc = msg.stringValue(QStringLiteral("awardDesc"));
    result.userIcon = msg.stringValue(QStringLiteral("userIcon"));
    for (const VProtoMsgPtr& member : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList")))
        appendRankRow(ranking, member->stringValue(QStringLiteral("memberId")),
                      member->stringValue(QStringLiteral("memberName")),
                      member->stringValue(QStringLiteral("memberIcon")));
    showResult(result);
}

void vBannerResuilt::showResult(const AwardResultInfo& result)
{
    m_award = result;
    m_timedForm = false;
    m_delegate.useFirstModel();
    bindList(VLiveSession::room().redEnvelopeRainModel(1), &m_delegate);
    fill(result);
    startCloseTimer();
}

void vBannerResuilt::fill(const AwardResultInfo& result)
{
    const int fill = ++m_fill;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // A picture of an earlier show does not replace the current one.
    images->requestTempImage(result.awardImage).then(this, [this, fill](const QString& path) {
        if (fill != m_fill)
            return;
        m_label->setScaledContents(true);
        m_label->setPixmap(QPixmap(path));
    });
    m_labelText->setText(QStringLiteral("恭喜下列用户获得%1").arg(result.awardDesc));
    images->requestTempImage(serverPictureUrl("ImageResServer", result.userIcon))
        .then(this, [this, fill](const QString& path) {
            if (fill == m_fill)
                showUserIcon(path);
        });
    move(486, 293);
    show();
    raise();
}

void vBannerResuilt::showUserIcon(const QString& path)
{
    if (kxUtility::checkImageSize(path, QSize(256, 256), true).isNull())
        return;
    m_userIcon->setPixmap(kxUtility::generatePixmap(QPixmap(path), QSize(49, 49), 24));
}

void vBannerResuilt::sltButtonClicked()
{
}

void vBannerResuilt::sltButtonClose()
{
    closeResult();
}
