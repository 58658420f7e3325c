#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class VTitleBar;
}

// A title bar with minimise, maximise and close buttons that drags a target
// widget; styled from "ui/qss/titleBar.qss".
class VTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit VTitleBar(QWidget* parent = nullptr);
    ~VTitleBar() override;

    void setMoveTarget(QWidget* target);
    void hideMaxButton();
    void showMaxButton();

signals:
    void sigClose();
    void sigMax();
    void sigMin();
    void sigNormal();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui::VTitleBar> ui;
    QPointer<QWidget> target;
    QPoint lastPos;
    bool dragging = false;
};
