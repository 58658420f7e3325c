#pragma once

#include <QProgressBar>

class QPainterPath;

// Capsule-shaped progress bar with a blue-to-pink gradient fill.
class vProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit vProgressBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath fillShape(double fill, int radius) const;
};
