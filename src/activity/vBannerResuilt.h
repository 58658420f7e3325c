#pragma once

#include "vActivityResultList.h"
#include "vBannerDelegate.h"

struct KxServerResponse;

// One activity award result: the award picture's full address, the award's
// description, the user it was sent for and the user icon's address.
struct AwardResultInfo
{
    QString awardImage;
    QString awardDesc;
    QString userId;
    QString userIcon;
};

// Award result list of an activity: the award picture in its frame, the
// congratulation line, the winners of the live manager's first
// red-envelope-rain ranking (or the empty notice) and the user icon. It
// closes by its button or 29 s after the last show.
class vBannerResuilt : public vActivityResultList
{
    Q_OBJECT
public:
    explicit vBannerResuilt(QWidget* parent = nullptr);
    ~vBannerResuilt() override;

    // "ActivityCmd.getActivityAwardResultInfo"; a result refills the first
    // ranking and shows the list, a refusal shows its text as a toast.
    void requestResult(const QString& targetId, const QString& activityId);
    // A result whose rows are in the first ranking already.
    void showResult(const AwardResultInfo& result);

    AwardResultInfo award() const { return m_award; }
    QString awardText() const { return resultText(); }
    // The winners' names in rank order; empty while the notice shows.
    QStringList awardNames() const { return shownNames(); }
    const vBannerDelegate& delegate() const { return m_delegate; }

protected slots:
    void sltButtonClicked();
    void sltButtonClose();

private:
    void showAwardReply(const KxServerResponse& reply);
    void fill(const AwardResultInfo& result);
    void showUserIcon(const QString& path);

    AwardResultInfo m_award;
    vBannerDelegate m_delegate;
    QLabel* m_userIcon = nullptr;
    int m_fill = 0;
};
