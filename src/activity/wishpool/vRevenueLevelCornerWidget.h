#pragma once

#include "vCraouselWidgetBase.h"

class QLabel;

// The anchor's star-level corner badge, a carousel page: the star value
// (in ten-thousands with a "w" from 10000 on) and the picture of its level;
// a left click opens the anchor's star page.
class vRevenueLevelCornerWidget : public vCraouselWidgetBase
{
    Q_OBJECT
public:
    static constexpr int kLevels = 6;

    explicit vRevenueLevelCornerWidget(QWidget* parent = nullptr);

    void setRevenueInfo(qint64 value);
    // Shows 0 and asks the server for the current room's value.
    void requestStarValue();
    void clearPage() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The shown text of a star value and its level (0-5).
    static QString starText(qint64 value);
    static int starLevel(qint64 value);
    static QString levelPicture(int level);
    QString valueText() const;
    int shownLevel() const { return m_level; }

private:
    QLabel* m_labelValue = nullptr;
    QLabel* m_labelIcon = nullptr;
    int m_level = 0;
};
