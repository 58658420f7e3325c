#pragma once

#include <QWidget>

namespace Ui {
class VCameraLoadingWidget;
}

// Covers a video view until its video arrives: a background, the loading
// picture and "正在连接 / 精彩马上呈现" below it, laid out for the view's size.
class VCameraLoadingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VCameraLoadingWidget(QWidget* parent = nullptr);
    ~VCameraLoadingWidget() override;

    // Fixes the overlay at width x height and places the pictures at the
    // form's proportions from the top, never at a negative position.
    void setArea(int width, int height);

private:
    Ui::VCameraLoadingWidget* ui = nullptr;
    int m_loadingWidth = 0;
    int m_loadingHeight = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
};
