#pragma once

#include <QWidget>

// The prompts after a guard purchase went through: joined (VGuardPromptSuccess)
// or renewed (VGuardPromptRenew). Their close and OK buttons ask the card to close.
class VGuardPromptDone : public QWidget
{
    Q_OBJECT
public:
    ~VGuardPromptDone() override;

public slots:
    void sltPushButtonOK();

signals:
    void sigCloseGuardsSuggest();

protected:
    VGuardPromptDone(QWidget* parent, int iconX, int textX, const QString& text);
};

class VGuardPromptSuccess : public VGuardPromptDone
{
    Q_OBJECT
public:
    explicit VGuardPromptSuccess(QWidget* parent = nullptr);
};

class VGuardPromptRenew : public VGuardPromptDone
{
    Q_OBJECT
public:
    explicit VGuardPromptRenew(QWidget* parent = nullptr);
};
