/*
 * Builds the popup of the in-room search: a frame with a pointer on top and a scroll area that
 * holds the no-result notice and, below it, the rows the search box adds. The search box moves and
 * resizes it, toggles the notice and fills the content column, so the public widgets must exist
 * once the constructor is done.
 */
#include "VRoomSearchResult.h"

#include "VSearchResult.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

VRoomSearchResult::VRoomSearchResult(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VRoomSearchResult"));
    // The frame helper hands back the column inside widget_bg and sets the three widget members
    // passed to it, which the lines below rely on.
    QVBoxLayout* inner = VSearchResult::makePopupFrame(this, widget_sanjiaoarea, label_sanjiao, widget_bg);
    // The pointer sits over the in-room box's icon.
    if (QSpacerItem* lead = widget_sanjiaoarea->layout()->itemAt(0)->spacerItem())
        lead->changeSize(28, 7, QSizePolicy::Fixed, QSizePolicy::Minimum);
    inner->setContentsMargins(0, 5, 0, 5);
    scrollArea_searchResult
        = VSearchResult::makeScrollArea(widget_bg, "scrollArea_searchResult", scrollAreaWidgetContents_searchResult,
                                        "scrollAreaWidgetContents_searchResult");
    inner->addWidget(scrollArea_searchResult);
    // Comes after makeScrollArea, since the notice is built into the content widget created there.
    buildNoFind();
    setStyleSheet(
        QStringLiteral("#widget_bg { background-color: rgba(65, 73, 88, 1); border-radius: 8px; }"
                       "#scrollArea_searchResult, #scrollAreaWidgetContents_searchResult { background: transparent; }"
                       "#label_noFindContent { font: 75 10px \"微软雅黑\"; color: rgba(255, 255, 255, 0.5); }"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The popup filters its own events, see eventFilter.
    installEventFilter(this);
    // Without the room window it would be a window of its own: shown by the first search.
    if (parent)
        show();
    // Starts closed: isOpen() looks at the width, not at visibility, so a child popup can stay
    // shown and be opened by a resize alone.
    resize(0, 0);
}

void VRoomSearchResult::buildNoFind()
{
    // This column becomes the layout of the content widget. The search box finds it there and
    // appends its rows to it, so the notice stays the first item and must be hidden while rows are
    // shown.
    auto* verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents_searchResult);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    verticalLayout_3->setAlignment(Qt::AlignTop);
    widget_noFind = new QWidget(scrollAreaWidgetContents_searchResult);
    widget_noFind->setObjectName(QStringLiteral("widget_noFind"));
    auto* verticalLayout_4 = new QVBoxLayout(widget_noFind);
    verticalLayout_4->setContentsMargins(0, 48, 0, 9);
    label_noFindIcon = new QLabel(widget_noFind);
    label_noFindIcon->setObjectName(QStringLiteral("label_noFindIcon"));
    label_noFindIcon->setFixedSize(81, 60);
    label_noFindIcon->setScaledContents(true);
    label_noFindIcon->setPixmap(QPixmap(QStringLiteral(":/ic_bg_qsy.png")));
    label_noFindContent = new QLabel(QStringLiteral("无本地搜索结果，请确认输入的内容"), widget_noFind);
    label_noFindContent->setObjectName(QStringLiteral("label_noFindContent"));
    label_noFindContent->setFixedSize(190, 10);
    label_noFindContent->setAlignment(Qt::AlignCenter);
    verticalLayout_4->addWidget(label_noFindIcon, 0, Qt::AlignHCenter | Qt::AlignBottom);
    verticalLayout_4->addWidget(label_noFindContent, 0, Qt::AlignHCenter);
    verticalLayout_3->addWidget(widget_noFind);
}

// Takes mouse presses that reach the popup itself, including those its children ignored, so they
// do not travel on to the room window beneath. Other events pass as usual.
bool VRoomSearchResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}
