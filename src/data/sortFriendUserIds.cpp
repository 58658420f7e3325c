#include "sortFriendUserIds.h"

#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VStableMergeSort.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCollator>
#include <QLocale>

namespace {

quint64 unreadCountOf(const QString& userId)
{
    const auto model = VImMgr::getInstance().getImMsgModelById(userId);
    return model ? model->getUnReadNum() : 0;
}

FriendLastMessageTime& lastMessageLookup()
{
    static FriendLastMessageTime lookup;
    return lookup;
}

quint64 lastMessageTimeOf(const QString& userId)
{
    const FriendLastMessageTime& lookup = lastMessageLookup();
    return lookup ? lookup(userId) : 0;
}

bool friendLess(const QString& a, const QString& b)
{
    // Registry reads only: no comparison sends a request.
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (!users->hasUserInfo(a))
        return false;
    if (!users->hasUserInfo(b))
        return true;
    const auto recordA = users->getUserInfo(a);
    const auto recordB = users->getUserInfo(b);
    if (users->isServiceAccount(a))
        return true;
    if (users->isServiceAccount(b))
        return false;
    if (recordA->isOnline() != recordB->isOnline())
        return recordA->isOnline();
    const quint64 unreadA = unreadCountOf(a);
    const quint64 unreadB = unreadCountOf(b);
    if ((unreadA == 0) != (unreadB == 0))
        return unreadA > unreadB;
    const quint64 timeA = lastMessageTimeOf(a);
    const quint64 timeB = lastMessageTimeOf(b);
    if (timeA != timeB)
        return timeA > timeB;
    // Made once: a collator is costly to build, and a sort compares n log n times.
    static const QCollator collator(QLocale(QLocale::English, QLocale::AmericanSamoa));
    return collator.compare(recordA->getSortLetter(), recordB->getSortLetter()) < 0;
}

} // namespace

void setFriendLastMessageTime(FriendLastMessageTime lookup)
{
    lastMessageLookup() = std::move(lookup);
}

void sortFriendUserIds(QVector<QString>& ids)
{
    if (ids.isEmpty())
        return;
    VStableMergeSort::sort(ids.begin(), ids.end(), friendLess);
    // Users still unknown are asked for once per sort (the registry merges
    // requests in flight), after the order was decided.
    vUserInfoManager* users = vUserInfoManager::getInstance();
    for (const QString& id : qAsConst(ids)) {
        if (!id.isEmpty() && !users->hasUserInfo(id))
            users->getUserInfo(id);
    }
}
