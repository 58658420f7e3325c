/*
 * Reads style sheets relative to the working folder, anew on each call, and applies one to a
 * scroll bar.
 */
#include "VKitStyleFile.h"

#include <QFile>
#include <QScrollBar>
#include <QStyle>

QString VKitStyleFile::read(const QString& fileName)
{
    QFile file(QStringLiteral("ui/qss/") + fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void VKitStyleFile::styleSingleBar(QScrollBar* bar, const QString& fileName)
{
    const QString style = read(fileName);
    if (style.isEmpty())
        return;
    bar->setStyleSheet(style);
    bar->setProperty("single", 1);
    // A changed dynamic property does not restyle a widget by itself; polishing again makes
    // selectors on "single" match.
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
}
