#pragma once

#include "kxElem.h"

#include <QString>

// A text element; read from a message its text is still percent-encoded.
class kxTextElem : public kxElem
{
    Q_OBJECT
public:
    explicit kxTextElem(const QString& content = QString())
        : kxElem(0)
        , text(content)
    {
    }

    QString text;
};
