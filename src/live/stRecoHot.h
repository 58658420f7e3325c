#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One hot-search recommendation of the lobby search.
struct stRecoHot
{
    QString id;
    QString name;
    int type = 0;
};
Q_DECLARE_METATYPE(stRecoHot)
Q_DECLARE_METATYPE(QList<stRecoHot>)
