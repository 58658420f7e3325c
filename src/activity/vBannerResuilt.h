#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QStackedWidget;
struct KxServerResponse;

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

    QString awardText() const;
    // The winners' names in rank order; empty while the notice shows.
    QStringList awardNames() const;
    bool showsNoWinner() const;

private:
    void showAwardReply(const KxServerResponse& reply);

    QLabel* m_labelText = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_list = nullptr;
};
