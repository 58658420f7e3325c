#pragma once

#include "vCraouselWidgetBase.h"

class QLabel;

// The wish-pool progress entry, a carousel page.
class vWishPoolProgressWidget : public vCraouselWidgetBase
{
    Q_OBJECT
public:
    explicit vWishPoolProgressWidget(QWidget* parent = nullptr);

    // done of total wishes; total 0 shows no count.
    void setProgress(int done, int total);
    void clearPage() override;
    QString progressText() const;

private:
    QLabel* m_labelProgress = nullptr;
};
