#include "sortFriendUserIds.h"

#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

bool friendLess(const QString& a, const QString& b)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (!users->hasUserInfo(a))
        return false;
    if (!users->hasUserInfo(b))
        return true;
    if (users->isServiceAccount(a))
        return true;
    if (users->isServiceAccount(b))
        return false;
    const auto recordA = users->getUserInfo(a);
    const auto recordB = users->getUserInfo(b);
    if (recordA->isOnline() != recordB->isOnline())
        return recordA->isOnline();
    const QCollator collator(QLocale(QLocale::English, QLocale::AmericanSamoa));
    return collator.compare(recordA->getSortLetter(), recordB->getSortLetter()) < 0;
}

} // namespace

void sortFriendUserIds(QVector<QString>& ids)
{
    if (!ids.isEmpty())
        std::stable_sort(ids.begin(), ids.end(), friendLess);
}
