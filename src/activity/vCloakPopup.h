#pragma once

#include <QDialog>

// The warrior-cloak popup: shown in place of a cloaked user's card.
class vCloakPopup : public QDialog
{
    Q_OBJECT
public:
    explicit vCloakPopup(QWidget* parent = nullptr);
    ~vCloakPopup() override;
};
