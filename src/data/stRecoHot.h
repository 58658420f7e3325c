#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One hot-search anchor of the lobby search, in the server's order.
struct stRecoHot
{
    QString userId;
    QString nickName;
    QString headUrl;
    QString headFrameId;
};
Q_DECLARE_METATYPE(stRecoHot)
Q_DECLARE_METATYPE(QList<stRecoHot>)
