/*
 * Maps a job to a colour name and joins it with the sex to a picture path; several jobs share one
 * colour, and an unlisted job gives an empty path.
 */
#include "getWaistcoatImage.h"

#include <QString>

namespace {
// The vest colour of a union-room job; empty for a job without a vest.
QString waistcoatColour(int job)
{
    switch (job) {
    case 0:
        return QStringLiteral("black");
    case 1:
        return QStringLiteral("purple");
    case 2:
        return QStringLiteral("orange");
    case 3:
        // The spelling becomes part of the file name, so the picture has to be spelled the same
        // way.
        return QStringLiteral("yelow");
    case 4:
    case 304:
        return QStringLiteral("red");
    case 5:
    case 100:
    case 305:
        return QStringLiteral("pink");
    case 9:
    case 309:
        return QStringLiteral("rongyuyelow");
    case 10:
    case 399:
        return QStringLiteral("blue");
    case 20:
        return QStringLiteral("green");
    case 25:
        return QStringLiteral("reseda");
    case 30:
    case 40:
    case 1000:
        return QStringLiteral("white");
    default:
        return QString();
    }
}
} // namespace

QString getWaistcoatImage(int job, int sex)
{
    const QString colour = waistcoatColour(job);
    if (colour.isEmpty())
        return QString();
    // Job 304 with sex 1 gives "ui//waistcoat/redman.png"; any sex other than 1 takes the woman
    // picture.
    return QStringLiteral("ui//waistcoat/%1%2.png")
        .arg(colour, sex == 1 ? QStringLiteral("man") : QStringLiteral("woman"));
}
