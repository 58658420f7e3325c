#pragma once

#include <QDialog>

class QLabel;

// The preview picture of one nobility privilege, from the image server; a
// child panel centred on its parent.
class NoblePreview : public QDialog
{
    Q_OBJECT

public:
    explicit NoblePreview(QWidget* parent = nullptr);

    void showPreview(int privilegeId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* frame = nullptr;
    QLabel* labelTitle = nullptr;
    QLabel* labelImage = nullptr;
};
