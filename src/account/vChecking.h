#pragma once

#include <QDialog>

// Real-name check dialog.
class vChecking : public QDialog
{
    Q_OBJECT
public:
    explicit vChecking(QWidget* parent = nullptr);
    ~vChecking() override;
};
