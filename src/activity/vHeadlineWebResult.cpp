#include "vHeadlineWebResult.h"

#include "HeadLineCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "RedEnvelopeRainDataModel.h"
#include "vActivityFormLabel.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"

#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace {

const char kHeadlineGradient[] = "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #636DE4, stop:1 #6595FF)";

// Where the skin of a winner (awarded) and of the chat's line place the children.
struct HeadlineSkin
{
    const char* style;
    QPoint label;
    QPoint big;
    QPoint text;
    QPoint close;
    QPoint pages;
};

const HeadlineSkin kHeadlineSkins[2] = {
    { "#widget_main{border-image: url(:/Activity/Activity/headlineResultWeb2.png);}",
      { 139, 88 },
      { 126, 74 },
      { 28, 146 },
      { 288, 7 },
      { 46, 188 } },
    { "#widget_main{border-image: url(:/Activity/Activity/headlineResultWeb.png);}",
      { 135, 112 },
      { 122, 98 },
      { 23, 170 },
      { 292, 31 },
      { 43, 212 } },
};

} // namespace

vHeadlineWebResult::vHeadlineWebResult(QWidget* parent)
    : vActivityResultList(parent, "vHeadlineWebResult", QSize(320, 453))
{
    const QString gradient = QLatin1String(kHeadlineGradient);
    setMainStyle(QStringLiteral("#widget_main{border-image: url(:/Activity/Activity/headlineResultWeb.png);}"));
    m_labelBig2
        = activityFormLabel(m_main, "label_big_2", QRect(122, 98, 66, 66),
                            QStringLiteral("border-radius: 16px; background: qlineargradient(x1:0, y1:0, x2:0, "
                                           "y2:1, stop:0 rgba(255, 255, 255, 1), stop:1 rgba(255, 255, 255, 0));"));
    buildResultText(QRect(23, 170, 264, 21),
                    QStringLiteral("font-size: 14px; font-family: \"微软雅黑\"; color: #0E00FF;"));
    buildPages(QRect(43, 212, 225, 212),
               QStringLiteral("border-radius: 16px; background: %1; border: 2px solid white;").arg(gradient),
               QStringLiteral("font-size: 11px; font-family: \"微软雅黑\"; background: %1; border-radius: 16px; "
                              "border: 2px solid white; color: white;")
                   .arg(gradient));
    m_labelBig = activityFormLabel(
        m_main, "label_big", QRect(122, 98, 66, 66),
        QStringLiteral("background: %1; border-radius: 16px; border: 2px solid transparent;").arg(gradient));
    m_label->setGeometry(135, 112, 40, 40);
    m_label->setFixedSize(40, 40);
    m_close->setGeometry(292, 31, 25, 25);
    m_close->setStyleSheet(
        QStringLiteral("border-image: url(:/Activity/newPrankMenu/ic_zggb1.png); background: transparent;"));
    for (QWidget* layer :
         { static_cast<QWidget*>(m_labelBig2), static_cast<QWidget*>(m_labelText), static_cast<QWidget*>(m_pages),
           static_cast<QWidget*>(m_labelBig), static_cast<QWidget*>(m_label), static_cast<QWidget*>(m_close) })
        layer->raise();
    connect(m_close, &QPushButton::clicked, this, &vHeadlineWebResult::sltButtonClose);
    move(492, 250);
}

vHeadlineWebResult::~vHeadlineWebResult() = default;

void vHeadlineWebResult::applySkin(bool awarded)
{
    const HeadlineSkin& skin = kHeadlineSkins[awarded ? 1 : 0];
    setMainStyle(QLatin1String(skin.style));
    m_label->move(skin.label);
    m_labelBig->move(skin.big);
    m_labelBig2->move(skin.big);
    m_labelText->move(skin.text);
    m_close->move(skin.close);
    m_pages->move(skin.pages);
}

void vHeadlineWebResult::requestResult(const QString& targetId, bool awarded)
{
    if (RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(2))
        ranking->clear();
    applySkin(awarded);
    HeadLineCmd_getParticipateResultInfo(targetId, awarded)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  showResultReply(reply);
              })
        .fail(this,
              [](const KxPromiseError& error) { emit vSignalsMgr::getInstance()->sigLiveToast(error.message()); });
}

void vHeadlineWebResult::showResultReply(const KxServerResponse& reply)
{
    if (!reply.pbMsg)
        return;
    const VProtoBufMessage& msg = *reply.pbMsg;
    HeadlineResultInfo result;
    result.image = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"))
        + QStringLiteral("rn/images/pkv/activity/award/") + msg.stringValue(QStringLiteral("image"));
    result.text = msg.stringValue(QStringLiteral("text"));
    RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(2);
    for (const VProtoMsgPtr& user : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList")))
        appendRankRow(ranking, user->stringValue(QStringLiteral("userId")),
                      user->stringValue(QStringLiteral("nickName")), user->stringValue(QStringLiteral("headUrl")));
    showAwardResult(result);
}

void vHeadlineWebResult::showAwardResult(const HeadlineResultInfo& result)
{
    m_timedForm = true;
    m_close->setVisible(true);
    startCloseTimer();
    m_delegate.useSecondModel();
    bindList(VLiveSession::room().redEnvelopeRainModel(2), &m_delegate);
    fill(result);
}

void vHeadlineWebResult::showRankResult(const HeadlineResultInfo& result)
{
    m_timedForm = false;
    m_close->setVisible(true);
    fill(result);
}

void vHeadlineWebResult::fill(const HeadlineResultInfo& result)
{
    m_result = result;
    const int fill = ++m_fill;
    const QPointer<vHeadlineWebResult> self(this);
    vUserImageInfoManager::getInstance()
        ->requestTempImage(result.image)
        .then([self, fill](const QString& path) {
            if (!self || fill != self->m_fill)
                return;
            self->m_label->setScaledContents(true);
            self->m_label->setPixmap(QPixmap(path));
        })
        .fail([] {});
    m_labelText->setText(result.text);
    show();
    raise();
}

void vHeadlineWebResult::sltButtonClose()
{
    if (m_timedForm)
        m_closeTimer.stop();
    close();
}
