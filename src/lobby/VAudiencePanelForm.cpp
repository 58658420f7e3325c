/*
 * Builds the lobby's widget tree in code and fills the form's pointers with it. Small helpers
 * create a widget under its parent and give it an object name, and setupUi calls them from the
 * outside in: background, header strip, then the hall page beside the friends column. The object
 * names are the link to the style sheet, whose selectors find the widgets by them. Layouts place
 * the large blocks, while the details of the header use fixed coordinates. The Qt parents own what
 * is created here, and the form keeps plain pointers.
 */
#include "VAudiencePanelForm.h"

#include "VFriendMessageWidget.h"
#include "vWebLobby.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The selectors match object names set in setupUi. Renaming a widget there without changing its
// rule here drops the styling without an error. The text holds a Chinese font name and is read
// back with fromUtf8.
const char* const kPanelStyle = R"(
#widget_audiencepanel_bg { background-color: rgb(25, 35, 54); border-radius: 4px; }
#widget_audiencepanel_top, #widget_friendlist_bg { background-color: rgba(60, 66, 77, 0.6); border-radius: 4px; }
#label_audiencename { font: 75 16px "微软雅黑"; color: rgb(255, 255, 255); }
#label_audienceid { font: 75 14px "微软雅黑"; color: rgb(255, 30, 68); }
#pushButton_min { border-image: url(:/panel_min.png); }
#pushButton_max { border-image: url(:/panel_max.png); }
#pushButton_close { border-image: url(:/panel_close.png); }
#pushButton_min:hover, #pushButton_max:hover { background-color: rgb(85, 162, 228); }
#pushButton_close:hover { background-color: rgb(255, 84, 57); }
#pushButton_service { border-image: url(:/Audience/Audience/icon_kefu_1.png); }
#pushButton_service:hover { border-image: url(:/Audience/Audience/icon_kefu_2.png); }
#radioButton_refresh { font: 75 14px "微软雅黑"; color: rgba(255, 255, 255, 0.6); }
#radioButton_refresh:hover { color: #0EF2D1; }
#radioButton_refresh::indicator { width: 16px; height: 16px; image: url(:/Audience/Audience/refresh.png); }
#radioButton_refresh::indicator:hover { image: url(:/Audience/Audience/refresh2.png); }
)";

// The parent owns the new widget. It has no place yet: the caller adds it to a layout or sets its
// geometry.
QWidget* child(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* widget = new QLabel(text, parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A non-empty style becomes the button's own sheet, which takes precedence over the panel's.
// Buttons made without one get their pictures from kPanelStyle by object name.
QPushButton* windowButton(QWidget* parent, const char* name, const QString& tip, const QString& style = QString())
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    if (!style.isEmpty())
        button->setStyleSheet(style);
    return button;
}

// Constructing the layout with the widget installs it there. Qt accepts one layout per widget, so
// call this once for each. The margin applies to all four sides.
template <class Layout> Layout* layoutOn(QWidget* widget, const char* name, int spacing, int margin)
{
    auto* layout = new Layout(widget);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}
} // namespace

