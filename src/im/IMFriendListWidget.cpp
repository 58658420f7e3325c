/*
 * Stacks the group boxes in a scroll area and shows a floating header for the group that has
 * scrolled under the top edge. sltValueChanged picks that group on every scroll step and again
 * when the page is shown. The header is a separate tool window, so the page itself has to place it
 * in screen coordinates and hide it along with the page.
 */
#include "IMFriendListWidget.h"

#include "kxUtility.h"
#include "vIMToolBoxChild.h"
#include "VKitStyleFile.h"
#include "vSignalsMgr.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

IMFriendListWidget::IMFriendListWidget(QWidget* parent)
    : QWidget(parent)
{
    m_itemLayout = new QVBoxLayout;
    m_itemLayout->setContentsMargins(0, 10, 0, 10);
    m_itemLayout->setSpacing(0);
    m_container = new QWidget;
    m_container->setLayout(m_itemLayout);
    m_stretch.addWidgetWithStretch(m_container);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAlignment(Qt::AlignLeft);
    // The scroll area becomes the parent of m_stretch, which is a member of this class. Members
    // are destroyed before the base class deletes its children, so m_stretch detaches itself first
    // and is not deleted twice.
    m_scrollArea->setWidget(&m_stretch);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!barStyle.isEmpty())
        m_scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setStyleSheet(QStringLiteral("border-style: none;background-color: rgba(255, 255, 255, 0%);"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_scrollArea);
    setStyleSheet(QStringLiteral("QWidget{border-style: none;background-color: transparent;}"));

    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &IMFriendListWidget::sltValueChanged);

    m_floatingHeader = new vIMToolBoxChild(this);
    m_floatingHeader->setFixedSize(258, 60);
    // With these flags the header is a top-level window despite its parent: it is not clipped to
    // the page and does not follow it, hence moveFloatingHeader.
    m_floatingHeader->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_floatingHeader->hide();
    connect(m_floatingHeader, &vIMToolBoxChild::sigMouseClickeds, this, [bar](E_ChatGroupType type) {
        emit vSignalsMgr::getInstance()->sigIMToolBoxClicked(type);
        // Scrolling to the top also hides the header, through sltValueChanged(0).
        bar->setValue(0);
    });
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigIMToolBoxMoveEvent, this,
            &IMFriendListWidget::moveFloatingHeader);
}

IMFriendListWidget::~IMFriendListWidget() = default;

void IMFriendListWidget::addItemWidget(QWidget* widget)
{
    // Each call ends with a stretch, so the last item of a filled layout is the old one. It is
    // removed to keep the boxes together; takeAt hands over ownership, hence the delete.
    if (m_itemLayout->count() > 1)
        delete m_itemLayout->takeAt(m_itemLayout->count() - 1);
    // Ids run from 0 without gaps, and the loop in sltValueChanged relies on that.
    m_items.insert(m_nextId++, widget);
    m_itemLayout->addWidget(widget);
    m_itemLayout->addStretch(0);
}

void IMFriendListWidget::addStretch()
{
    m_itemLayout->addStretch(0);
}

void IMFriendListWidget::sltValueChanged(int value)
{
    if (value == 0) {
        kxUtility::sleep(100);
        m_floatingHeader->hide();
        return;
    }
    if (m_items.isEmpty()) {
        m_floatingHeader->hide();
        return;
    }
    // The 10 is the layout's top margin, so the first box has rel = -value. The loop looks for the
    // negative rel closest to zero. With boxes at y 10 and 310 and value 350, the rels are -350
    // and -50, so index 1 wins. At value 300 the second box has rel 0 and the first is kept.
    const int offset = -10 - value;
    int best = m_items.value(0)->y() + offset;
    int bestIndex = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget* widget = m_items.value(i);
        const int rel = widget ? widget->y() + offset : 0;
        if (widget && best < rel && rel < 0) {
            best = rel;
            bestIndex = i;
        }
    }
    if (best < 0) {
        m_floatingHeader->setType(bestIndex);
        moveFloatingHeader();
        m_floatingHeader->show();
    } else {
        m_floatingHeader->hide();
    }
}

void IMFriendListWidget::moveFloatingHeader()
{
    m_floatingHeader->move(mapToGlobal(QPoint(0, 0)));
}

void IMFriendListWidget::resizeEvent(QResizeEvent* event)
{
    moveFloatingHeader();
    QWidget::resizeEvent(event);
}

void IMFriendListWidget::showEvent(QShowEvent* event)
{
    // hideEvent hid the header, so it is worked out anew from the current scroll position.
    sltValueChanged(m_scrollArea->verticalScrollBar()->value());
    QWidget::showEvent(event);
}

void IMFriendListWidget::hideEvent(QHideEvent* event)
{
    m_floatingHeader->hide();
    QWidget::hideEvent(event);
}
