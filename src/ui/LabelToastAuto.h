#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class toastAuto;
}

// A one-line toast as wide as its text; clicks pass through it.
class LabelToastAuto : public QWidget
{
    Q_OBJECT
public:
    explicit LabelToastAuto(QWidget* parent = nullptr);
    ~LabelToastAuto() override;

    // Width = text width in the label's font + 2 x padding + 6.
    void showToast(const QString& text);
    void setPadding(int padding);
    // How long a toast stays after showToast (2000 ms); a change applies from
    // the next showToast.
    void setDuration(int ms);
    int duration() const { return shownMs; }
    void setLabelStyleSheet(const QString& styleSheet);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::toastAuto> ui;
    QTimer timer;
    int padding = 0;
    int shownMs;
};
