/*
 * Declares the lobby window as one QWidget whose child widgets are reached through the form struct
 * `ui` and whose work falls into header, hall page and exit. User data flows from sltShowUserInfo
 * through sltShowUserInfoEx into the helpers that fill the header and the badge row. Page messages
 * come in at onLobbyPageMessage and leave as a request to enter a room. Closing runs through
 * sltClose or closeEvent, and both turn to sltTrayExit when the tray check says no. The static
 * setters change process-wide hooks, so a value set there also holds for panels created later.
 */
#pragma once

#include "LabelToast.h"
#include "VAudiencePanelForm.h"
#include "vCloakButton.h"
#include "VSearchComboBox.h"
#include "VSearchReco.h"
#include "VSearchResult.h"

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QSystemTrayIcon>
#include <QWidget>

class FlowLayout;
class VAsynLabel;
class VFunLevelIconDynamic;
class VStateRadioMessage;
class WidgetFlash;

// The lobby: the user's header, the hall page, the friends column, the
// official-broadcast bar and the tray. Closing hides it; the tray's "退出"
// ends the program.
class VAudiencePanel : public QWidget
{
    Q_OBJECT
public:
    explicit VAudiencePanel(QWidget* parent = nullptr);
    ~VAudiencePanel() override;

    // Clock of the hall throttles (seconds and date-time); tests set them.
    using SecondsClock = qint64 (*)();
    using DateTimeClock = QDateTime (*)();
    static void setClocks(SecondsClock seconds, DateTimeClock now);
    // Forgets the last load and the last page message (process-wide).
    static void resetHallState();
    // How Purgeaid is started; tests replace it.
    static QString purgeaidPath();
    // Whether the desktop shows tray icons (QSystemTrayIcon's answer by
    // default); tests set it.
    using TrayCheck = bool (*)();
    static void setTrayCheck(TrayCheck available);

signals:
    // Carries the finished avatar picture from showAvatar's asynchronous answer to the avatar
    // label.
    void sigLogoPixmap(const QPixmap& pixmap);

protected slots:
    void sltClose();
    void sltMaxOrNormal();
    void sltShowUserInfo(QString userId);
    void sltShowUserInfoEx();
    void sltShowMedal();
    void sltRefreshAnchorList();
    void sltTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void sltTrayOpen();
    void sltTrayExit();
    void sltStartOfficialBroadcast(QString officialContent, int officialPlayCount);
    void sltChangePassWord();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void connectWindowButtons();
    void setUpTray();
    void connectOutsideSignals();
    void loadInitialLists();
    void initSkinLayers();
    void applySkin();
    static void applyGreyMode(QWidget* widget);
    void placeSkinLayers();
    void placeOfficialBroadcast();
    void placeSearchBox();
    void placeAll();
    void setLayersShown(bool shown);
    void watchRoomCover();
    void initSearchBox();
    void initServiceButtons();
    void refreshServiceButtons();
    void showToast(const QString& text);
    // Hall page.
    void loadLobbyPage();
    void nudgeHeight();
    void onLobbyPageMessage(const QString& text);
    // Exit.
    void sendExitLiveInfo();
    void finishExit();
    // Header.
    void showIdLine(const QString& userId, const QString& cuteId);
    void showHeadFrame(const QString& userId, const QString& frameId);
    void showAvatar(const QString& userId);
    void addBadge(QWidget* badge);
    void addNobleBadge(int nobleId);
    void addVipBadge(int vipLevel);
    void addFunLevelBadge(int level);
    void addCharmBadge(int level);
    void addMedalBadges(const QString& userId, int type);

    VAudiencePanelForm ui;
    // Set by sltTrayExit once the room check has passed. Until then closeEvent refuses each close,
    // afterwards it accepts.
    bool m_bExiting = false;
    QPoint m_dragOffset;
    bool m_bDragging = false;
    VAsynLabel* m_headFrameLabel = nullptr;
    WidgetFlash* m_headFrameFlash = nullptr;
    // Kind of the last still head frame; an animated frame or an empty frame id leaves it
    // unchanged.
    int m_headFrameType = 0;
    // Alternates between 1 and -1, so every second nudge takes back the pixel added by the one
    // before.
    int m_nudgeStep = 1;
    // Held by value: members are destroyed before the QWidget base deletes its children, and a
    // dying child leaves its parent's list, so parenting such a member to the panel causes no
    // double delete.
    QLabel m_skinFrame;
    QLabel m_skinTop;
    QLabel m_skinBottom;
    QWidget* m_nobleWidget = nullptr;
    WidgetFlash* m_nobleFlash = nullptr;
    VFunLevelIconDynamic* m_funLevelDynamic = nullptr;
    FlowLayout* m_badgeLayout = nullptr;
    // The badges now in the row, in display order. sltShowMedal empties it before it refills the
    // row.
    QList<QWidget*> m_badgeWidgets;
    LabelToast m_toast;
    vCloakButton m_cloakButton;
    VStateRadioMessage* m_officialBar = nullptr;
    VSearchComboBox m_searchBox;
    VSearchResult m_searchResult;
    VSearchReco m_searchReco;
};
