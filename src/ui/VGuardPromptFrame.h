#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The form the four guard prompts share: a dark layer over the whole card
// with a small white dialog centred on it (title strip with its close
// button above a body). The prompts add their labels and buttons to the body.
namespace VGuardPromptFrame {

enum class Size
{
    Large,
    Small
}; // 340 x 246 or 304 x 203
enum class Look
{
    Purple,
    Blue
};

// Builds the frame on top (frameless, translucent, "购买守护") and returns
// widget_body; close is set to pushButton_close.
QWidget* build(QWidget* top, Size size, Look look, const QString& title, QPushButton** close);
QLabel* addLabel(QWidget* body, const char* name, const QString& text, const QRect& geometry);
QPushButton* addButton(QWidget* body, const char* name, const QString& text, const QRect& geometry);
// A 52 x 52 guard icon and its bold line at x (the done prompts).
void addGuardLine(QWidget* body, int iconX, int textX, const QString& text);

} // namespace VGuardPromptFrame
