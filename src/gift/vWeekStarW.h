#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// The card above the gift panel naming last week's title holders of a
// week-star gift: the anchor and the user, their avatars and the star value.
class vWeekStarW : public QWidget
{
    Q_OBJECT
public:
    explicit vWeekStarW(QWidget* parent = nullptr);

    // Loads and shows the title holders of the gift; only the reply for the
    // gift asked last is applied.
    void requestWeekStarInfo(const QString& giftId);
    // The vacant state.
    void resetView();
    void hidePopup();

signals:
    void sigWindowDeactive();

private slots:
    void sltHelpBtnClicked();
    void sltCloseHelpBtnClicked();
    void sltLinkActivated(QString link);

protected:
    bool event(QEvent* e) override;

private:
    void setupForm();
    void setupFrame();
    QString elideName(const QString& name) const;
    void loadAvatar(const QString& id, const QString& url, QLabel* label);

    QLabel* label_help = nullptr;
    QFrame* frame = nullptr;
    QPushButton* pushButton_closeHelp = nullptr;
    QLabel* label_starValue = nullptr;
    QLabel* label_userName = nullptr;
    QLabel* label = nullptr;
    QLabel* label_lastWeek = nullptr;
    QLabel* label_starIcon = nullptr;
    QPushButton* pushButton_help = nullptr;
    QLabel* label_charmUserLogo = nullptr;
    QLabel* label_richUserLogo = nullptr;
    // The gift of the newest request: replies for any other are dropped.
    QString m_requestedGiftId;
};
