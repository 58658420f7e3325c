#pragma once

#include <QDialog>

// The anchor's question after a random match found nobody: stop waiting,
// or keep waiting with a new random invitation.
class vEvenWheatRandomNoResponding : public QDialog
{
    Q_OBJECT
public:
    explicit vEvenWheatRandomNoResponding(QWidget* parent = nullptr);

private:
    void keepWaiting();
};
