#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class KxPromiseError;
struct KxServerResponse;
struct OnlineBroGroupInfo;
struct RoomBorUserInfo;
struct SendGiftBroadCast;
class QComboBox;
class QLabel;
class QLayout;
class QMyButton;
class QPushButton;
class QSpacerItem;
class QWidget;
class VCharmLevel;
class VGuardsHelp;
class VGuardsSuggest;
class VGuardsWidget;
class VNobilityList;
class VPkLevel;
class VRoomHost;
class VTyrantList;
class WidgetFlash;
class vBroRoomUserListWidget;
class vFansShow;
class vLiveGradeButton;
class vUnionGradeIntroduce;
class vUnionLiveGrade;

// The form's widgets the header drives: the anchor block's labels, the
// figure row's labels the hover buttons sit on, and the spacers it sizes.
struct VRoomHeaderForm
{
    QLabel* roomName = nullptr;
    QLabel* cuteIcon = nullptr;
    QLabel* roomId = nullptr;
    QLabel* masterLogo = nullptr;
    VCharmLevel* charmLevel = nullptr;
    VPkLevel* pkLevel = nullptr;
    QWidget* masterInfo = nullptr;
    QWidget* left = nullptr;
    QWidget* liveGrade = nullptr;
    QWidget* headLine = nullptr;
    QLabel* nobility = nullptr;
    QLabel* guard = nullptr;
    QLabel* fire = nullptr;
    QLabel* todayPop = nullptr;
    QLabel* fans = nullptr;
    QLabel* location = nullptr;
    QLabel* locationIcon = nullptr;
    QLabel* help = nullptr;
    QComboBox* talkToPrivate = nullptr;
    QComboBox* talkToFriend = nullptr;
    QSpacerItem* roomNumberSpacer = nullptr;
    QSpacerItem* charmSpacer = nullptr;
    QSpacerItem* pkLevelSpacer = nullptr;
    std::array<QSpacerItem*, 4> figureSpacers {};
    QLayout* figureRow = nullptr;
};

// The room window's header part: the anchor block (pictures, room number
// and title, follow button, grade popups), today's figure, location and
// remark names, the user-info openers, the summon lines, and the figure
// row's nobility, guard, fans and big-spender buttons with their popups.
// The window keeps its members of these names as forwards; the part reaches
// the window through VRoomHost only.
class VRoomHeader : public QObject
{
    Q_OBJECT
public:
    // Makes the part's children hidden, with the host's window as parent.
    explicit VRoomHeader(VRoomHost& host);
    ~VRoomHeader() override;

    // The form's widgets, handed once the form is set up.
    void setForm(const VRoomHeaderForm& form) { m_form = form; }

    // Construction steps of the window, each at its place in the window's order.
    void initFollowButton();
    void initAnchorFrames();
    void initNobility();
    void initGuards();
    void initFans();
    void initTyrant();
    void hideFigureRow();
    void initGrades();
    void initBroUserList();

    // Steps of the window's layout pass.
    void locateAnchorBlock();
    void locateTopWidgets();

    void clearRoomInfo();
    void refreshFollowButton();
    void updateRoomTitle(const QString& unionId);
    void updataRemarkName(const QString& userId, const QString& newName);
    // Hides the guard panel, its purchase card and its help; closes the card and the help.
    void closeGuardPopups();
    void closeGuardDialogs();
    // True while the guard panel's guards are being fetched.
    bool isGuardsLoading() const { return m_guardsRequested; }
    // The chat line of a brothers-group summon (pictures of the resource server).
    static QJsonObject summonLine(const QString& text, const QString& medalIcon, const QString& groupName, int level,
                                  bool showMedal);
    // 1234567 -> "1,234,567".
    static QString groupThousands(qint64 value);

