#pragma once

#include <QWidget>

// The room's annual box.
class vAnnualBox : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBox(QWidget* parent = nullptr);
    ~vAnnualBox() override;


signals:
    void sigOpenAnnualBox();
    void sigHideAnnualBox();
};
