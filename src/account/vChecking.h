#pragma once

#include "sendGiftData.h"

#include <QWidget>

class QLabel;
class QPushButton;

// The real-name check dialog: shown for each send the live manager held;
// "实名认证" leads to the reward popup or the authentication form, the close
// button sends the last held request after all. One from login to exit,
// owned by the room window; closing only hides it.
class vChecking : public QWidget
{
    Q_OBJECT

public:
    explicit vChecking(QWidget* parent = nullptr);
    ~vChecking() override;

    void resumeHeldSend();

private slots:
    void sltCheckingGo();

private:
    void setupForm();
    void holdSend(const sendGiftData& val, int flag);

    QLabel* label_4 = nullptr;
    QLabel* label = nullptr;
    QPushButton* pushButton_close = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* pushButton_go = nullptr;
    QLabel* label_3 = nullptr;

    sendGiftData heldSend;
    int holdKind = 0;
};
