#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VCaptureWidget;
}

// The 42 x 42 capture button of the video area: opens the capture page in
// the half-size browser.
class VCaptureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VCaptureWidget(QWidget* parent = nullptr);
    ~VCaptureWidget() override;

private slots:
    void sltOpenCapture();

private:
    std::unique_ptr<Ui::VCaptureWidget> ui;
};
