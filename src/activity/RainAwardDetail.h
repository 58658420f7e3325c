#pragma once

#include <QMetaType>
#include <QString>

// The award detail of an activity rain. The four pictures are full
// addresses of the image server's rain skins; the colours are colour texts.
struct RainAwardDetail
{
    QString rainId;
    QString awardId;
    QString awardImage;
    QString awardName;
    QString awardTime;
    bool sendThanksMsg = false;
    QString userId;
    QString userName;
    QString anchorId;
    QString anchorName;
    QString turnOffIcon;
    QString successBg;
    QString buttonIcon;
    QString awardFontColor;
    QString rankFontColor;
    QString userNameColor;
};

Q_DECLARE_METATYPE(RainAwardDetail)
