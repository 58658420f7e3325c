/*
 * Reloads one configuration table when the push channel announces a new version of it. The slot
 * filters the broadcast, turns the table's name into its EDataTableType number, records the
 * version and looks the number up in a fixed list of rows. A row pairs the manager's loader with
 * its log texts and an optional follow-up step. The fetch comes first, then the loader reads the
 * file under res/dataTable, and the follow-up gets the loader's result. To support another table,
 * add a row here whose number equals its enum value.
 */
#include "VGroupNotify.h"

#include "EDataTable.h"
#include "VBannerMgr.h"
#include "VBubbleConfigMgr.h"
#include "VDataTableMgr.h"
#include "VFansConfigMgr.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "vFunStampMgr.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "vH5WebConfigMgr.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VMessageMgr.h"
#include "VNobilityListMgr.h"
#include "vNobleManager.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "VSystemConfigMgr.h"
#include "VUserStampMgr.h"
#include "VWsComm.h"

#include <QDebug>
#include <QMetaEnum>

#include <functional>

namespace {
// One row of the sync list. The number in type is compared with the EDataTableType value of the
// announced name, and load receives the file's relative path and returns whether loading worked.
// The two texts are string literals, so copying a row copies just their pointers and they stay
// valid.
struct SyncTable
{
    int type;
    std::function<bool(const QString&)> load;
    const char* success;
    const char* failure;
    std::function<void(bool loaded)> after; // runs with the loader's result
    bool debugLevel = false;
};

// Wraps a follow-up that makes sense only with fresh rows: for type 3 the noble images are
// downloaded after a load that returned true and skipped after false. The step is captured by
// value because the returned function outlives this call.
std::function<void(bool)> onSuccess(std::function<void()> fn)
{
    return [fn](bool loaded) {
        if (loaded)
            fn();
    };
}

// Wraps a follow-up that ignores the loader's result, so for type 18 the bubble images are loaded
// even when the table's load returned false.
std::function<void(bool)> always(std::function<void()> fn)
{
    return [fn](bool) { fn(); };
}

// Built on the first call and kept for the life of the program, so pointers into the list stay
// valid. Types 40 and 82 both load into the banner manager and differ in the flag passed to the
// loader, false for 40 and true for 82.
const QList<SyncTable>& syncTables()
{
    static const QList<SyncTable> tables {
        { 0,
          [](const QString& p) { return VPublicConfigMgr::getInstance()->loadListTable(p); },
          "公共配置表更新成功",
          "公共配置表更新失败",
          {} },
        { 1,
          [](const QString& p) { return VSystemConfigMgr::getInstance()->loadListTable(p); },
          "后台通用配置表更新成功",
          "后台通用配置表更新失败",
          {} },
        { 2,
          [](const QString& p) { return VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(p); },
          "贵族费用配置数据表更新成功",
          "贵族费用配置数据表更新失败",
          {} },
        { 3, [](const QString& p) { return VNobilityListMgr::getInstance()->loadNobleConfigInfoListTable(p); },
          "贵族配置数据表更新成功", "贵族配置数据表更新失败",
          onSuccess([] { vNobleManager::getInstance()->downloadNobleImages(); }) },
        { 5,
          [](const QString& p) { return VFansConfigMgr::getInstance()->loadListTable(p); },
          "守护团配置表更新成功",
          "守护团配置表更新失败",
          {} },
        { 6, [](const QString& p) { return VFlashConfigMgr::getInstance()->loadListTable(p); }, "FlashConfig表更新成功",
          "FlashConfig更新失败", onSuccess([] { VFlashConfigMgr::getInstance()->loadFlash(); }) },
        { 9,
          [](const QString& p) { return VUserStampMgr::getInstance()->loadUserStampTable(p); },
          "盖章数据表更新成功",
          "盖章数据表更新失败",
          {} },
        { 15,
          [](const QString& p) { return VQuickInputMessageMgr::getInstance()->loadListTable(p); },
          "快捷输入表更新成功",
          "快捷输入表更新失败",
          {} },
        { 18, [](const QString& p) { return VBubbleConfigMgr::getInstance()->loadListTable(p); },
          "气泡样式配置数据表更新成功", "气泡样式配置数据表更新失败",
          always([] { VBubbleConfigMgr::getInstance()->loadBubbleImages(); }) },
        { 19, [](const QString& p) { return vNoblePrivilegeMgr::getInstance()->loadListTable(p); },
          "贵族特权配置数据表更新成功", "贵族特权配置数据表更新失败", onSuccess([] {
              // Both image sets follow a successful load only, the normal one before the grey one.
              vNoblePrivilegeMgr::getInstance()->loadNobilityImages();
              vNoblePrivilegeMgr::getInstance()->loadGreyNobilityImages();
          }) },
        { 21,
          [](const QString& p) { return vH5WebConfigMgr::getInstance()->loadListTable(p); },
          "H5配置表更新成功",
          "H5配置表更新失败",
          {} },
        { 22,
          [](const QString& p) { return VMessageMgr::getInstance()->loadMessageListTable(p); },
          "Message数据表更新成功",
          "Message数据表更新失败",
          {} },
        { 24, [](const QString& p) { return VGiftListMgr::getInstance()->loadGiftListTable(p); }, "礼物数据表更新成功",
          "礼物数据表更新失败", always([] {
              // Runs after a failed load too, then working from whatever gift list the manager
              // holds.
              VGiftListMgr::getInstance()->loadGiftImages();
              VGiftListMgr::getInstance()->loadGiftAnimation();
          }) },
        { 25,
          [](const QString& p) { return VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(p); },
          "座驾数据表更新成功",
          "座驾数据表更新失败",
          {},
          true },
        { 27,
          [](const QString& p) { return VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(p); },
          "头像边框数据表更新成功",
          "头像边框数据表更新失败",
          {},
          true },
        { 34,
          [](const QString& p) { return VGiftLabelMgr::getInstance()->loadListTable(p); },
          "礼物标签表更新成功",
          "礼物标签表更新失败",
          {} },
        { 40, [](const QString& p) { return VBannerMgr::getInstance()->loadBannerListTable(p, false); },
          "Banner数据表更新成功", "Banner数据表更新失败",
          always([] { VBannerMgr::getInstance()->loadBannerImages(); }) },
        { 61,
          [](const QString& p) { return VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(p); },
          "财富等级数据表更新成功",
          "财富等级数据表更新失败",
          {} },
        { 71, [](const QString& p) { return VPCSkinMgr::getInstance()->loadListTable(p); }, "皮肤配置表更新成功",
          "皮肤配置表更新失败", always([] { VPCSkinMgr::getInstance()->loadPCSkinImages(); }) },
        { 81,
          [](const QString& p) { return vFunStampMgr::getInstance()->loadListTable(p); },
          "活动印章表更新成功",
          "活动印章表更新失败",
          {} },
        { 82, [](const QString& p) { return VBannerMgr::getInstance()->loadBannerListTable(p, true); },
          "Banner数据表更新成功", "Banner数据表更新失败",
          always([] { VBannerMgr::getInstance()->loadBannerImages(); }) },
    };
    return tables;
}

// Linear search by number; null means the type has no reload step here, as with 4, which has no
// row.
const SyncTable* syncTable(int type)
{
    for (const SyncTable& table : syncTables()) {
        if (table.type == type)
            return &table;
    }
    return nullptr;
}

// Runs once the fetch has succeeded: loads the file, logs the outcome, then hands the result to
// the follow-up.
void loadSyncedTable(const SyncTable& table, const QString& path, const QString& fileName)
{
    const bool loaded = table.load(path);
    const QString text = QString::fromUtf8(loaded ? table.success : table.failure);
    if (table.debugLevel)
        qDebug() << text << fileName;
    else
        qInfo() << text << fileName;
    // Rows written with {} hold an empty function, and calling one would throw
    // std::bad_function_call, hence the test.
    if (table.after)
        table.after(loaded);
}
} // namespace

