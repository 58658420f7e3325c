#pragma once

#include "HongBaoRainResultInfo.h"
#include "VActivityDelegate.h"
#include "vActivityResultList.h"

// The red-envelope-rain result list: the rank form (first ranking, no
// timer) and the timed form (second ranking, closes after 29 s, its OK
// button thanks the winner in the room's chat). The result manager fills,
// places and shows it.
class vActivityWebResult : public vActivityResultList
{
    Q_OBJECT
public:
    explicit vActivityWebResult(QWidget* parent = nullptr);
    ~vActivityWebResult() override;

    void showRankResult(const HongBaoRainResultInfo& result);
    void showAwardResult(const HongBaoRainResultInfo& result);

    QString thanksName() const { return m_thanksName; }
    const VActivityDelegate& delegate() const { return m_delegate; }

protected slots:
    void sltButtonClicked();
    void sltButtonClose();

private:
    void fill(const HongBaoRainResultInfo& result, int form);

    QString m_thanksName;
    VActivityDelegate m_delegate;
    int m_fill = 0;
};
