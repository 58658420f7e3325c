#pragma once

#include <QPixmap>
#include <QWidget>

// One picture with rounded corners inside a white rim, optionally tilted
// about the widget's centre.
class RoundedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RoundedWidget(QWidget* parent = nullptr);

    // Covers size with the picture (aspect kept) and keeps its centred part.
    void setPixmap(const QPixmap& picture, const QSize& size);
    // Stores the picture scaled to width; repaints only on the next update.
    void setScaledPixmap(const QPixmap& picture, int width);
    void setRotation(double degrees);
    // Values of 0 or below are ignored.
    void setRadius(int value);
    void setRimWidth(int value);

    QPixmap currentPixmap() const { return pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmap;
    int radius = 12;
    double rotation = 0.0;
    int rim = 2;
};
