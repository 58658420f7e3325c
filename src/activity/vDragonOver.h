#pragma once

#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The last result push of the dragon activity.
struct DragonResultInfo
{
    bool hadAward = false;
    QString nickName; // shortened in place when shown
    QString subAvatar;
    QString subNickName; // shortened in place when shown
    QStringList avatarList; // completed with the image server's address
    QStringList nickNameList;
    qint64 dragonScore = 0;
};

// End notice of the dragon activity: the period's winner, the blessing value
// and head frame won, the chief user and up to two lucky users, every name
// shown as text. It only hides on close.
class vDragonOver : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonOver(QWidget* parent = nullptr);
    ~vDragonOver() override;

    // A result push; it refreshes and shows the popup only when it names the
    // winner and the chief user.
    void showResult(VProtoMsgPtr pbMsg);

    const DragonResultInfo& info() const { return *m_info; }
    QString titleText() const;
    QString chiefText() const;
    QStringList luckyNames() const { return m_info->nickNameList; }
    bool hadAward() const { return m_info->hadAward; }

private:
    void buildForm();
    void refreshView();

    QWidget* m_widget = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelOne = nullptr;
    QLabel* m_labelTwoPic = nullptr;
    QLabel* m_labelOneText = nullptr;
    QLabel* m_labelTwoText = nullptr;
    QLabel* m_labelThreePic = nullptr;
    QLabel* m_labelThreeText = nullptr;
    QLabel* m_labelFourPic[2] = { nullptr, nullptr };
    QLabel* m_labelFourText[2] = { nullptr, nullptr };
    QLabel* m_labelNo = nullptr;
    QPushButton* m_pushButtonClose = nullptr;
    std::unique_ptr<DragonResultInfo> m_info;
    int m_avatarFill = 0;
};
