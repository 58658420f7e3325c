#pragma once

#include <QString>
#include <QStringList>

// Prices of one nobility level. Prices are decimal integers in texts (晶豆),
// returns are blue diamonds; upgradeReturns is indexed like the level list.
struct VNobleConsumeInfo
{
    int id = 0;
    QString nobleName;
    QString openPrice;
    QString openReturn;
    QStringList upgradeReturns;
    QString renewPrice;
    QString renewReturn;
    int validMinutes = 0;
};
