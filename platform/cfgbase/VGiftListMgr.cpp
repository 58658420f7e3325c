/*
 * Stores the gift table and answers questions about a gift by its id: names, sale window,
 * visibility, and where its pictures and animations live locally and on the server. Rows stay in
 * table order in m_list, while m_index maps an id to its position there; lookups by id go through
 * find, which joins the two. loadGiftListTable has to come before loadGiftImages and
 * loadGiftAnimation, since both walk m_list. Time checks use the server seconds passed by the
 * caller, not the local clock.
 */
#include "VGiftListMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {
const char* const kGiftListMgrTag = "VGiftListMgr:";
const QString kImageFolder = QStringLiteral("gift");
const QString kTabFolder = QStringLiteral("gift/tab");
const QString kBgFolder = QStringLiteral("gift/bg");
const QString kUrlFolder = QStringLiteral("gift/url");

// The bare name is checked before ".zip" is added; afterwards an empty name would look like a real
// file called ".zip".
QString flashUrl(const QString& folder, const QString& name)
{
    return VCfgPaths::isSafeName(name) ? VCfgPaths::imageUrl(folder, name + QStringLiteral(".zip")) : QString();
}
} // namespace

VGiftListMgr* VGiftListMgr::getInstance()
{
    return VInstanceOwner::instance<VGiftListMgr>();
}

VGiftListMgr::VGiftListMgr(QObject* parent)
    : QObject(parent)
{
}

// The pointer refers to an element of m_list and is valid until the list changes, so callers copy
// what they need before a reload or clear. Unknown ids give nullptr, which the callers turn into
// an empty or false answer.
const VGiftInfo* VGiftListMgr::find(const QString& giftId) const
{
    const auto it = m_index.constFind(giftId);
    return it == m_index.constEnd() ? nullptr : &m_list.at(*it);
}

VGiftInfo VGiftListMgr::getGiftInfoById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? *info : VGiftInfo();
}

QString VGiftListMgr::getGiftNameById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    // A known gift without a name shows its id; "" is left for an unknown one.
    return info ? info->shownName() : QString();
}

// Builds a new hash on each call and loses the table order, so avoid it in loops; for a single
// gift getGiftInfoById is cheaper.
QHash<QString, VGiftInfo> VGiftListMgr::getGiftMap() const
{
    QHash<QString, VGiftInfo> map;
    map.reserve(m_list.size());
    for (const VGiftInfo& info : m_list)
        map.insert(info.giftId, info);
    return map;
}

// Both ends are inclusive: with start 100 and end 200, seconds 100 and 200 pass and 201 fails.
// With start 0 and end 200 everything up to 200 passes.
bool VGiftListMgr::inWindow(const VGiftInfo& info, qint64 serverSeconds)
{
    return (info.startTime <= 0 || info.startTime <= serverSeconds)
        && (info.endTime <= 0 || serverSeconds <= info.endTime);
}

bool VGiftListMgr::checkGiftValid(const QString& giftId, qint64 serverSeconds, bool checkShown) const
{
    const VGiftInfo* info = find(giftId);
    if (!info || !inWindow(*info, serverSeconds))
        return false;
    // States 0 and 2 both pass; just 1 counts as hidden. With checkShown false a hidden gift
    // inside its window is still valid.
    return !checkShown || info->displayState != 1;
}

bool VGiftListMgr::checkGiftTimeValid(const QString& giftId, qint64 serverSeconds) const
{
    const VGiftInfo* info = find(giftId);
    return info && inWindow(*info, serverSeconds);
}

bool VGiftListMgr::checkGiftFamilyEq(const QString& giftId, int family) const
{
    const VGiftInfo* info = find(giftId);
    return info && info->family == family;
}

// Ignores displayState, so a hidden gift can be used for a vote while its window is open.
bool VGiftListMgr::checkGiftValidForVote(const QString& giftId, qint64 serverSeconds) const
{
    return checkGiftTimeValid(giftId, serverSeconds);
}

