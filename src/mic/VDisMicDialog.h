#pragma once

#include <QDialog>

// The question before the anchor takes a user off the mic.
class VDisMicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VDisMicDialog(QWidget* parent = nullptr);
};
