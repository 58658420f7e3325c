#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class vToastWidget;
}

// A multi-line toast whose label is as wide as its widest line; clicks pass
// through it. Closes itself two seconds after the last showToast.
class vToastWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vToastWidget(QWidget* parent = nullptr);
    ~vToastWidget() override;

    void showToast(const QString& text);
    // How long a toast stays after showToast (2000 ms); a change applies from
    // the next showToast.
    void setDuration(int ms);
    int duration() const { return shownMs; }
    // Label minimum width = widest line + the label's side margins, at most
    // the frame's width, at least 24.
    void fitToText();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::vToastWidget> ui;
    QTimer timer;
    int shownMs;
};
