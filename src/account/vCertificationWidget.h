#pragma once

#include <QDialog>

class VInstanceOwner;

// The phone-binding dialog, one for the program.
class vCertificationWidget : public QDialog
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vCertificationWidget* getInstance();

    // Raises the dialog when it is visible, otherwise starts it afresh and shows it.
    void showWindow();
    int initCount() const { return m_initCount; }

private:
    vCertificationWidget();
    ~vCertificationWidget() override;

    void initWindow();

    int m_initCount = 0;
};
