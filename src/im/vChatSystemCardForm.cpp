/*
 * Lays out a card that the caller owns: spacer, framed label, spacer. Call it once per card and
 * before the card has any other layout, since a widget holds just one.
 */
#include "vChatSystemCardForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QWidget>

QLabel* setupChatSystemCardForm(QWidget* card, int initialWidth)
{
    // The width is a starting size that a parent layout may change, while the height is fixed.
    card->resize(initialWidth, 24);
    card->setFixedHeight(24);
    auto* outer = new QHBoxLayout(card);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // An equal expanding spacer follows the frame, and the two share the spare width, which keeps
    // the pill centred.
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* frame = new QFrame(card);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    auto* inner = new QHBoxLayout(frame);
    inner->setObjectName(QStringLiteral("horizontalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignCenter);
    // Callers pass HTML, so markup is always interpreted instead of being detected.
    label->setTextFormat(Qt::RichText);
    // The 12px radius is half the 24 px row, which gives round ends.
    label->setStyleSheet(QStringLiteral("background:#29292b;border-radius:12px;font:11px \"微软雅黑\";"
                                        "color:rgba(255,255,255,0.62);padding-left:12px;padding-right:12px;"));
    inner->addWidget(label);
    outer->addWidget(frame);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return label;
}
