#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QToolButton;

// The control bar under a screen-capture selection: quit and finish.
class ControlWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ControlWidget(QWidget* parent = nullptr);

    QToolButton* cancelButton() const { return cancelBtn; }
    QPushButton* finishButton() const { return finishBtn; }

signals:
    void sigCancelPixmap();
    void sigFinishPixmap();

public slots:
    void cancelBtn_slot();
    void finishBtn_slot();

private:
    void buildForm();

    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* cancelBtn = nullptr;
    QPushButton* finishBtn = nullptr;
};
