/*
 * Builds labels and buttons at fixed positions, without layouts, and the style strings that go
 * with them; each widget belongs to the parent passed in. The drag helper filters presses by
 * height and hands accepted ones to VDialogDrag, which does the moving.
 */
#include "VConnectMicForms.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRect>
#include <QWidget>

namespace VConnectMicForms {
QString titleGradient()
{
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF)");
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry, const QString& style)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(geometry);
    // An empty style is skipped, so the label keeps what it inherits from its parent.
    if (!style.isEmpty())
        made->setStyleSheet(style);
    return made;
}

QPushButton* plainButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                         const QString& style)
{
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(geometry);
    // Neither a click nor the Tab key moves the keyboard focus here.
    made->setFocusPolicy(Qt::NoFocus);
    made->setStyleSheet(style);
    return made;
}

QPushButton* closeButton(QWidget* parent, int x, int y)
{
    QPushButton* close = plainButton(parent, "pushButton_close", QString(), QRect(x, y, 24, 24),
                                     QStringLiteral("QPushButton{border-image:url(:/panel_close.png);border:none;}"));
    close->setToolTip(QStringLiteral("关闭"));
    return close;
}

QPushButton* hoverCloseButton(QWidget* parent, int x, int y)
{
    return plainButton(parent, "pushButton_close", QString(), QRect(x, y, 24, 24),
                       QStringLiteral("QPushButton{border-image:url(:/panel_close.png);border:none;}"
                                      "QPushButton:hover{background:rgb(255,84,57);}"));
}

QString blueButtonStyle(int fontPx, int radiusPx)
{
    // The placeholders run in the reverse order of the parameters: radius before font size.
    // blueButtonStyle(12) gives a 2px radius and 12px text.
    return QStringLiteral("QPushButton{background:%1;border:none;border-radius:%2px;color:#FFFFFF;font-size:%3px;}")
        .arg(titleGradient())
        .arg(radiusPx)
        .arg(fontPx);
}

QString whiteButtonStyle()
{
    return QStringLiteral("QPushButton{background:#FFFFFF;border:1px solid #3355FF;border-radius:2px;"
                          "color:#3355FF;font-size:12px;}");
}
} // namespace VConnectMicForms

void VConnectMicDrag::press(QWidget* window, const QMouseEvent* event)
{
    // The lower bound is exclusive and the upper one inclusive: with limits 0 and 35, y = 0 starts
    // nothing while 1 and 35 do.
    const int y = event->pos().y();
    if (event->button() == Qt::LeftButton && y > m_minY && y <= m_maxY)
        m_drag.press(window, event);
}

void VConnectMicDrag::move(QWidget* window, const QMouseEvent* event) const
{
    // No range check here: the press alone decides, so a drag may continue outside the strip.
    m_drag.move(window, event);
}
