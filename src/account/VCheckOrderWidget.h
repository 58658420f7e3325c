#pragma once

#include <QWidget>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class VToast;

// The unlock of chat safe mode by the payment dates of three past orders,
// picked in one calendar shared by the three fields.
class VCheckOrderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VCheckOrderWidget(QWidget* parent = nullptr);
    ~VCheckOrderWidget() override;

    // Hides the calendar at today, empties the fields, raises and shows the page.
    void showPage();
    bool eventFilter(QObject* watched, QEvent* event) override;

    void setCloseDelay(int msec) { closeDelay = msec; }
    bool isClosable() const { return closable; }
    // The field the calendar serves: 0, 1 or 2.
    int calendarIndex() const { return dateIndex; }

signals:
    // The back button closed the page.
    void sigBack();

private:
    void setupForm();
    void setupCalendar();
    void placeCalendar(int index, int y);
    void onDatePicked(const QDate& date);
    void onBack();
    void onClose();
    void onCheck();
    void onUnlocked();

    QWidget* widget_bg = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_back = nullptr;
    QPushButton* pushButton_check = nullptr;
    QLineEdit* lineEdit_order1 = nullptr;
    QLabel* label_title = nullptr;
    QLabel* label_txt = nullptr;
    QLineEdit* lineEdit_order2 = nullptr;
    QLineEdit* lineEdit_order3 = nullptr;
    QCalendarWidget* calendarWidget = nullptr;
    int dateIndex = 0;
    VToast* toast = nullptr;
    bool closable = true;
    int closeDelay = 3000;
};
