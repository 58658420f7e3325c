#pragma once

#include "BroGroupDetail.h"
#include "BroMemberInfo.h"
#include "vBrothersAddFriend.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
struct KxServerResponse;

// The content of the brothers-group home window: one group's title card,
// ranking, prestige and member positions, and the ways out to the ranking
// page, the level page and the viewer's own group. Owns the program's one
// friend invitation window.
class vBrothersPrinciPalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBrothersPrinciPalWidget(QWidget* parent = nullptr);
    ~vBrothersPrinciPalWidget() override;

    // Fills the panel from a parsed reply and shows it.
    void showGroupDetail(const BroGroupDetail& group, const QVector<BroMemberInfo>& members);
    // Removes the member rows (a list content without layout is left as it is).
    void clearMemberRows();

    vBrothersAddFriend* addFriendWindow() { return &m_addFriend; }
    QVector<QWidget*> memberRows() const { return m_memberRows; }
    BroMemberInfo selfMember() const { return m_selfMember; }

signals:
    // The group failed to load.
    void sigCloseParent();

public slots:
    // Loads the group (an empty id as it is: the reply decides); userId is not used.
    void initDate(QString broGroupId, QString userId);
    // "进入我的兄弟群": the viewer's own group chat, or the viewer's own group.
    void sltJointo();

private:
    void applyGroupReply(const KxServerResponse& reply);
    void openRankingPage();
    void openLevelPage();
    void openPage(const QUrl& page);

    vBrothersAddFriend m_addFriend;
    QVector<QWidget*> m_memberRows;
    BroMemberInfo m_selfMember;

    QLabel* label_img = nullptr;
    QLabel* label_icon = nullptr;
    QLabel* label_mingpai = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_say = nullptr;
    QLabel* label_time = nullptr;
    QLabel* label_curr = nullptr;
    QLabel* label_lastWeek = nullptr;
    QLabel* label_jiangVal = nullptr;
    QLabel* label_chengyuanNum = nullptr;
    QLabel* label_qiName = nullptr;
    QLabel* label_bottonText = nullptr;
    QLabel* label_bottonText_2 = nullptr;
    QPushButton* pushButton_bangdan = nullptr;
    QPushButton* pushButton_shengji = nullptr;
    QPushButton* pushButton_join = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
};
