#pragma once

#include "VActivityDelegate.h"
#include "vActivityResultList.h"

struct KxServerResponse;

// One headline-race result: the award picture's full address and the result line.
struct HeadlineResultInfo
{
    QString image;
    QString text;
};

// Result list of the headline race: the award picture, the result line and
// the winners of the live manager's second red-envelope-rain ranking (or the
// empty notice), skinned for a winner or for the chat's result line.
class vHeadlineWebResult : public vActivityResultList
{
    Q_OBJECT
public:
    explicit vHeadlineWebResult(QWidget* parent = nullptr);
    ~vHeadlineWebResult() override;

    // "HeadLineCmd.getParticipateResultInfo" for the target; a result fills
    // the second ranking and shows the timed form, a refusal shows its text
    // as a toast.
    void requestResult(const QString& targetId, bool awarded);
    void showRankResult(const HeadlineResultInfo& result);
    void showAwardResult(const HeadlineResultInfo& result);

    HeadlineResultInfo result() const { return m_result; }
    // The winners' names in rank order; empty while the notice shows.
    QStringList rankNames() const { return shownNames(); }
    // The award picture's address.
    QString imageUrl() const { return m_result.image; }

protected slots:
    void sltButtonClose();

private:
    void applySkin(bool awarded);
    void showResultReply(const KxServerResponse& reply);
    void fill(const HeadlineResultInfo& result);

    HeadlineResultInfo m_result;
    VActivityDelegate m_delegate;
    QLabel* m_labelBig = nullptr;
    QLabel* m_labelBig2 = nullptr;
    int m_fill = 0;
};
