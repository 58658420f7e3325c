#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class vInfoBar;
}

// The balance bar of the room's bottom bar: diamonds, 晶豆 and "充值".
class vInfoBar : public QWidget
{
    Q_OBJECT
public:
    explicit vInfoBar(QWidget* parent = nullptr);
    ~vInfoBar() override;

    // The count in decimal, its digits grouped by three with ",".
    static QString balanceText(qint64 count);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshDiamond();
    void refreshBeans();

    std::unique_ptr<Ui::vInfoBar> ui;
};
