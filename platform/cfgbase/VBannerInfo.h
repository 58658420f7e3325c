#pragma once

#include <QString>

// A banner. bannerType: 1 picture at position 2, 2 picture at position 1,
// 3 H5 page at position 1. address is the picture (types 1, 2) or the page
// (type 3). jumpType 1 or 5: a click opens jumpUrl. Times in ms. client:
// shown when 1 or 3. The three trailing ints default to -1.
struct VBannerInfo
{
    int id = 0;
    int bannerType = 0;
    QString address;
    int jumpType = 0;
    QString jumpUrl;
    qint64 startTime = 0;
    qint64 endTime = 0;
    int client = -1;
    int halfScreen = -1;
    QString iconUrl;
    QString title;
    int tipNum = -1;
};
