#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// "正在连麦。是否断开连麦？": the room window's yes/no question before
// something that ends the own mic connection; 1 yes, 0 no.
class VDisMicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VDisMicDialog(QWidget* parent = nullptr);

protected slots:
    void sltPushButtonCancel();
    void sltPushButtonOK();

private:
    void buildTitle(QWidget* bg);
    void buildBody(QWidget* bg);
};
