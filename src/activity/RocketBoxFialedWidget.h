#pragma once

#include <QWidget>

class QFrame;
class QPushButton;

// The rocket box's popup when the box held nothing for the user.
class RocketBoxFialedWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxFialedWidget(QWidget* parent = nullptr);
    ~RocketBoxFialedWidget() override;

public slots:
    void sltButtonClose();

private:
    QFrame* frame = nullptr;
    QPushButton* pushButton = nullptr;
};
