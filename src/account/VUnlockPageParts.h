#pragma once

#include "KxServerResponse.h"

#include <QtPromise>

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class VToast;

// What the chat safe-mode chooser and its unlock pages share: the frame,
// their look, the toast and the reply check.
namespace VUnlockPage {

constexpr int kToastMsec = 2000;
constexpr int kCloseDelayMsec = 3000;

// The toast label's sheet of the chooser and the pages.
QString toastLabelSheet();
// Frameless, translucent, sized and titled; `gridLayout` (no spacing, no
// margins) filled by `widget_bg`, which it returns.
QWidget* buildFrame(QWidget* page, const QString& objectName, const QSize& size, const QString& title);
QPushButton* addButton(QWidget* parent, const QString& name, const QRect& geometry, const QString& text = QString());
QLineEdit* addLineEdit(QWidget* parent, const QString& name, const QRect& geometry, const QString& placeholder);
QLabel* addLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                 Qt::Alignment alignment, Qt::TextFormat format = Qt::PlainText, bool wordWrap = false);
// The dark pages' sheet: background, title, the named fields, the confirm
// button (with its disabled look when asked), back and close, toast label.
QString darkPageSheet(const QStringList& fieldNames, bool disabledLook, bool blackCheckText);
// The page's toast, made after the form so that it covers the page.
VToast* makeToast(QWidget* page);
// The paragraph of a dark page: white 13 px text with an accent in #0EF2D1.
QString accentParagraph(const QString& before, const QString& accent, const QString& after = QString());
// Result code 1 passes; any other is thrown as a KxPromiseError with the
// server's text and code.
void requireSuccess(const KxServerResponse& reply);

// The confirm of the identity and order pages: disables the button with
// "请稍等", sends, then toasts successText and runs onSuccess, or toasts
// failureText on any failure, and gives the button restoredText enabled.
// Every step acts only while the page exists.
void runConfirm(QWidget* page, QPushButton* button, VToast* toast,
                const std::function<QtPromise::QPromise<KxServerResponse>()>& send, const QString& successText,
                const QString& failureText, const QString& restoredText, const std::function<void()>& onSuccess);

// A success locks back and close (*closable false) until the page closes
// itself msec later; *closable lives in the page.
void closeLater(QWidget* page, bool* closable, int msec);

} // namespace VUnlockPage
