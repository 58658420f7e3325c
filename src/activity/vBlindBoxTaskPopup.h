#pragma once

#include <QWidget>

// Task popup of the blind box.
class vBlindBoxTaskPopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBlindBoxTaskPopup(QWidget* parent = nullptr);
    ~vBlindBoxTaskPopup() override;


signals:
    void showTaskClicked(const QString& openUrl);
};
