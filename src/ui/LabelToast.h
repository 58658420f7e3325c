#pragma once

#include <QLabel>
#include <QTimer>

// A short text over a window that closes itself two seconds after the last
// showToast.
class LabelToast : public QLabel
{
    Q_OBJECT
public:
    explicit LabelToast(QWidget* parent);

    void showToast(const QString& text);
    // How long a toast stays after showToast (2000 ms); a change applies from
    // the next showToast.
    void setDuration(int ms);
    int duration() const { return shownMs; }
    // A free-standing dark toast that deletes itself when it closes; it takes
    // geometry when that has a positive size.
    static void popup(const QString& text, const QRect& geometry = QRect());

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTimer timer;
    int shownMs;
};
