#pragma once

#include <QList>
#include <QString>

class QEvent;
class QLabel;
class QObject;
class QSize;
class QWidget;
class WidgetFlash;

// What the room's corner countdown boxes share: their animation view, their
// digit labels, the digits of a count and the page a click opens.
namespace vCornerBox {

// The animation view covering the whole box, hidden.
WidgetFlash* makeFlash(QWidget* box, const QSize& size);
// Plays the activity's clock animation, trimmed; an empty name changes nothing.
void playClock(WidgetFlash* flash, const QString& name);
// A 10 x 14 digit label at (x, 12) in front of the animation, empty.
QLabel* makeDigit(QWidget* box, const char* name, int x);
// Fills the labels (units first) with the last digits of value, "0" where
// the number has none; a negative count shows as 0.
void fillDigits(const QList<QLabel*>& unitsFirst, int value);
// The digits shown, highest first.
QString digitsText(const QList<QLabel*>& unitsFirst);
// Shows or hides the box and its animation together.
void setShown(QWidget* box, WidgetFlash* flash, bool shown);
// A mouse press on the box itself with a page to open: opened, and true
// (the press is consumed).
bool pressOpensPage(QObject* watched, QWidget* box, QEvent* event, const QString& path);
// Opens the page path below the H5 server in the client's browser (full
// size, no toast); false for an empty path or one that leads elsewhere.
bool openPage(const QString& path);

} // namespace vCornerBox
