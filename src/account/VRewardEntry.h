#pragma once

#include <QList>
#include <QString>

// One reward of the real-name check: its picture address, name, count and
// days of validity.
struct VRewardEntry
{
    QString icon;
    QString name;
    int number = 0;
    int days = 0;
};

using VRewardList = QList<VRewardEntry>;