    QPushButton* followButton() const { return m_followButton; }
    vLiveGradeButton* liveGradeButton() const { return m_liveGradeButton; }
    QMyButton* guardsButton() const { return m_guardsButton; }
    QMyButton* tyrantButton() const { return m_tyrantButton; }
    QMyButton* nobilityButton() const { return m_nobilityButton; }

public slots:
    void sltConcernButton();
    void sltChangeSystemConfigData();
    void sltChangeTodayPop(const QString& txt);
    void sltShowInfoUI_UpLive();
    void sltHideInfoUI_DownLive();
    void sltShowUserInfoEx(const QString& userId, bool bSelf);
    void sltShowUserInfo(const QString& userId);
    void sltOpenUnionGrade();
    void sltOpenGradeIntroduce();
    void sltSetLabelLocation(const QString& location);
    void sltOpenUserInfoWidget(const RoomBorUserInfo& info);
    void sltOpenUserInfoWidgetFromOnlineInfo(const OnlineBroGroupInfo& info);
    void sltRestoreTyrantData();
    void sltClearTyrantData(int flag);
    void sltGiftBroadCast(const SendGiftBroadCast& gift);
    void sltShowGuardsPay(int index);
    void sltFansShow();
    void sltUseSummonCardHandle(const QString& userId);
    void sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int index, int borLevel,
                                  const QString& groupName, bool isShow, const QString& broMedalIcon);

private:
    void setFollowButtonState(const QString& userId, bool followed);
    bool isHeaderOf(const QString& userId, int generation) const;
    void showRoomNumber(const QString& key, const QString& id, const QString& cuteNumber, int generation);
    void showCharmLevel(int level);
    void showHeadFrame(const QString& userId, const QString& frameId, int generation);
    void showAnchorPictures(const QString& userId, int generation);
    // The anchor block's continuations, after each picture's download (the
    // summon line's after the brothers-group reply); each drops a reply that
    // belongs to another room or user.
    void onCuteIcon(const QString& key, int generation);
    void onHeadFrame(const QString& userId, int generation, const QString& path);
    void onLogo(const QString& userId, int generation);
    static void onLogoFailed(const KxPromiseError& error);
    void onStampLogo(const QString& userId, int generation, const QString& path);
    void onBroGroupBase(const QString& text, int generation, const KxServerResponse& reply);
    QList<QWidget*> liveInfoWidgets() const;
    void requestTyrantFigure(const QString& anchorId, const QString& roomId, const char* name);
    void setSpacerWidth(QSpacerItem* spacer, int width);
    static QString headerOwnId();
    // Logs the failure a promise continuation runs for, after text.
    static void logFailure(const char* text);

    // The figure row's hover popups.
    void hoverPopup(QMyButton* button, QWidget* popup, const std::function<void()>& onEnter);
    void letFigureRowSpacersYield();
    void showGuardsPopup();
    void closeHoverList(QWidget* list);

    VRoomHost& m_host;
    VRoomHeaderForm m_form;
    QPushButton* m_followButton = nullptr;
    QLabel* m_anchorFrameLabel = nullptr;
    QPointer<WidgetFlash> m_anchorFrameFlash;
    QLabel* m_anchorFrameLabel2 = nullptr;
    int m_infoShownState = 0;
    QString m_infoUserId;
    vLiveGradeButton* m_liveGradeButton = nullptr;
    std::unique_ptr<vUnionLiveGrade> m_unionLiveGrade;
    QSharedPointer<vUnionGradeIntroduce> m_unionGradeIntroduce;
    QSharedPointer<vBroRoomUserListWidget> m_broUserList;
    QMyButton* m_fansButton = nullptr;
    vFansShow* m_fansShow = nullptr;
    QMyButton* m_guardsButton = nullptr;
    VGuardsWidget* m_guardsWidget = nullptr;
    VGuardsHelp* m_guardsHelp = nullptr;
    VGuardsSuggest* m_guardsSuggest = nullptr;
    QMyButton* m_tyrantButton = nullptr;
    VTyrantList* m_tyrantList = nullptr;
    QMyButton* m_nobilityButton = nullptr;
    VNobilityList* m_nobilityList = nullptr;
    // One hide timer for the four hover popups (a child of the window).
    QTimer m_popupHideTimer;
    bool m_guardsRequested = false;
    // A hover asked for the list and no click on its button closed it since.
    bool m_guardsWanted = false;
    bool m_nobilityWanted = false;
};
