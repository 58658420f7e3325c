#pragma once

#include <QMetaType>
#include <QString>

// The own brothers group as the public chat shows it beside the sender.
struct BroGroupBaseData
{
    int level = 0;
    QString medalIcon;
    QString broGroupName;
    bool medalStatus = false;
};
Q_DECLARE_METATYPE(BroGroupBaseData)
