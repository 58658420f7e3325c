/*
 * Orders friend ids with a comparison that goes through its criteria in turn and stops at the
 * first that separates two ids. User records supply presence and sort letter, message models the
 * unread count, and an installed callback the last message time. That callback sits in one shared
 * static, so setFriendLastMessageTime has to run before a sort in which times should count.
 */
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

// A function-local static is built on first use, so the callback can be installed even during
// static initialisation.
FriendLastMessageTime& lastMessageLookup()
{
    static FriendLastMessageTime lookup;
    return lookup;
}

quint64 lastMessageTimeOf(const QString& userId)
{
    const FriendLastMessageTime& lookup = lastMessageLookup();
    // Calling an empty std::function throws, hence the test.
    return lookup ? lookup(userId) : 0;
}

// Keys are read anew at each comparison; a lookup of an unregistered id asks
// for it (vUserInfoManager::getUserInfo).
bool friendLess(const QString& a, const QString& b)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const auto recordA = users->getUserInfo(a);
    // Two ids without records both give false here, so they count as equal and keep their order.
    if (!recordA)
        return false;
    const auto recordB = users->getUserInfo(b);
    if (!recordB)
        return true;
    if (users->isServiceAccount(a))
        return true;
    if (users->isServiceAccount(b))
        return false;
    if (recordA->isOnline() != recordB->isOnline())
        return recordA->isOnline();
    const quint64 unreadA = unreadCountOf(a);
    const quint64 unreadB = unreadCountOf(b);
    // Only read against unread decides: 3 against 0 puts a first, while 5 against 2 goes on to the
    // times.
    if ((unreadA == 0) != (unreadB == 0))
        return unreadA > unreadB;
    const quint64 timeA = lastMessageTimeOf(a);
    const quint64 timeB = lastMessageTimeOf(b);
    if (timeA != timeB)
        return timeA > timeB;
    const QCollator collator(QLocale(QLocale::English, QLocale::AmericanSamoa));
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
}
