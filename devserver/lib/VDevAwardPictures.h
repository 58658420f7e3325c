#pragma once

#include <QByteArray>
#include <QString>

// The activities' prize pictures under "/res/": the award folders of the
// headline and activity award results (".../activity/award/", also below
// "miaomiaowu/") and the activity logos (".../activity/logo/"): a 96 x 96
// gift box with its ribbon on a round plate, coloured from the file name.
class VDevAwardPictures
{
public:
    // Whether the lower-case path names such a picture.
    static bool covers(const QString& path);
    static QByteArray png(const QString& path);
};
