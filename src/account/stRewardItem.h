#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One reward of the real-name authentication, as "UserItemsCmd.getRewardSettings" lists it.
struct stRewardItem
{
    QString icon;
    QString name;
    int num = 0;
    int effectiveDays = 0;
};
Q_DECLARE_METATYPE(stRewardItem)

using stRewardList = QVector<stRewardItem>;
