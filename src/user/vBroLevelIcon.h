#pragma once

#include <QLabel>

// The brothers-group badge: the group's icon address and name.
class vBroLevelIcon : public QLabel
{
    Q_OBJECT
public:
    explicit vBroLevelIcon(QWidget* parent = nullptr);

    void setBroLevelUrl(const QString& iconUrl, const QString& name);
    QString iconUrl() const { return m_iconUrl; }

private:
    QString m_iconUrl;
};
