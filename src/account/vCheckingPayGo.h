#pragma once

#include "VRewardEntry.h"

#include <QDialog>

class QVBoxLayout;
class VInstanceOwner;

// The real-name reward popup: one row per reward (names shown as text).
// vCheckingPayGo holds up to four rows, vCheckingPayGo_6 up to six; each is
// one instance for the program, made on first use.
class vRewardPopup : public QDialog
{
    Q_OBJECT

public:
    void setRewardList(const VRewardList& rewards);
    VRewardList rewardList() const { return m_rewards; }
    int maxRows() const { return m_maxRows; }

protected:
    vRewardPopup(int maxRows, const QString& name);
    ~vRewardPopup() override;

private:
    void clearRows();

    int m_maxRows = 0;
    VRewardList m_rewards;
    QVBoxLayout* m_rows = nullptr;
};

class vCheckingPayGo : public vRewardPopup
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kMaxRows = 4;
    static vCheckingPayGo* create();

private:
    vCheckingPayGo();
    ~vCheckingPayGo() override;
};

class vCheckingPayGo_6 : public vRewardPopup
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kMaxRows = 6;
    static vCheckingPayGo_6* getInstance();

private:
    vCheckingPayGo_6();
    ~vCheckingPayGo_6() override;
};
