#pragma once

#include "kxElem.h"

#include <QString>

// An emoticon by its index in the emoticon table.
class kxFaceElem : public kxElem
{
    Q_OBJECT
public:
    explicit kxFaceElem(int index = 0, const QString& buf = QString())
        : kxElem(1)
        , faceIndex(index)
        , faceBuf(buf)
    {
    }

    int faceIndex = 0;
    QString faceBuf;
};
