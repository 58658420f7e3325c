#pragma once

#include <QWidget>

// Result popup of the annual box.
class vAnnualBoxResult : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxResult(QWidget* parent = nullptr);
    ~vAnnualBoxResult() override;

    void requestResult(const QString& id);
};
