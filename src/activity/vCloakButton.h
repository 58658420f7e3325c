#pragma once

#include <QPushButton>

// The warrior-cloak toggle of the lobby.
class vCloakButton : public QPushButton
{
    Q_OBJECT
public:
    vCloakButton();
};
