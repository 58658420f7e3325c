#pragma once

#include <QWidget>

// The login window.
class VLoginWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VLoginWidget(QWidget* parent = nullptr);

signals:
    void sigLoginFinished(bool isSuccess);
};
