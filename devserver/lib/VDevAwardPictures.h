#pragma once

#include <QByteArray>
#include <QString>

// The activities' prize pictures under "/res/": the award folders of the
// headline and activity award results (".../activity/award/", also below
// "miaomiaowu/"), the activity logos (".../activity/logo/") and the
// first-recharge box awards (".../activity/firstrecharge/"): a 96 x 96 gift
// box with its ribbon on a round plate, coloured from the file name. The
// first-recharge award kMissingAward has no picture (404).
class VDevAwardPictures
{
public:
    // Whether the lower-case path names such a picture.
    static constexpr const char* kMissingAward = "award_lost";

    static bool covers(const QString& path);
    // Whether the lower-case path names a prize picture that is not there.
    static bool isMissing(const QString& path);
    static QByteArray png(const QString& path);
};
