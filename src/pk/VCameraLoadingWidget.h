#pragma once

#include <QWidget>

class QLabel;

// The loading overlay over a camera area.
class VCameraLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VCameraLoadingWidget(QWidget* parent = nullptr);

    // Sizes the overlay and centres its picture.
    void setArea(int width, int height);
    QLabel* picture() const { return m_picture; }

private:
    QLabel* m_picture = nullptr;
};
