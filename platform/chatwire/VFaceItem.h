#pragma once

#include "VMsgItem.h"

#include <QString>

// Face element (kind 6): an index into the emoticon table and an opaque buffer.
class VFaceItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VFaceItem(int index = 0, const QString& buf = QString(), QObject* parent = nullptr);

    int getIndex() const;
    QString getBuf() const;

    QJsonObject toJson() const override;

private:
    int m_index = 0;
    QString m_buf;
};
