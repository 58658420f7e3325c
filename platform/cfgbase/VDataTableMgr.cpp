#include "VDataTableMgr.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "VBannerMgr.h"
#include "VBubbleConfigMgr.h"
#include "VCfgPaths.h"
#include "VDataTableLoader.h"
#include "VDoutuMgr.h"
#include "VFansConfigMgr.h"
#include "vFirstRechargeBox.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "vFunStampMgr.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VGroupWelcomelMgr.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VMedalMgr.h"
#include "VMessageMgr.h"
#include "VNobilityListMgr.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "VRecreationMgr.h"
#include "VSystemConfigMgr.h"
#include "VTableFile.h"
#include "VUserStampMgr.h"

#include <QDebug>
#include <QDir>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSaveFile>
#include <QUrl>
#include <QUrlQuery>
#include <QVector>

namespace {
const char* const kDataTableMgrTag = "VDataTableMgr:";

QMetaEnum tableEnum()
{
    return QMetaEnum::fromType<EDataTable::EDataTableType>();
}
} // namespace

VDataTableMgr* VDataTableMgr::getInstance()
{
    return VInstanceOwner::instance<VDataTableMgr>();
}

VDataTableMgr::VDataTableMgr(QObject* parent)
    : QObject(parent)
{
}

QList<int> VDataTableMgr::knownTables()
{
    QList<int> types;
    const QMetaEnum meta = tableEnum();
    for (int i = 0; i < meta.keyCount(); ++i)
        types.append(meta.value(i));
    return types;
}

bool VDataTableMgr::isKnownTable(int type)
{
    return tableEnum().valueToKey(type) != nullptr;
}

bool VDataTableMgr::setTableVersion(EDataTable::EDataTableType type, int version)
{
    return setTableVersion(static_cast<int>(type), version);
}

bool VDataTableMgr::setTableVersion(int type, int version)
{
    if (!isKnownTable(type) || version < 0)
        return false;
    m_serverVersions.insert(type, version);
    return true;
}

int VDataTableMgr::setTableVersions(const QJsonObject& versions)
{
    int stored = 0;
    const QMetaEnum meta = tableEnum();
    for (int i = 0; i < meta.keyCount(); ++i) {
        const QJsonValue value = versions.value(QLatin1String(meta.key(i)));
        if (value.isDouble() && setTableVersion(meta.value(i), value.toInt()))
            ++stored;
    }
    return stored;
}

int VDataTableMgr::getTableVersion(EDataTable::EDataTableType type) const
{
    return getTableVersion(static_cast<int>(type));
}

int VDataTableMgr::getTableVersion(int type) const
{
    const auto it = m_serverVersions.constFind(type);
    if (it != m_serverVersions.constEnd())
        return *it;
    return qMax(0, getFileVersion(type));
}

QString VDataTableMgr::getTableFileName(EDataTable::EDataTableType type) const
{
    return getTableFileName(static_cast<int>(type));
}

QString VDataTableMgr::getTableFileName(int type) const
{
    const QString key = VTableFile::keyOf(type);
    return key.isEmpty() ? QString() : key + QStringLiteral(".json");
}

int VDataTableMgr::getFileVersion(int type) const
{
    const auto cached = m_fileVersions.constFind(type);
    if (cached != m_fileVersions.constEnd())
        return *cached;
    const QString fileName = getTableFileName(type);
    if (fileName.isEmpty())
        return -1;
    VTableFile file;
    const bool valid = file.load(VCfgPaths::tableDir() + fileName) && file.type() == type;
    const int version = valid ? file.version() : -1;
    m_fileVersions.insert(type, version);
    return version;
}

bool VDataTableMgr::needsFetch(int type) const
{
    const int fileVersion = getFileVersion(type);
    if (fileVersion < 0)
        return true;
    return m_serverVersions.value(type, -1) > fileVersion;
}

QtPromise::QPromise<void> VDataTableMgr::updateDataTable()
{
    QVector<QtPromise::QPromise<void>> fetches;
    for (int type : knownTables()) {
        if (needsFetch(type))
            fetches.append(updateDataTable(type));
    }
    qInfo().noquote() << kDataTableMgrTag << "tables to fetch:" << fetches.size();
    return QtPromise::all(fetches);
}

QtPromise::QPromise<void> VDataTableMgr::updateDataTable(EDataTable::EDataTableType type)
{
    return updateDataTable(static_cast<int>(type));
}