// Looks at existence and visibility but not at time: a shown gift whose sale has ended is not
// invalid here. Combine it with checkGiftTimeValid where the window matters.
bool VGiftListMgr::isGiftInvalid(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return !info || info->displayState == 1;
}

bool VGiftListMgr::checkShowTabEq(const QString& giftId, int tab) const
{
    const VGiftInfo* info = find(giftId);
    return info && info->showTab == tab;
}

QString VGiftListMgr::getGiftImagePathById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::cacheFile(kImageFolder, info->imageName) : QString();
}

QString VGiftListMgr::getGiftImageUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::imageUrl(QStringLiteral("app/images/gift/"), info->imageName) : QString();
}

QString VGiftListMgr::getGiftImagePathByUrl(const QString& url) const
{
    const QString address = url.trimmed();
    if (address.isEmpty())
        return QString();
    // Named by a digest: the address never becomes part of the path.
    const QByteArray digest = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex();
    // Taking the path through QUrl drops the query, so an address ending in "Pic.PNG?v=2" gives
    // "Pic.PNG". The digest covers the whole address, so "?v=3" gets a different file.
    const QString fileName = QUrl(address).path().section(QLatin1Char('/'), -1);
    const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
    static const QRegularExpression plainSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
    QString name = QString::fromLatin1(digest);
    // Without a dot, section returns the whole name, so "pic" would pass as a suffix; hence the
    // test for a dot. "PNG" becomes ".png", while a suffix such as "backup" has six letters and is
    // left off.
    if (fileName.contains(QLatin1Char('.')) && plainSuffix.match(suffix).hasMatch())
        name += QLatin1Char('.') + suffix;
    return VCfgPaths::cacheFile(kUrlFolder, name);
}

QString VGiftListMgr::getGiftShowTabIconUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::imageUrl(QStringLiteral("app/images/gift/tab/"), info->showTabIcon) : QString();
}

QString VGiftListMgr::getGiftShowTabIconPathById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::cacheFile(kTabFolder, info->showTabIcon) : QString();
}

QString VGiftListMgr::getGiftAnimationUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? flashUrl(QStringLiteral("app/flash/gift/"), info->animationName) : QString();
}

QString VGiftListMgr::getGiftAnimationPathById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    // The folder carries the animation version, unlike the two background animations below, which
    // are looked up by name alone.
    return info ? VCfgPaths::flashFolder(info->animationName, info->animationVersion) : QString();
}

QString VGiftListMgr::getGiftAnimationNameById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? info->animationName : QString();
}

QString VGiftListMgr::getGiftBGImageUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::imageUrl(QStringLiteral("app/images/gift/bg/"), info->bgImageName) : QString();
}

QString VGiftListMgr::getGiftBGAnimationPathById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::flashFolder(info->bgAnimationName) : QString();
}

QString VGiftListMgr::getGiftBGAnimationUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? flashUrl(QStringLiteral("app/flash/giftbg/"), info->bgAnimationName) : QString();
}

QString VGiftListMgr::getGiftBGAndAnimationPathById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? VCfgPaths::flashFolder(info->bgAndAnimationName) : QString();
}

QString VGiftListMgr::getGiftBGAndAnimationUrlById(const QString& giftId) const
{
    const VGiftInfo* info = find(giftId);
    return info ? flashUrl(QStringLiteral("app/flash/giftbg/"), info->bgAndAnimationName) : QString();
}

