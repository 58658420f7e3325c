/*
 * Lays out the one-line anchor row: the base class creates the parts and this class places them in
 * a horizontal layout. Data passes from setAnchor straight to the base's fill, and clicks are
 * handled in the base too.
 */
#include "VAnchorMicListItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QSpacerItem>

VAnchorMicListItem::VAnchorMicListItem(QWidget* parent, bool searchMode)
    : VAnchorMicListItemBase(parent, searchMode)
{
    setObjectName(QStringLiteral("AnchorMicListItem"));
    resize(272, 28);
    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    horizontalLayout->addWidget(bg);
    // Has to come before the inner layout, which adds widget_logo, label_name and pushButton; they
    // are null until then.
    buildParts(bg);
    horizontalLayout_2 = new QHBoxLayout(bg);
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(4, 0, 4, 0);
    horizontalLayout_2->addWidget(widget_logo);
    horizontalLayout_2->addWidget(label_name);
    horizontalLayout_2->addItem(new QSpacerItem(24, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(pushButton);
    if (searchMode) {
        horizontalLayout_2->setSpacing(10);
        horizontalLayout_2->setContentsMargins(20, 0, 0, 0);
    }
}

void VAnchorMicListItem::setAnchor(const QString& anchorId, const QString& roomId, const QString& nickName,
                                   const QString& headUrl, const QString& headFrameId, const QString& unionId,
                                   int elideWidth, bool enterDirectly)
{
    fill(anchorId, roomId, nickName, headUrl, headFrameId, unionId, elideWidth, enterDirectly);
}

bool& VAnchorMicListItem::confirmBusy()
{
    // One flag for all rows of this class, so a question raised from one row also blocks the
    // others.
    static bool busy = false;
    return busy;
}
