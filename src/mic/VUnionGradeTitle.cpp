/*
 * Builds the fixed frame inside a window the caller already has: style, title bar, caption and
 * close button, all owned by that window. The content is left to the caller.
 */
#include "VUnionGradeTitle.h"

#include "VTitleStripDrag.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {
// The strip lies inside the 48 pixel title bar, whose rows are 0 to 47.
constexpr int kTitleTop = 1;
constexpr int kTitleBottom = 47;
} // namespace

void buildUnionGradeFrame(QWidget* window, const QString& title)
{
    window->setFixedSize(368, 598);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral(
        "#label_Navbar { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }"
        "#label { color: white; font-size: 16px; }"
        "#pushButton_close { border: none; image: url(:/panel_close.png); }"
        "#pushButton_close:hover { background: rgb(255, 84, 57); }"));
    // Created first, so that the caption and the button, made later, lie above it.
    auto* navbar = new QLabel(window);
    navbar->setObjectName(QStringLiteral("label_Navbar"));
    navbar->setGeometry(0, 0, 368, 48);
    auto* caption = new QLabel(QStringLiteral("主播等级"), window);
    caption->setObjectName(QStringLiteral("label"));
    caption->setGeometry(20, 16, 70, 18);
    auto* close = new QPushButton(window);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(334, 12, 24, 24);
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    // No pointer is kept: the window is the parent and deletes it.
    new VTitleStripDrag(window, kTitleTop, kTitleBottom);
}