// Turns one table row into a gift without checking it; loadGiftListTable decides whether to keep
// the result. The id is trimmed here, but lookups don't trim theirs, so callers must pass it
// exact.
VGiftInfo VGiftListMgr::fromRow(const VTableRow& row)
{
    VGiftInfo info;
    info.giftId = row.text("id").trimmed();
    info.giftName = row.text("name");
    info.description = row.text("description");
    info.descUrl = row.text("descUrl");
    info.price = row.integer("price");
    info.giftKind = row.integer("kind");
    info.showTab = row.integer("showTab");
    info.typeValue = row.integer("typeValue");
    info.startTime = row.int64("startTime");
    info.endTime = row.int64("endTime");
    info.labelId = row.integer("labelId");
    info.displayState = row.integer("displayState");
    info.labelStartTime = row.int64("labelStartTime");
    info.labelEndTime = row.int64("labelEndTime");
    // Missing means unset, which is written as a negative number; a default of 0 would read as a
    // real limit.
    info.maxGroup = row.integer("maxGroup", -1);
    info.sendInterval = row.integer("sendInterval");
    info.isShow = row.flag("isShow");
    info.isPlace = row.flag("isPlace");
    // A row without a scale gets 1.0, whereas the default VGiftInfo returned for an unknown id has
    // 0.0.
    info.animationScale = row.real("animationScale", 1.0);
    info.isFullScale = row.flag("isFullScale");
    info.bgAnimationName = row.text("bgAnimation");
    info.bgAndAnimationName = row.text("bgAndAnimation");
    info.bannerTextBefore = row.text("bannerTextBefore");
    info.bannerTextAfter = row.text("bannerTextAfter");
    info.family = row.integer("family");
    info.imageName = row.text("image");
    info.animationName = row.text("animation");
    info.animationVersion = row.integer("animationVersion");
    info.bgImageName = row.text("bgImage");
    info.showTabIcon = row.text("showTabIcon");
    return info;
}

bool VGiftListMgr::loadGiftListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::GiftList, rows, kGiftListMgrTag);
    // Runs whether or not the read succeeded, so after a failure the previous gifts are gone too.
    clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VGiftInfo info = fromRow(VTableRow(value.toObject()));
        // The first row with an id wins. Letting a second one in would leave two list entries for
        // one id, with the index reaching just one of them.
        if (info.giftId.isEmpty() || m_index.contains(info.giftId))
            continue;
        // The size before the append is the position the gift is about to take: the third gift
        // kept gets 2. Swapping these two steps would make each index one too high.
        m_index.insert(info.giftId, m_list.size());
        m_list.append(info);
    }
    return ok;
}

void VGiftListMgr::loadGiftImages()
{
    VFetchList items;
    for (const VGiftInfo& info : qAsConst(m_list)) {
        // Each picture is optional, so a gift adds between zero and three items to the list.
        if (!info.imageName.isEmpty())
            items.append({ getGiftImageUrlById(info.giftId), getGiftImagePathById(info.giftId) });
        if (!info.showTabIcon.isEmpty())
            items.append({ getGiftShowTabIconUrlById(info.giftId), getGiftShowTabIconPathById(info.giftId) });
        // The background has no path getter of its own, so its local file is worked out here.
        if (!info.bgImageName.isEmpty())
            items.append({ getGiftBGImageUrlById(info.giftId), VCfgPaths::cacheFile(kBgFolder, info.bgImageName) });
    }
    // The signal follows even when some pictures failed; the counts go to the log alone.
    VImageFetcher::getInstance()->fetch(items, this, [this](int fetched, int failed) {
        qInfo().noquote() << kGiftListMgrTag << "pictures fetched:" << fetched << "failed:" << failed;
        emit sigDownloadImages();
    });
}

// Prepares the animation folder and logs how many gifts name an animation; nothing is downloaded
// here.
void VGiftListMgr::loadGiftAnimation()
{
    QDir().mkpath(VCfgPaths::flashDir());
    int named = 0;
    for (const VGiftInfo& info : qAsConst(m_list))
        named += info.animationName.isEmpty() ? 0 : 1;
    qInfo().noquote() << kGiftListMgrTag << named << "gift animations";
}

// The two containers must be emptied together, because m_index holds positions in m_list and a
// leftover entry would point past its end.
void VGiftListMgr::clear()
{
    m_list.clear();
    m_index.clear();
}
