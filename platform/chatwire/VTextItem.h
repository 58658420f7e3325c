#pragma once

#include "VMsgItem.h"

#include <QString>

// Text element (kind 0).
class VTextItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VTextItem(const QString& text = QString(), QObject* parent = nullptr);

    QString getText() const;
    void setText(const QString& text);

    QJsonObject toJson() const override;

private:
    QString m_text;
};
