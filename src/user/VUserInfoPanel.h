#pragma once

#include "E_LoadImageType.h"

#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class VNewUserMedalWidget;
class VSexAndAgeWidget;
class WidgetFlash;
class vAchieveLeveIIcon;
class vUserInfo;

// The user information card of one user (374 x 404, frameless): avatar and
// head frame, names, badges, three level medals, slogan and the actions on
// that user. One card per user, kept by vUserInfoPanelManager; closing hides it.
class VUserInfoPanel : public QWidget
{
    Q_OBJECT
public:
    VUserInfoPanel(const QString& userId, QWidget* parent = nullptr);
    ~VUserInfoPanel() override;

    QString userId() const { return m_userId; }
    // Refreshes the whole card from the user's current data.
    void setAvatar(const QString& userId);

    void setHeadFrame(const QString& userId);
    void showUserData(const QString& userId);
    void showGuardBadge(const QString& userId, const QString& anchorId);
    void onAddFriendClicked();
    void onFollowClicked();

    // The nickname's colour sheet for a VIP plan length.
    static QString vipNameStyle(int vipType);
    // The noble background's geometry for a noble id.
    static QRect nobleBackgroundGeometry(int nobleId);
    // Whether guard days show the guard badge.
    static bool showsGuardBadge(int days);
    // The guard group's name for a room kind (1, 2: the room's group).
    static QString guardGroupName(int roomType);

protected slots:
    void sltRequestConcernFinsh(QString userid);
    void sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType);
    void sltUserPanelToEnterLiveRoom(QString roomId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildIdRow();
    void buildMedalRow();
    void buildButtonBar();
    void connectActions();
    void showButtons(bool followed, bool own, int friendStatus);
    void showNoble(int nobleId);
    void showNameAndId(const vUserInfo& record);
    void setNoblePicture(const QString& path);
    void reshape();
    void onReportClicked();
    void onChatClicked();

    QString m_userId;
    QSharedPointer<vUserInfo> m_record;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_friendsLayout = false;

    QFrame* frame = nullptr;
    QWidget* widget_main = nullptr;
    QLabel* label_imageBG = nullptr;
    QPushButton* pushButton_close = nullptr;
    QFrame* frame_logoStyle = nullptr;
    QLabel* label_logo = nullptr;
    QLabel* label_userImageFrame = nullptr;
    WidgetFlash* widgetFlash = nullptr;
    QRadioButton* radioButton_report = nullptr;
    QLabel* label_userNickName = nullptr;
    QWidget* widget_liveroombutton = nullptr;
    QWidget* widget_idInfo = nullptr;
    QLabel* label_noble = nullptr;
    vAchieveLeveIIcon* widget_achieve = nullptr;
    QWidget* widget_fansGroup = nullptr;
    VSexAndAgeWidget* widget_sex_age = nullptr;
    QLabel* label_vip = nullptr;
    QLabel* label_idLb = nullptr;
    QLabel* label_cuteNumber = nullptr;
    QLabel* label_id = nullptr;
    QLabel* label_slogan = nullptr;
    QWidget* widget_medalInfo = nullptr;
    VNewUserMedalWidget* widget_charmBox = nullptr;
    VNewUserMedalWidget* widget_funLevelBox = nullptr;
    VNewUserMedalWidget* widget_levelBox = nullptr;
    QLabel* label = nullptr;
    QWidget* widget_button = nullptr;
    QPushButton* pushButton_addFri = nullptr;
    QPushButton* pushButton_concern = nullptr;
    QPushButton* pushButton_greeting = nullptr;
    QPushButton* pushButton_chating = nullptr;
};
