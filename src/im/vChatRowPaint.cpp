/*
 * Shared painting helpers that draw straight onto the caller's painter and keep no state of their
 * own.
 */
#include "vChatRowPaint.h"

#include "VImMgr.h"
#include "VImMsgModel.h"

#include <QPainter>

namespace vChatRowPaint {

QFont rowFont(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

int drawElided(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment align)
{
    // Measured with the painter's current font, so the caller sets the font before calling.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic);
    painter->drawText(rect, int(align), shown);
    return painter->fontMetrics().horizontalAdvance(shown);
}

void drawUnreadBadge(QPainter* painter, int x, int y, const QString& convId, bool grey)
{
    const QSharedPointer<VImMsgModel> model = VImMgr::getInstance().getImMsgModelById(convId);
    if (!model || model->getUnReadNum() == 0)
        return;
    const quint64 count = model->getUnReadNum();
    const QColor colour = grey ? QColor(141, 138, 138) : QColor(Qt::red);
    painter->setPen(colour);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    QRect rect;
    QString text = QString::number(count);
    if (count <= 10) {
        rect = QRect(x + 36, y + 7, 14, 14);
        painter->drawEllipse(rect);
    } else {
        // The pills widen to the left and the right edge barely moves: 36 + 14 = 50 for the
        // circle, 31 + 20 and 24 + 27 = 51 for the pills.
        rect = count <= 99 ? QRect(x + 31, y + 7, 20, 14) : QRect(x + 24, y + 7, 27, 14);
        if (count > 99)
            text = QStringLiteral("99+");
        // A radius of 7 is half the 14 px height, which makes the ends round.
        painter->drawRoundedRect(rect, 7, 7, Qt::AbsoluteSize);
    }
    // Font, pen and brush are not restored, so the caller must set its own before painting on.
    painter->setFont(rowFont(8));
    painter->setPen(Qt::white);
    painter->drawText(rect, Qt::AlignCenter, text);
}

} // namespace vChatRowPaint
