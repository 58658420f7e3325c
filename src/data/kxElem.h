#pragma once

#include <QObject>

// One element of a chat message: 0 text, 1 face.
class kxElem : public QObject
{
    Q_OBJECT
public:
    explicit kxElem(int type, QObject* parent = nullptr)
        : QObject(parent)
        , elemType(type)
    {
    }

    int elemType = 0;
};
