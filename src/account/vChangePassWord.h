#pragma once

#include <QDialog>

class VInstanceOwner;

// The change-password dialog of the lobby.
class vChangePassWord : public QDialog
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vChangePassWord* getInstance();
    void showWindow();

private:
    vChangePassWord();
    ~vChangePassWord() override;
};
