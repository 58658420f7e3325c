#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The couple flash's record: the two partners, their pages, the texts and
// the moment of the pairing.
struct stStarMoonFlashData
{
    QString desc;
    QString animation;
    QString pcAnimation;
    QString activityId;
    QString leftUserId;
    QString leftNickName;
    QString leftAvatar;
    QString rightUserId;
    QString rightAvatar;
    QString rightNickName;
    bool isShare = false;
    QString roomId;
    QStringList params;
    QString sendUserIdPopUpUrl;
    QString receUserIdPopUpUrl;
    int leftSex = 0;
    int rightSex = 0;
    QString text;
    qint64 time = 0; // ms since the epoch

    // The effect entry's parameter object: each field under its own name.
    QJsonObject toParams() const;
    static stStarMoonFlashData fromParams(const QJsonObject& params);
};

Q_DECLARE_METATYPE(stStarMoonFlashData)
