#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RoundedWidget;
class vProgressBar;

// One line of match information.
struct stMatchInfo
{
    qint32 type = 0;
    QString content;
    QString param; // type 1: the live room to follow into
};

struct FriendMatchItemForm
{
    void setupUi(QWidget* card);

    QVBoxLayout* verticalLayout_5 = nullptr;
    QFrame* frame_main = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFrame* frame_widget = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* frame_top = nullptr;
    RoundedWidget* logo2 = nullptr;
    RoundedWidget* logo1 = nullptr;
    vProgressBar* progressBar = nullptr;
    QLabel* label = nullptr;
    QLabel* label_progress = nullptr;
    QFrame* frame_middle = nullptr;
    QLabel* label_sanjiao = nullptr;
    QFrame* frame_bg = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame_text = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label_bottom = nullptr;
};

// The match card over a private chat page: both avatars, the match
// percentage, and a bubble of up to three lines that the user can close
// for the day.
class FriendMatchItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kLineWidth = 269.0;

    explicit FriendMatchItem(QWidget* parent = nullptr);

    void showMatchWidget(const QString& userId);
    const FriendMatchItemForm& form() const { return ui; }
    bool isDetailShown() const;
    QPushButton* closeButtonWidget() const { return closeButton; }

public slots:
    void sltButtonClose();

private:
    void loadAvatars();
    void loadAvatar(const QString& userId, RoundedWidget* logo, double angle);
    void updateView();
    void setInfoLabel(const stMatchInfo& line, QLabel* label);
    bool needShowDetail() const;
    void setDetailVisible(bool visible);
    void onLinkActivated();

    FriendMatchItemForm ui;
    QString friendId;
    int matchPercent = 0;
    QVector<stMatchInfo> infoList;
    QLabel* leftCorner = nullptr;
    QLabel* rightCorner = nullptr;
    QPushButton* closeButton = nullptr;
};
