// The prank menu of the live manager and the ranking of a red-envelope rain.
#include "VLiveMgr.h"

#include "E_LoadImageType.h"
#include "NewPrankInfo.h"
#include "RedEnvelopeRainData.h"
#include "RedEnvelopeRainDataModel.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vNewPrankModel.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

NewPrankInfo prankOf(const VProtoBufMessage& entry)
{
    NewPrankInfo info;
    entry.getString(QStringLiteral("id"), &info.id);
    if (entry.hasField(QStringLiteral("prankContent")))
        info.prankContent = livePercentDecoded(entry.stringValue(QStringLiteral("prankContent")));
    entry.getString(QStringLiteral("giftId"), &info.giftId);
    entry.getInt32(QStringLiteral("giftNum"), &info.giftNum);
    return info;
}

RedEnvelopeRainData rainRankOf(const VProtoBufMessage& entry)
{
    RedEnvelopeRainData row;
    entry.getString(QStringLiteral("userId"), &row.userId);
    entry.getString(QStringLiteral("nickName"), &row.nickName);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (entry.hasField(QStringLiteral("headUrl"))) {
        QString url = entry.stringValue(QStringLiteral("headUrl"));
        if (!url.startsWith(QLatin1String("http")))
            url.prepend(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")));
        images->setImageUrl(row.userId, url, E_LoadImage_Avatar);
    }
    entry.getInt32(QStringLiteral("gotNum"), &row.gotNum);
    row.headPath = images->getImagePath(row.userId, E_LoadImage_Avatar);
    images->requestLoadImage(row.userId, E_LoadImage_Avatar, true).fail([]() {});
    return row;
}
} // namespace

QPromise<void> VLiveMgr::getPrankList(const QString& userId, int prankListType)
{
    auto request = liveSend(QStringLiteral("PrankCmd.getPrankList"), [userId, prankListType](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        if (prankListType != 0)
            msg.setInt32(QStringLiteral("prankListType"), prankListType);
    });
    return request
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  prankModel->clear();
                  if (reply.pbMsg) {
                      VProtoBufMessage& body = *reply.pbMsg;
                      for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("list")))
                          prankModel->insertPrank(prankOf(*entry), QString());
                      for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("popularList")))
                          prankModel->appendPopular(prankOf(*entry));
                      for (const VProtoMsgPtr& entry : body.getMutableRepeatedPtrField(QStringLiteral("recommendList")))
                          prankModel->appendRecommend(prankOf(*entry));
                      qInfo() << "新整蛊列表更新" << prankModel->rowCount();
                  }
              })
        .fail([](const KxPromiseError& e) {
            qInfo().noquote() << QStringLiteral("请求新整蛊列表失败===>%1 %2").arg(e.code()).arg(e.message());
            throw e;
        });
}

QPromise<void> VLiveMgr::getHongBaoRainRank(const QString& hongbaoId)
{
    auto request = liveSend(QStringLiteral("HongBaoRainCmd.getHongBaoRainRank"), [hongbaoId](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("hongbaoId"), hongbaoId);
    });
    return liveSettleByKind<void>(
        request, this,
        [this](const KxServerResponse& reply) {
            const auto list = liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("rankList"));
            for (const VProtoMsgPtr& entry : list)
                redEnvelopeRainModels[0]->appendData(rainRankOf(*entry));
            emit vSignalsMgr::getInstance()->sigRequestHongBaoRainResultRankFinsh(list.size());
        },
        { QStringLiteral("HongBaoRainResultRank fail"), QStringLiteral("获取红包雨开奖结果排行榜详情失败: ") });
}
