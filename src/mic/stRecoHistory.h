#pragma once

#include <QMetaType>
#include <QString>

// One recent search of the lobby: the anchor a search row entered. fromHistory
// marks a row of the recent-search list itself. An empty anchor id is no entry.
struct stRecoHistory
{
    QString anchorId;
    QString nickName;
    QString headUrl;
    QString headFrameId;
    bool fromHistory = false;

    bool isEmpty() const { return anchorId.isEmpty(); }
};
Q_DECLARE_METATYPE(stRecoHistory)
