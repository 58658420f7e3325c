#pragma once

#include "vCraouselWidgetBase.h"

class QLabel;

// The anchor's star-level corner badge, a carousel page.
class vRevenueLevelCornerWidget : public vCraouselWidgetBase
{
    Q_OBJECT
public:
    explicit vRevenueLevelCornerWidget(QWidget* parent = nullptr);

    // Resets the shown value and asks the server for the current room's.
    void requestData();
    // The value a push brings; a reply still pending is dropped.
    void setRevenueInfo(qint64 star);
    void clearPage() override;
    QString valueText() const;

signals:
    void sigValueChanged(qint64 value);

private:
    void setValue(qint64 value, bool known);

    QLabel* m_labelValue = nullptr;
    qint64 m_value = 0;
    // Numbers the requests; a reply of an older one is dropped.
    int m_request = 0;
};
