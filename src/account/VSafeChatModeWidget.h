#pragma once

#include <QWidget>

class VInstanceOwner;

// The chooser of the chat safe mode.
class VSafeChatModeWidget : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VSafeChatModeWidget* getInstance();

private:
    VSafeChatModeWidget();
    ~VSafeChatModeWidget() override;
};