void VAudiencePanelForm::setupUi(QWidget* panel)
{
    // A name given by the caller is kept.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("VAudiencePanel"));
    panel->resize(1288, 840);
    panel->setWindowTitle(QStringLiteral("直播大厅"));
    panel->setStyleSheet(QString::fromUtf8(kPanelStyle));
    layoutOn<QHBoxLayout>(panel, "horizontalLayout", 0, 0);
    widget_audiencepanel_bg = child(panel, "widget_audiencepanel_bg");
    panel->layout()->addWidget(widget_audiencepanel_bg);
    auto* column = layoutOn<QVBoxLayout>(widget_audiencepanel_bg, "verticalLayout_2", 10, 10);

    widget_audiencepanel_top = child(widget_audiencepanel_bg, "widget_audiencepanel_top");
    // The strip's height is fixed, so when the window grows the extra height goes to the bottom
    // area, which is added with a stretch of 1.
    widget_audiencepanel_top->setFixedHeight(112);
    column->addWidget(widget_audiencepanel_top);
    auto* top = layoutOn<QHBoxLayout>(widget_audiencepanel_top, "horizontalLayout_3", 0, 0);

    widget_audienceinfo = child(widget_audiencepanel_top, "widget_audienceinfo");
    // The three fixed blocks of the strip take 900 + 64 + 262 = 1226 pixels. At the starting width
    // of 1288, less 10 of margin on either side, 1268 remain and the expanding spacer gets 42.
    widget_audienceinfo->setFixedWidth(900);
    top->addWidget(widget_audienceinfo);
    widget_audiencelogo = child(widget_audienceinfo, "widget_audiencelogo");
    // widget_audienceinfo has no layout, so its children keep the coordinates given here. The
    // fixed size comes on top to stop later resizing.
    widget_audiencelogo->setGeometry(12, 4, 104, 104);
    widget_audiencelogo->setFixedSize(104, 104);
    // A margin of 12 in a box of 104 leaves 80 by 80 for the picture, the size showAvatar
    // produces.
    auto* logo = layoutOn<QVBoxLayout>(widget_audiencelogo, "verticalLayout_3", 6, 12);
    label_audiencelogo = label(widget_audiencelogo, "label_audiencelogo");
    logo->addWidget(label_audiencelogo);
    label_audiencename = label(widget_audienceinfo, "label_audiencename", QStringLiteral("昵称"));
    label_audiencename->setGeometry(124, 20, 192, 22);
    label_audiencename->setFixedSize(192, 22);
    // QLabel guesses the text format by default. Plain text shows a nickname that contains markup
    // as it was typed, instead of rendering it.
    label_audiencename->setTextFormat(Qt::PlainText);
    widget_audienceid = child(widget_audienceinfo, "widget_audienceid");
    widget_audienceid->setGeometry(124, 46, 192, 14);
    widget_audienceid->setFixedSize(192, 14);
    auto* idRow = layoutOn<QHBoxLayout>(widget_audienceid, "horizontalLayout_4", 4, 0);
    label_audienceliang = label(widget_audienceid, "label_audienceliang");
    label_audienceliang->setFixedSize(14, 14);
    label_audienceliang->setPixmap(QPixmap(QStringLiteral(":/Audience/Audience/liang.png")));
    label_audienceliang->setScaledContents(true);
    label_audienceid = label(widget_audienceid, "label_audienceid", QStringLiteral("ID:66666"));
    label_audienceid->setTextFormat(Qt::PlainText);
    idRow->addWidget(label_audienceliang);
    idRow->addWidget(label_audienceid);
    widget_audiencemedal = child(widget_audienceinfo, "widget_audiencemedal");
    // The row starts under the name at 124 and runs to the end of the info block: 124 + 776 = 900.
    widget_audiencemedal->setGeometry(124, 64, 776, 52);
    widget_audiencemedal->setFixedHeight(52);

    top->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_audiencetool = child(widget_audiencepanel_top, "widget_audiencetool");
    widget_audiencetool->setFixedWidth(64);
    top->addWidget(widget_audiencetool);
    radioButton_refresh = new QRadioButton(QStringLiteral("刷新"), widget_audiencetool);
    radioButton_refresh->setObjectName(QStringLiteral("radioButton_refresh"));
    radioButton_refresh->setGeometry(0, 62, 56, 24);
    radioButton_refresh->setFixedSize(56, 24);
    radioButton_refresh->setCursor(Qt::PointingHandCursor);
    // Without a checked state the radio button acts as a push button: each click is reported and
    // no mark stays behind.
    radioButton_refresh->setCheckable(false);

    widget_audiencehelper = child(widget_audiencepanel_top, "widget_audiencehelper");
    // As wide as the friends column below. Both sit at the right edge, so change the two widths
    // together to keep them aligned.
    widget_audiencehelper->setFixedWidth(262);
    top->addWidget(widget_audiencehelper);
    auto* helper = layoutOn<QVBoxLayout>(widget_audiencehelper, "verticalLayout_4", 0, 0);
    widget_audiencewindow = child(widget_audiencehelper, "widget_audiencewindow");
    widget_audiencewindow->setFixedHeight(24);
    helper->addWidget(widget_audiencewindow);
    auto* buttons = layoutOn<QHBoxLayout>(widget_audiencewindow, "horizontalLayout_5", 10, 0);
    // Pushes the buttons to the right. Its 157 is only a preferred width: six buttons and their
    // gaps need 6 * 24 + 5 * 10 = 194 of the 262 pixels, and the spacer shrinks to what is left.
    buttons->addItem(new QSpacerItem(157, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_changePwd = windowButton(widget_audiencewindow, "pushButton_changePwd", QStringLiteral("修改密码"),
                                        QStringLiteral("border-image: url(:/Audience/Audience/icon_set.png);"));
    pushButton_vip = windowButton(widget_audiencewindow, "pushButton_vip", QStringLiteral("联系客服"),
                                  QStringLiteral("border-image: url(:/Chat/FriendChat/ico_vip_service.png);"));
    pushButton_service = windowButton(widget_audiencewindow, "pushButton_service", QStringLiteral("联系客服"),
                                      QStringLiteral("border-image: url(:/Chat/FriendChat/ico_kf.png);"));
    pushButton_min = windowButton(widget_audiencewindow, "pushButton_min", QStringLiteral("最小化"));
    pushButton_max = windowButton(widget_audiencewindow, "pushButton_max", QStringLiteral("最大化"));
    pushButton_close = windowButton(widget_audiencewindow, "pushButton_close", QStringLiteral("关闭"));
    // The order of this list is the order on screen, from left to right.
    for (QPushButton* button :
         { pushButton_changePwd, pushButton_vip, pushButton_service, pushButton_min, pushButton_max, pushButton_close })
        buttons->addWidget(button);
    widget_audiencesearch_area = child(widget_audiencehelper, "widget_audiencesearch_area");
    helper->addWidget(widget_audiencesearch_area);
    widget_audiencesearch = child(widget_audiencesearch_area, "widget_audiencesearch");
    // Placed by coordinates, since the search area has no layout of its own.
    widget_audiencesearch->setGeometry(0, 32, 238, 32);
    widget_audiencesearch->setFixedSize(238, 32);

    widget_audiencepanel_bottom = child(widget_audiencepanel_bg, "widget_audiencepanel_bottom");
    column->addWidget(widget_audiencepanel_bottom, 1);
    // Kept in the form because the exit sequence has to invalidate this layout after it changes
    // the spacer.
    horizontalLayout_2 = layoutOn<QHBoxLayout>(widget_audiencepanel_bottom, "horizontalLayout_2", 4, 0);
    webEngineView = new vWebLobby(widget_audiencepanel_bottom);
    webEngineView->setObjectName(QStringLiteral("webEngineView"));
    // A blank page stands here until loadLobbyPage loads the real address.
    webEngineView->setUrl(QUrl(QStringLiteral("about:blank")));
    horizontalLayout_2->addWidget(webEngineView, 1);
    // Takes no width while the hall page exists. sltTrayExit widens it when the page is removed,
    // so it must stay between the page and the friends column. The layout owns it.
    horizontalSpacer_hall = new QSpacerItem(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer_hall);
    widget_friendlist_area = child(widget_audiencepanel_bottom, "widget_friendlist_area");
    widget_friendlist_area->setFixedWidth(262);
    horizontalLayout_2->addWidget(widget_friendlist_area);
    auto* friends = layoutOn<QVBoxLayout>(widget_friendlist_area, "verticalLayout", 0, 0);
    // Replaces the margins set by the helper, to leave 10 pixels free below the list only.
    friends->setContentsMargins(0, 0, 0, 10);
    widget_friendlist_bg = new VFriendMessageWidget(widget_friendlist_area);
    widget_friendlist_bg->setObjectName(QStringLiteral("widget_friendlist_bg"));
    friends->addWidget(widget_friendlist_bg);
}
