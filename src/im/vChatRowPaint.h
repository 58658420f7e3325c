#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// What the contact and group rows paint alike.
namespace vChatRowPaint {
// "微软雅黑" at pointSize, normal weight, upright.
QFont rowFont(int pointSize);
// The text cut at the right to rect's width, drawn in rect; returns the width it took.
int drawElided(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment align);
// The unread count of the conversation at the row's corner (red, or grey);
// nothing for none: 1..10 in a circle, 11..99 and "99+" in pills.
void drawUnreadBadge(QPainter* painter, int x, int y, const QString& convId, bool grey);
} // namespace vChatRowPaint
