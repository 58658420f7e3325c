#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class WidgetFlash;

// The bar over a group conversation that folds the live-members column open
// and closed: "N个成员正在直播" with a blinking mark and an arrow.
class vLiveListRoomBtn : public QWidget
{
    Q_OBJECT
public:
    explicit vLiveListRoomBtn(QWidget* parent = nullptr);

    void setInfo(const QString& text, bool enabled);
    // Without a click.
    void setChecked(bool checked);
    bool isChecked() const;

signals:
    void sigClicked(bool checked);

private:
    void buildForm();

    QFrame* frame = nullptr;
    WidgetFlash* widget_flash = nullptr;
    QLabel* label_txt = nullptr;
    QPushButton* pushButton = nullptr;
};
