#pragma once

#include <QWidget>

class QVBoxLayout;

// A column that keeps its widgets at the top: each added one is followed by a stretch.
class IMToolStretch : public QWidget
{
    Q_OBJECT
public:
    explicit IMToolStretch(QWidget* parent = nullptr);
    ~IMToolStretch() override;

    void addWidgetWithStretch(QWidget* widget);

private:
    QVBoxLayout* m_layout = nullptr;
};
