#pragma once

#include <QString>

// An activity medal: id, display name, picture, guard-medal picture.
struct VMedalInfo
{
    QString id;
    QString name;
    QString image;
    QString shouHuImage;
};