QtPromise::QPromise<void> VDataTableMgr::updateDataTable(int type)
{
    if (!isKnownTable(type))
        return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("未知的静态表"), kErrorUnknownTable));
    const auto running = m_running.constFind(type);
    if (running != m_running.constEnd()) {
        // After the fetch in flight, check again, also when it failed: the
        // version may have moved on, or the server may answer now.
        const auto again = [this, type] { return updateDataTable(type); };
        return running->then(this, again, again);
    }
    if (!needsFetch(type))
        return QtPromise::QPromise<void>::resolve();
    const QtPromise::QPromise<void> fetch = fetchTable(type);
    m_running.insert(type, fetch);
    const auto forget = [this, type] { m_running.remove(type); };
    fetch.then(this, forget, forget);
    return fetch;
}

QtPromise::QPromise<void> VDataTableMgr::fetchTable(int type)
{
    const QString fileName = getTableFileName(type);
    const QString base = VGlobalConfig::getInstance()->getConfig(QStringLiteral("DataTableServer"));
    if (base.isEmpty()) {
        qWarning().noquote() << kDataTableMgrTag << "\"DataTableServer\" is not configured";
        return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("静态表服务器未配置"), kErrorNoServer));
    }
    QUrl url(VCfgPaths::joinUrl(base, fileName));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), QString::number(qMax(0, m_serverVersions.value(type, 0))));
    url.setQuery(query);

    return VHttpComm::getInstance()->get(url).then(
        this, [this, type](const QByteArray& body) { installTable(type, body); },
        [fileName](const KxPromiseError& error) {
            qWarning().noquote() << kDataTableMgrTag << "download of" << fileName << "failed:" << error.message();
            // A reply cut short fails with its 2xx status: report a network failure.
            const bool cutShort = error.code() >= 200 && error.code() <= 299;
            throw KxPromiseError(QStringLiteral("静态表下载失败: %1 (%2)").arg(fileName, error.message()),
                                 cutShort ? KxResultCode::NetworkError : error.code());
        });
}

void VDataTableMgr::installTable(int type, const QByteArray& body)
{
    const QString fileName = getTableFileName(type);
    VTableFile file;
    QString error;
    if (!file.parse(body, &error) || file.type() != type || file.name() != VTableFile::keyOf(type)) {
        if (error.isEmpty())
            error = QStringLiteral("holds table %1 (%2)").arg(file.type()).arg(file.name());
        qWarning().noquote() << kDataTableMgrTag << "refused" << fileName << "-" << error;
        throw KxPromiseError(QStringLiteral("静态表格式错误: %1").arg(fileName), kErrorMalformed);
    }
    QDir().mkpath(VCfgPaths::tableDir());
    QSaveFile out(VCfgPaths::tableDir() + fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size() || !out.commit()) {
        qWarning().noquote() << kDataTableMgrTag << "cannot write" << fileName << "-" << out.errorString();
        throw KxPromiseError(QStringLiteral("静态表写入失败: %1").arg(fileName), kErrorWrite);
    }
    m_fileVersions.insert(type, file.version());
    qInfo().noquote() << kDataTableMgrTag << "updated" << fileName << "to version" << file.version();
    emit sigTableUpdated(type, file.version());
}

bool VDataTableMgr::loadAllTables()
{
    m_fileVersions.clear();
    bool complete = true;
    for (int type : VDataTableLoader::loadOrder()) {
        if (!VDataTableLoader::load(type) && VDataTableLoader::isRequired(type)) {
            qWarning().noquote() << kDataTableMgrTag << "required table failed:" << getTableFileName(type);
            complete = false;
        }
    }
    return complete;
}

void VDataTableMgr::clear()
{
    m_serverVersions.clear();
    m_fileVersions.clear();
    VPublicConfigMgr::getInstance()->clear();
    VSystemConfigMgr::getInstance()->clear();
    VNobilityListMgr::getInstance()->clear();
    VFansConfigMgr::getInstance()->clear();
    VFlashConfigMgr::getInstance()->clear();
    VUserStampMgr::getInstance()->clear();
    VQuickInputMessageMgr::getInstance()->clear();
    VBubbleConfigMgr::getInstance().clear();
    vNoblePrivilegeMgr::getInstance()->clear();
    vH5WebConfigMgr::getInstance()->clear();
    VMessageMgr::getInstance()->clear();
    VGiftListMgr::getInstance()->clear();
    VImageCarInfoListMgr::getInstance()->clear();
    VMedalMgr::getInstance()->clear();
    VImageFrameInfoListMgr::getInstance()->clear();
    VGiftLabelMgr::getInstance()->clear();
    VBannerMgr::getInstance()->clear();
    VFunLevelMgr::getInstance()->clear();
    VPCSkinMgr::getInstance()->clear();
    vFunStampMgr::getInstance()->clear();
    VDoutuMgr::getInstance()->clear();
    VRecreationMgr::getInstance()->clear();
    vFirstRechargeBox::getInstance()->clear();
    VGroupWelcomelMgr::getInstance()->clear();
}
