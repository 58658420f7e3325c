/*
 * Holds the pointers to the lobby's widgets that other code needs after setupUi has built them.
 * The members are null before that call, so it has to come first. The widgets belong to their Qt
 * parents and the struct deletes nothing, which makes the pointers valid only while the panel's
 * tree lives.
 */
#pragma once

class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QWidget;
class VFriendMessageWidget;
class vWebLobby;

// The lobby window's form: header strip, tool column, window buttons, hall
// view and friends column, with the window style sheet.
struct VAudiencePanelForm
{
    void setupUi(QWidget* panel);

    QWidget* widget_audiencepanel_bg = nullptr;
    QWidget* widget_audiencepanel_top = nullptr;
    QWidget* widget_audienceinfo = nullptr;
    QWidget* widget_audiencelogo = nullptr;
    QLabel* label_audiencelogo = nullptr;
    QLabel* label_audiencename = nullptr;
    QWidget* widget_audienceid = nullptr;
    QLabel* label_audienceliang = nullptr;
    QLabel* label_audienceid = nullptr;
    QWidget* widget_audiencemedal = nullptr;
    QWidget* widget_audiencetool = nullptr;
    QRadioButton* radioButton_refresh = nullptr;
    QWidget* widget_audiencehelper = nullptr;
    QWidget* widget_audiencewindow = nullptr;
    QPushButton* pushButton_changePwd = nullptr;
    QPushButton* pushButton_vip = nullptr;
    QPushButton* pushButton_service = nullptr;
    QPushButton* pushButton_min = nullptr;
    QPushButton* pushButton_max = nullptr;
    QPushButton* pushButton_close = nullptr;
    QWidget* widget_audiencesearch_area = nullptr;
    QWidget* widget_audiencesearch = nullptr;
    QWidget* widget_audiencepanel_bottom = nullptr;
    // Kept together with the spacer below, because both are changed when the hall page is taken
    // out.
    QHBoxLayout* horizontalLayout_2 = nullptr;
    // Becomes null during the exit sequence; test it before use.
    vWebLobby* webEngineView = nullptr;
    QSpacerItem* horizontalSpacer_hall = nullptr;
    QWidget* widget_friendlist_area = nullptr;
    VFriendMessageWidget* widget_friendlist_bg = nullptr;
};
