#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QPixmap;
class QRect;
class QSize;

// Small system, picture and text helpers.
class kxUtility
{
public:
    // first = "x.y.z.w" (full version), second = "x.y.z".
    static void getFileVersionInfo(QString& first, QString& second);
    // Operating system name and kernel version, e.g. "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64".
    static QString getWindowsVersion();
    // Hardware address of the first non-loopback interface that has one ("" when none).
    static QString GetMACAddress();
    // Blocks the calling thread for ms milliseconds (negative counts as 0).
    static void sleep(int ms);

    // True when the file decodes as a picture (checked at `size` when valid) and is
    // not larger than 10000 px a side / 40 Mpx; every readable picture can be scaled
    // to any display size, so `size` itself never rejects a file.
    static bool checkImageSize(const QString& path, const QSize& size);
    // The picture fitted to `size`; null when unusable (as above). keepRatio true:
    // the whole picture, scaled to fit inside `size` keeping its aspect ratio.
    // keepRatio false: exactly `size`, scaled to cover it and cut to the centre.
    // An empty `size` gives the picture at its own size. ":/" paths work.
    static QPixmap checkImageSize(const QString& path, const QSize& size, bool keepRatio);

    // The picture scaled to cover `size` (centre cut) with corners of `radius`;
    // 0 = square corners, radius >= the shorter side / 2 = disc (ellipse).
    static QPixmap generatePixmap(const QPixmap& source, const QSize& size, int radius);
    // A group picture of rect's size made of the first 9 files in a grid
    // (1: whole, 2-4: 2x2, 5-9: 3x3, an incomplete first row centred); a file that
    // does not load is a grey tile. Corners as above. Null for an empty list or size.
    static QPixmap generatePixmap(const QStringList& filePaths, const QRect& rect, int radius);

    // Compact count text: below 10000 the digits, then "1.2万", from 100000000 "1.2亿";
    // one decimal cut (not rounded), a ".0" dropped; negative counts keep their sign.
    static QString createNumber(qint64 count);
    static void createNumber(qint64 count, QString& out);

    // 1 to 11 ASCII digits; an 11-digit number must start with 1.
    static bool IsValidPhoneNumber(const QString& number);

    // Names of the files in folder matching the wildcard filters (all files when
    // empty), sorted by name; empty when the folder does not exist.
    static QStringList getFileNames(const QString& folder, const QStringList& filters);
};
