#pragma once

#include <QString>

// What a QR picture shows: the text to encode and an optional centre picture.
struct QRCodeInfo
{
    QString text;
    QString centerImagePath;
};
