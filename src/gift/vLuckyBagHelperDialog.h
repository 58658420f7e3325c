#pragma once

#include <QDialog>

// The modal confirmation of the lucky-bag helper (a shell: confirm or cancel).
class vLuckyBagHelperDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vLuckyBagHelperDialog(QWidget* parent = nullptr);
};
