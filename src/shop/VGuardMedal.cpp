#include "VGuardMedal.h"

#include "VMedalMgr.h"

namespace {

QString medalPillStyle(const char* start, const char* end, const char* extra)
{
    return QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, "
                          "stop:0 rgba(%1), stop:1 rgba(%2));%3 }")
        .arg(QLatin1String(start), QLatin1String(end), QLatin1String(extra));
}

} // namespace

const VGuardMedal& guardMedalOf(int days)
{
    static const VGuardMedal month { QStringLiteral("201"), QColor(84, 74, 255), QColor(140, 5, 255), false,
                                     medalPillStyle("84, 74, 255, 255", "140, 5, 255, 255", "") };
    static const VGuardMedal halfYear { QStringLiteral("202"), QColor(126, 0, 255), QColor(252, 72, 171), false,
                                        medalPillStyle("126, 0, 255, 255", "252, 72, 171, 255", "") };
    static const VGuardMedal year { QStringLiteral("203"), QColor(255, 5, 107), QColor(255, 104, 198), false,
                                    medalPillStyle("255, 5, 107, 255", "255, 104, 198, 255", "") };
    static const VGuardMedal lifetime { QStringLiteral("480"), QColor(138, 15, 174), QColor(234, 13, 86), true,
                                        medalPillStyle("138, 15, 174, 1", "234, 13, 86, 1",
                                                       " border: 1px solid rgba(250, 212, 2, 1);") };
    switch (days) {
    case 180:
        return halfYear;
    case 360:
        return year;
    case 36000:
        return lifetime;
    default:
        return month;
    }
}

QColor guardMedalOutline()
{
    return QColor(250, 212, 2);
}

QString guardMedalPicturePath(const QString& id)
{
    return VMedalMgr::getInstance()->getShouHuMedalImagePathById(id);
}
