#pragma once

#include <QWidget>

// The security education centre window (shell).
class vSecurityCenter : public QWidget
{
    Q_OBJECT
public:
    explicit vSecurityCenter(QWidget* parent = nullptr);
    ~vSecurityCenter() override;
};