VGroupNotify* VGroupNotify::getInstance()
{
    return VInstanceOwner::instance<VGroupNotify>();
}

void VGroupNotify::start()
{
    // UniqueConnection can recognise a repeat because the slot is a member function; it would not
    // work with a lambda.
    connect(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast, this, &VGroupNotify::sltUpdateTable,
            Qt::UniqueConnection);
}

void VGroupNotify::sltUpdateTable(int key, VProtoMsgPtr message)
{
    // Key 0 is dropped before the comparison below, since toInt() gives 0 for a value that is no
    // number and a broadcast with key 0 would then match.
    if (key == 0 || !message)
        return;
    if (key != VProtoKeyMgr::getInstance()->value(QStringLiteral("CommonResult.SyncDataBroadcast")).toInt())
        return;
    QString name;
    int version = 0;
    message->getString(QStringLiteral("name"), name, QString());
    message->getInt32(QStringLiteral("version"), version, 0);
    qInfo() << "系统通知更新" << name << version;

    bool known = false;
    // The broadcast carries the enumerator's name, not its number. The flag decides whether it was
    // found, because 0 is itself a valid type (the first row).
    const int type = QMetaEnum::fromType<EDataTable::EDataTableType>().keyToValue(name.toLatin1().constData(), &known);
    if (!known || name.isEmpty())
        return;
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    // Recorded before the row lookup, so a known type without a row still gets its version stored
    // although nothing is fetched for it.
    tables->setTableVersion(type, version);
    const SyncTable* table = syncTable(type);
    if (!table)
        return;
    const QString fileName = tables->getTableFileName(type);
    const QString path = QStringLiteral("res/dataTable/") + fileName;
    // The row is copied so that the callback owns all it needs when the fetch ends, after this
    // slot has returned.
    const SyncTable entry = *table;
    // Loading is chained behind the fetch so that the loader reads the file after the update; a
    // failed fetch ends in the empty handler, with no load, follow-up or log line.
    tables->updateDataTable(type).then([entry, path, fileName] { loadSyncedTable(entry, path, fileName); }).fail([] {});
}
