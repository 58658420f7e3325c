#pragma once

#include <QWidget>

class QLabel;

// The brothers-group badge: the group's level icon over the left end of a
// dark pill with the group's name.
class vBroLevelIcon : public QWidget
{
    Q_OBJECT
public:
    explicit vBroLevelIcon(QWidget* parent = nullptr);
    ~vBroLevelIcon() override;

    // The icon downloaded from iconUrl.
    void setBroLevelUrl(const QString& iconUrl, const QString& name);
    // The icon of a group level (1..5) from the resources.
    void setBroLevel(int level, const QString& name);
    int badgeWidth() const { return width() + 2; }

private:
    void setName(const QString& name);

    QWidget* m_main = nullptr;
    QLabel* m_icon = nullptr;
    QWidget* m_pill = nullptr;
    QLabel* m_text = nullptr;
};
