#pragma once

#include "VMsgItem.h"

#include <QString>

// Custom element (kind 3): data, description and extension texts.
class VCustomItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VCustomItem(const QString& data = QString(), const QString& desc = QString(),
                         const QString& ext = QString(), QObject* parent = nullptr);

    QString getData() const;
    QString getDesc() const;
    QString getExt() const;
    void setDesc(const QString& desc);

    QJsonObject toJson() const override;

private:
    QString m_data;
    QString m_desc;
    QString m_ext;
};
