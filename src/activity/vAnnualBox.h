#pragma once

#include <QWidget>

// The room's annual box.
class vAnnualBox : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBox(QWidget* parent = nullptr);
    ~vAnnualBox() override;

    // Back to no box: hidden until the next one.
    void resetBox();


signals:
    void sigOpenAnnualBox();
    void sigHideAnnualBox();
};
