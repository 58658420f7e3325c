#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class RedEnvelopeRainDataModel;
class QListWidget;
class QStackedWidget;
struct KxServerResponse;

// The award of an award-result push: the winner, the prize's picture
// address and text, the winner's icon.
struct vBannerAward
{
    QString userId;
    QString awardImage;
    QString awardDesc;
    QString userIcon;
};

// Award result list of a banner activity: the congratulation line and the
// winners' names, or a notice when nobody won.
class vBannerResuilt : public QWidget
{
    Q_OBJECT
public:
    explicit vBannerResuilt(QWidget* parent = nullptr);
    ~vBannerResuilt() override;

    // "ActivityCmd.getActivityAwardResultInfo"; a result shows the list.
    void requestResult(const QString& targetId, const QString& activityId);

    // An award a push brings, with its winners in the rows of ranks.
    void showResult(const vBannerAward& award, const RedEnvelopeRainDataModel* ranks);
    vBannerAward award() const { return m_award; }

    QString awardText() const;
    // The winners' names in rank order; empty while the notice shows.
    QStringList awardNames() const;
    bool showsNoWinner() const;

private:
    void showAwardReply(const KxServerResponse& reply);

    void showNames(const QStringList& names, const QString& awardDesc);

    vBannerAward m_award;
    QLabel* m_labelText = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_list = nullptr;
};
