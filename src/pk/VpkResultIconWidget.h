#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VpkResultIconWidget;
}

// The small result icon on one side of a finished PK.
class VpkResultIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VpkResultIconWidget(QWidget* parent = nullptr);
    ~VpkResultIconWidget() override;

    // 0 win, 1 draw, 2 loss, 3 kill win, 4 kill loss; other codes keep the icon.
    void setResult(int code);

private:
    std::unique_ptr<Ui::VpkResultIconWidget> ui;
};
