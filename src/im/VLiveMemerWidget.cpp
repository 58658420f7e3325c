/*
 * Shows a list of live members as a scrolling column and passes on the room id of a clicked one.
 * setMembers fills existing cells from the top, creates more when they run out and hides the rest,
 * so the pool grows to the longest list seen and shrinks only on destruction. A stretching spacer
 * at the end of the layout keeps the cells at the top.
 */
#include "VLiveMemerWidget.h"

#include "VLiveMemerItem.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

VLiveMemerWidget::VLiveMemerWidget(QWidget* parent)
    : QWidget(parent)
{
    // Before the form: a change of flags re-parents the widget, which would
    // lose the children's style of the moment.
    setWindowFlags(Qt::FramelessWindowHint);
    buildForm();
}

VLiveMemerWidget::~VLiveMemerWidget()
{
    // The cells go first; the layout owns the spacer.
    m_cleanup.clear();
}

void VLiveMemerWidget::buildForm()
{
    setObjectName(QStringLiteral("VLiveMemerWidget"));
    resize(148, 208);
    // With 8 pixels of margin above and below, 192 of the 208 remain for the list: five cells of
    // 36 and a third of the next.
    setMaximumSize(148, 208);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    widget_memerList = new QWidget(this);
    widget_memerList->setObjectName(QStringLiteral("widget_memerList"));
    grid->addWidget(widget_memerList, 0, 0);
    auto* gridLayout_2 = new QGridLayout(widget_memerList);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 8, 0, 8);
    scrollArea = new QScrollArea(widget_memerList);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#scrollAreaWidgetContents{background-color: #3a3a3c;"
        " border: none;}"
        "QScrollBar:vertical{width: 4px; background: rgb(58, 58, 60); padding-left: 1px; padding-right: 1px;"
        " border: none;}"
        "QScrollBar::handle:vertical{background: rgb(60, 82, 86); border-radius: 2px;}"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 0px;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background: none;}"));
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents follow the viewport's size, so the geometry given to them below is just a
    // starting value.
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // Created without a parent, because setWidget hands it to the scroll area, which then owns it.
    // Its layout has to be in place before that call.
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 144, 192);
    verticalLayout = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Takes up the free height. Without it a short list would be spread over the whole column.
    m_spacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(m_spacer);
    scrollArea->setWidget(scrollAreaWidgetContents);
    gridLayout_2->addWidget(scrollArea, 0, 0);
    scrollAreaWidgetContents->setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#widget_memerList{background-color: #3a3a3c; border-radius: 8px;}"));
}

// Records without a room are skipped and use up no cell. With three cells and the records A, one
// without a room, and B, the first two cells show A and B and the third stays hidden. An empty
// list hides all cells.
void VLiveMemerWidget::setMembers(const QVector<StuLiveRoomInfo>& members)
{
    if (members != m_members)
        m_members = members;
    // All cells go dark first; the loop shows again those it fills, which leaves the surplus
    // hidden without a second pass.
    for (VLiveMemerItem* item : qAsConst(m_items))
        item->hide();
    bool created = false;
    int position = 0;
    for (const StuLiveRoomInfo& member : members) {
        if (member.roomId.isEmpty())
            continue;
        const QVariant info = QVariant::fromValue(member);
        if (position < m_items.size()) {
            // The true keeps a cell untouched if it already stands for this user, so an unchanged
            // list causes no new avatar requests.
            m_items.at(position)->updateInfo(info, true);
            m_items.at(position)->show();
        } else {
            auto* item = new VLiveMemerItem(info);
            m_items.append(item);
            connect(item, &VLiveMemerItem::sigClicked, this, &VLiveMemerWidget::sigClicked);
            // Registered for deletion in the destructor; the handler forgets a cell that is
            // deleted earlier by other means.
            m_cleanup.add(item);
            // Re-parents the cell to the scroll contents, so it appears together with them and
            // needs no show call.
            verticalLayout->addWidget(item);
            created = true;
        }
        ++position;
    }
    if (created) {
        // New cells were added behind the spacer, so it is moved back to the end. removeItem
        // doesn't delete it and the layout owns it again after addItem.
        verticalLayout->removeItem(m_spacer);
        verticalLayout->addItem(m_spacer);
    }
}
