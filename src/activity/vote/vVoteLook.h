#pragma once

#include <QPoint>
#include <QString>
#include <QtGlobal>

class LabelToast;
class QFont;
class QLabel;
class QMouseEvent;
class QRect;
class QPixmap;
class QScrollBar;
class QVariant;
class QWidget;

// Looks and texts the vote windows share.
namespace vVoteLook {

// The bar colour of a place: 1, 2 and 3 have their own, every other place is grey.
QString rankColour(int rank);
// "#<name>{border: none;}#<name>::chunk{background-color:<colour>;}"
QString barStyle(const QString& objectName, int rank);
// The bar's share of the tickets in per cent, 0 without tickets, at most 100;
// a negative count counts as 0.
int sharePercent(qint64 tickets, qint64 total);
// A ticket count as "1.23E" from 10^8, "1.23W" from 10^4, else the digits; a
// negative count is 0.
QString ticketText(qint64 tickets);

// The text of "ui//qss/blackScrollbar.qss" under the working folder; empty
// when it does not open.
QString blackScrollbarStyle();
// The bar takes that style with its "single" property set to value and is
// polished again; nothing when the file does not open.
void styleScrollBar(QScrollBar* bar, const QVariant& single);

// The dark toast of a vote window: a hidden child of parent, 150 x 50, centred.
LabelToast* makeToast(QWidget* parent);

// The circular 36-pixel avatar of a picture.
QPixmap circularAvatar(const QPixmap& picture);
// The avatar file as a picture when it passes the 128 x 128 check; null otherwise.
QPixmap avatarFile(const QString& path);

// A label that shows outside text as text, never as markup.
void plainText(QWidget* label);

// The 微软雅黑 font at a pixel size.
QFont font(int pixelSize, bool bold = false);
// A label of the vote forms: its name, its place in parent (an empty rect
// leaves it to a layout), the font and the text colour.
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, int pixelSize, const QString& colour,
              const QString& text = QString(), bool bold = false);

} // namespace vVoteLook
