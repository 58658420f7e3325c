#include "VDataTableLoader.h"

#include "EDataTable.h"
#include "VBannerMgr.h"
#include "VBubbleConfigMgr.h"
#include "VCfgPaths.h"
#include "VDataTableMgr.h"
#include "VDoutuMgr.h"
#include "VFansConfigMgr.h"
#include "vFirstRechargeBox.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "vFunStampMgr.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VGroupWelcomelMgr.h"
#include "vH5WebConfigMgr.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VMedalMgr.h"
#include "VMessageMgr.h"
#include "VNobilityListMgr.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "VRecreationMgr.h"
#include "VSystemConfigMgr.h"
#include "VUserStampMgr.h"

#include <QDebug>

#include <functional>

namespace {
using namespace EDataTable;

struct Entry
{
    int type;
    const char* success;
    const char* failure;
    bool debugLevel;
    std::function<bool(const QString&)> load;
    // Runs after the load with its outcome.
    std::function<void(bool)> after;
};

const QList<Entry>& entries()
{
    static const QList<Entry> table = {
        { PublicConfig, "公共配置表更新成功", "公共配置表更新失败", false,
          [](const QString& p) { return VPublicConfigMgr::getInstance()->loadListTable(p); }, nullptr },
        { SystemConfig, "后台通用配置表更新成功", "后台通用配置表更新失败", false,
          [](const QString& p) { return VSystemConfigMgr::getInstance()->loadListTable(p); }, nullptr },
        { NobleConsume, "贵族费用配置数据表更新成功", "贵族费用配置数据表更新失败", false,
          [](const QString& p) { return VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(p); }, nullptr },
        // On success the manager emits sigNobleConfigLoaded (noble pictures, client side).
        { NobleConfig, "贵族配置数据表更新成功", "贵族配置数据表更新失败", false,
          [](const QString& p) { return VNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(p); }, nullptr },
        { FansConfig, "守护团配置表更新成功", "守护团配置表更新失败", false,
          [](const QString& p) { return VFansConfigMgr::getInstance()->loadListTable(p); }, nullptr },
        { FlashConfig, "FlashConfig表更新成功", "FlashConfig更新失败", false,
          [](const QString& p) { return VFlashConfigMgr::getInstance()->loadListTable(p); },
          [](bool ok) {
              if (ok)
                  VFlashConfigMgr::getInstance()->loadFlash();
          } },
        { UserStamp, "盖章数据表更新成功", "盖章数据表更新失败", false,
          [](const QString& p) { return VUserStampMgr::getInstance()->loadUserStampTable(p); }, nullptr },
        { QuickInput, "快捷输入表更新成功", "快捷输入表更新失败", false,
          [](const QString& p) { return VQuickInputMessageMgr::getInstance()->loadListTable(p); }, nullptr },
        { BubbleConfig, "气泡样式配置数据表更新成功", "气泡样式配置数据表更新失败", false,
          [](const QString& p) { return VBubbleConfigMgr::getInstance().loadListTable(p); },
          [](bool) { VBubbleConfigMgr::getInstance().loadBubbleImages(); } },
        { NoblePrivilege, "贵族特权配置数据表更新成功", "贵族特权配置数据表更新失败", false,
          [](const QString& p) { return vNoblePrivilegeMgr::getInstance()->loadListTable(p); },
          [](bool ok) {
              if (!ok)
                  return;
              vNoblePrivilegeMgr::getInstance()->loadNobilityImages();
              vNoblePrivilegeMgr::getInstance()->loadGreyNobilityImages();
          } },
        { H5WebConfig, "H5配置表更新成功", "H5配置表更新失败", false,
          [](const QString& p) { return vH5WebConfigMgr::getInstance()->loadListTable(p); }, nullptr },
        { Message, "Message数据表更新成功", "Message数据表更新失败", false,
          [](const QString& p) { return VMessageMgr::getInstance()->loadMessageListTable(p); }, nullptr },
        { GiftList, "礼物数据表更新成功", "礼物数据表更新失败", false,
          [](const QString& p) { return VGiftListMgr::getInstance()->loadGiftListTable(p); },
          [](bool) {
              VGiftListMgr::getInstance()->loadGiftImages();
              VGiftListMgr::getInstance()->loadGiftAnimation();
          } },
        { ImageCarInfo, "座驾数据表更新成功", "座驾数据表更新失败", true,
          [](const QString& p) { return VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(p); }, nullptr },
        { Medal, "勋章数据表更新成功", "勋章数据表更新失败", false,
          [](const QString& p) { return VMedalMgr::getInstance()->loadMedalTable(p); },
          [](bool ok) {
              if (ok)
                  VMedalMgr::getInstance()->loadMedalImages();
          } },
        { ImageFrameInfo, "头像边框数据表更新成功", "头像边框数据表更新失败", true,
          [](const QString& p) { return VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(p); },
          nullptr },
        { GiftLabel, "礼物标签表更新成功", "礼物标签表更新失败", false,
          [](const QString& p) { return VGiftLabelMgr::getInstance()->loadListTable(p); }, nullptr },
        { Banner, "Banner数据表更新成功", "Banner数据表更新失败", false,
          [](const QString& p) { return VBannerMgr::getInstance()->loadBannerListTable(p, false); },
          [](bool) { VBannerMgr::getInstance()->loadBannerImages(); } },
        { FunLevel, "财富等级数据表更新成功", "财富等级数据表更新失败", false,
          [](const QString& p) { return VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(p); },
          [](bool ok) {
              if (ok)
                  VFunLevelMgr::getInstance()->loadFunLevelImages();
          } },
        { PCSkin, "皮肤配置表更新成功", "皮肤配置表更新失败", false,
          [](const QString& p) { return VPCSkinMgr::getInstance()->loadListTable(p); },
          [](bool) { VPCSkinMgr::getInstance()->loadPCSkinImages(); } },
        { FunStamp, "活动印章表更新成功", "活动印章表更新失败", false,
          [](const QString& p) { return vFunStampMgr::getInstance()->loadListTable(p); },
          [](bool ok) {
              if (ok)
                  vFunStampMgr::getInstance()->loadFunStampImages();
          } },
        { VoiceBanner, "Banner数据表更新成功", "Banner数据表更新失败", false,
          [](const QString& p) { return VBannerMgr::getInstance()->loadBannerListTable(p, true); },
          [](bool) { VBannerMgr::getInstance()->loadBannerImages(); } },
        { Doutu, "斗图表更新成功", "斗图表更新失败", false,
          [](const QString& p) { return VDoutuMgr::getInstance()->loadListTable(p); },
          [](bool ok) {
              if (ok)
                  VDoutuMgr::getInstance()->loadDoutuImages();
          } },
        { Recreation, "娱乐动画表更新成功", "娱乐动画表更新失败", false,
          [](const QString& p) { return VRecreationMgr::getInstance()->loadListTable(p); }, nullptr },
        { FirstRechargeBox, "首充任务表更新成功", "首充任务表更新失败", false,
          [](const QString& p) { return vFirstRechargeBox::getInstance()->loadListTable(p); }, nullptr },
        { GroupWelcome, "群欢迎语表更新成功", "群欢迎语表更新失败", false,
          [](const QString& p) { return VGroupWelcomelMgr::getInstance()->loadListTable(p); }, nullptr },
    };
    return table;
}

const Entry* findEntry(int type)
{
    for (const Entry& entry : entries()) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}
} // namespace

QList<int> VDataTableLoader::loadOrder()
{
    QList<int> order;
    for (const Entry& entry : entries())
        order.append(entry.type);
    return order;
}

bool VDataTableLoader::hasLoader(int type)
{
    return findEntry(type) != nullptr;
}

bool VDataTableLoader::isRequired(int type)
{
    return type == PublicConfig || type == SystemConfig || type == H5WebConfig || type == GiftList;
}

bool VDataTableLoader::load(int type)
{
    const Entry* entry = findEntry(type);
    if (!entry)
        return true;
    const QString fileName = VDataTableMgr::getInstance()->getTableFileName(type);
    const bool ok = entry->load(VCfgPaths::tableDir() + fileName);
    const QString line = QString::fromUtf8(ok ? entry->success : entry->failure);
    if (entry->debugLevel)
        qDebug().noquote() << line << fileName;
    else
        qInfo().noquote() << line << fileName;
    if (entry->after)
        entry->after(ok);
    return ok;
}
