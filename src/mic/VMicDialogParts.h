#pragma once

#include <QLatin1String>
#include <QPushButton>
#include <QRect>
#include <QString>

// Parts the mic area's small confirm dialogs share.

// The title strip's and the OK button's blue gradient.
inline QLatin1String micDialogGradient()
{
    return QLatin1String("qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, "
                         "stop:0 rgba(51, 85, 255, 255), stop:1 rgba(25, 178, 255, 255))");
}

// The title strip's close button.
inline QString micDialogCloseStyle()
{
    return QStringLiteral("QPushButton { border-image: url(:/panel_close.png); border: none; }");
}

// A flat, not auto-default button at its place in the form.
inline QPushButton* micDialogButton(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    button->setFlat(true);
    button->setAutoDefault(false);
    return button;
}
