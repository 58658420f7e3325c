/*
 * Builds the common frame of the guard prompts: a half-transparent layer filling the top widget, a
 * fixed-size dialog centred on it, and in that a title strip above a white body. build must run
 * first, since the add functions place their children in the body it returns. One style sheet on
 * the top widget styles everything by object name, so the names passed to addLabel and addButton
 * decide how those children look. Parent widgets own all the parts.
 */
#include "VGuardPromptFrame.h"

#include "VGuardForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace VGuardPromptFrame {
namespace {

// The body rounds only its lower corners; the title strip rounds the upper ones by the same 4px,
// so the two read as one rounded dialog.
const char kPromptCommonStyle[]
    = "#widget_mengceng { background: rgba(0, 0, 0, 0.5); }\n"
      "#label_titlename { font: bold 16px \"微软雅黑\"; color: rgb(255, 255, 255); }\n"
      "#pushButton_close { border-image: url(:/panel_close.png); border-radius: 4px; }\n"
      "#pushButton_close:hover { background: rgba(110, 0, 36, 0.12); }\n"
      "#widget_body { border-bottom-left-radius: 4px; border-bottom-right-radius: 4px; background: rgb(255, 255, 255); "
      "}\n"
      "#label_line1, #label_line2 { font: 14px \"微软雅黑\"; color: rgb(34, 35, 36); }\n"
      "#label_guardtext { font: bold 14px \"微软雅黑\"; color: rgb(34, 35, 36); }\n"
      "#pushButton_cancel { border-radius: 2px; background: rgb(245, 247, 250); font: 12px \"微软雅黑\"; "
      "color: rgb(34, 34, 52); }\n"
      "#pushButton_cancel:hover { background: rgb(235, 237, 240); }\n";

// Has the same three selectors as kBlueStyle; a rule added to one look usually needs its
// counterpart in the other.
const char kPurpleStyle[]
    = "#widget_title { border-top-left-radius: 4px; border-top-right-radius: 4px; background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(176, 125, 238, 255), stop:1 rgba(248, 112, 194, 255)); }\n"
      "#pushButton_ok { border-radius: 2px; font: 12px \"微软雅黑\"; color: rgb(255, 255, 255); background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(174, 107, 255, 255), stop:1 rgba(248, 112, 194, 255)); }\n"
      "#pushButton_ok:hover { background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(169, 72, 255, 255), stop:1 rgba(245, 82, 180, 255)); }\n";

const char kBlueStyle[]
    = "#widget_title { border-top-left-radius: 4px; border-top-right-radius: 4px; background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(51, 85, 255, 255), stop:1 rgba(25, 178, 255, 255)); }\n"
      "#pushButton_ok { border-radius: 2px; font: 12px \"微软雅黑\"; color: rgb(255, 255, 255); background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(49, 67, 255, 255), stop:1 rgba(25, 178, 255, 255)); }\n"
      "#pushButton_ok:hover { background: "
      "qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(44, 32, 255, 255), stop:1 rgba(22, 148, 241, 255)); }\n";

// The constructor installs the layout on owner; without margins or spacing, the child can reach
// owner's edges.
QHBoxLayout* bareRow(QWidget* owner, const char* name)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The close button comes back unconnected, so the caller decides what it does. The caller must
// pass the address of a pointer, as it is written without a null check.
QWidget* build(QWidget* top, Size size, Look look, const QString& title, QPushButton** close)
{
    const bool large = size == Size::Large;
    const QSize dialog = large ? QSize(340, 246) : QSize(304, 203);
    // Changing the flags hides a visible widget, so build belongs before the first show.
    top->setWindowFlags(Qt::FramelessWindowHint);
    top->setAttribute(Qt::WA_TranslucentBackground);
    // Only a starting size: when the owner resizes top, the layer follows and the dialog stays
    // centred. The minimum below keeps the dialog from being cut off.
    top->resize(712, 443);
    top->setMinimumSize(dialog);
    top->setWindowTitle(QStringLiteral("购买守护"));
    // The two sheets share no selector, so neither overrides the other.
    top->setStyleSheet(QLatin1String(kPromptCommonStyle)
                       + QLatin1String(look == Look::Blue ? kBlueStyle : kPurpleStyle));
    QWidget* layer = guardStyledPart(top, "widget_mengceng");
    bareRow(top, "horizontalLayout")->addWidget(layer);
    // No rule names widget_bg; the strip and the body paint the dialog, and the layer shows
    // through at their rounded corners.
    auto* dialogBox = new QWidget(layer);
    dialogBox->setObjectName(QStringLiteral("widget_bg"));
    dialogBox->setFixedSize(dialog);
    bareRow(layer, "horizontalLayout_2")->addWidget(dialogBox, 0, Qt::AlignCenter);
    QWidget* strip = guardStyledPart(dialogBox, "widget_title");
    // The body gets the remaining height: 200 of 246 in the large dialog, 157 of 203 in the small
    // one.
    strip->setFixedHeight(46);
    QWidget* body = guardStyledPart(dialogBox, "widget_body");
    auto* column = new QVBoxLayout(dialogBox);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(strip);
    column->addWidget(body);
    auto* name = new QLabel(title, strip);
    name->setObjectName(QStringLiteral("label_titlename"));
    name->move(24, 12);
    // At 16px a Chinese character is about 16 wide, so 32 holds two, as in "提示", and 64 holds
    // four; a longer title is cut off.
    name->setFixedSize(look == Look::Blue ? 32 : 64, 22);
    auto* closeButton = new QPushButton(strip);
    closeButton->setObjectName(QStringLiteral("pushButton_close"));
    // Leaves 20 to the right of the button in both sizes: 340 - 297 - 23 and 304 - 261 - 23.
    closeButton->move(large ? 297 : 261, 12);
    closeButton->setFixedSize(23, 23);
    closeButton->setFlat(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    *close = closeButton;
    return body;
}

QLabel* addLabel(QWidget* body, const char* name, const QString& text, const QRect& geometry)
{
    return guardFormLabel(body, name, geometry, text);
}

QPushButton* addButton(QWidget* body, const char* name, const QString& text, const QRect& geometry)
{
    // geometry is in body coordinates and no layout manages it, so the rectangle has to fit the
    // body's fixed size.
    auto* button = guardFormChild<QPushButton>(body, name, geometry);
    button->setText(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The icon's middle is at y 58 (32 + 26) and the text's at 59 (49 + 10), so the line sits level
// with the icon. The caller chooses only the x positions, and the text has 168 pixels of width.
void addGuardLine(QWidget* body, int iconX, int textX, const QString& text)
{
    QLabel* icon = addLabel(body, "label_guardicon", QString(), QRect(iconX, 32, 52, 52));
    icon->setPixmap(QPixmap(QStringLiteral(":/ic_guard.png")));
    icon->setScaledContents(true);
    addLabel(body, "label_guardtext", text, QRect(textX, 49, 168, 20));
}

} // namespace VGuardPromptFrame
