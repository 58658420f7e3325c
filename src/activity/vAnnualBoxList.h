#pragma once

#include <QWidget>

// Queue of the room's annual boxes.
class vAnnualBoxList : public QWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxList(QWidget* parent = nullptr);
    ~vAnnualBoxList() override;

    // Forgets the queued boxes and closes the list.
    void clearList();

    // Shows the queue of boxes.
    void openAnnualBoxList();
};
