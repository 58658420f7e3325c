#pragma once

#include <QString>

class GIFLabel;
class QLabel;

// A picture address of a red-envelope reply: "ImageResServer" in front
// unless it starts with "http" (in that case).
QString vBonusImageUrl(const QString& url);
// The avatar at the address, rounded, into the label once it is downloaded;
// dropped when the label is gone, left empty when the download fails.
void vBonusLoadAvatar(GIFLabel* label, const QString& headUrl, int radius, int frameWidth = 0);
// The downloaded picture of the path promise into the label while it lives.
void vBonusShowPixmapOf(QLabel* label, const QString& localPath, const QString& url, bool temporary);
