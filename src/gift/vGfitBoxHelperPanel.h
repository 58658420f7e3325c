#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class vGfitBoxHelperPanel;
}

// The help popup of the gift-box strip: what a gift box is worth and plays.
// A press outside closes it and reaches the popup below, if any.
class vGfitBoxHelperPanel : public QWidget
{
    Q_OBJECT
public:
    explicit vGfitBoxHelperPanel(QWidget* parent = nullptr);
    ~vGfitBoxHelperPanel() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<Ui::vGfitBoxHelperPanel> ui;
};
