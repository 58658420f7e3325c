#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class VToast;

// The unlock of chat safe mode by the last four characters of the identity
// card. The chooser keeps one page and shows it with showPage().
class VCheckIdWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VCheckIdWidget(QWidget* parent = nullptr);
    ~VCheckIdWidget() override;

    // Empties the field, raises and shows the page.
    void showPage();
    // The wait after a success before the page closes (3000 ms).
    void setCloseDelay(int msec) { closeDelay = msec; }
    bool isClosable() const { return closable; }

signals:
    // The back button closed the page.
    void sigBack();

private:
    void setupForm();
    void onBack();
    void onClose();
    void onCheck();
    void onUnlocked();

    QWidget* widget_bg = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_back = nullptr;
    QLabel* label_title = nullptr;
    QLabel* label_txt = nullptr;
    QLineEdit* lineEdit_code = nullptr;
    QPushButton* pushButton_check = nullptr;
    VToast* toast = nullptr;
    bool closable = true;
    int closeDelay = 3000;
};
