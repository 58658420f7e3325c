#pragma once

#include <QString>

// A chat bubble of seven texts: id, kind ("1" = nobles only), display name,
// picture, chat picture, nine-patch border widths, padding.
struct VBubbleConfigInfo
{
    QString id;
    QString kind;
    QString name;
    QString image;
    QString chatImage;
    QString border = QStringLiteral("17");
    QString padding = QStringLiteral("-10");
};
