#pragma once

#include <QString>

class QLabel;

// Pictures of the purchase dialogs: the file "res/images/<name>" when it
// holds a picture, else fetched from the resource server's declaration folder
// ("KxResServer" + "app/images/activity/xuanyan/<name>?<sizeQuery>") and shown
// once it arrived. Only bare file names are looked up or fetched; the label
// shows only what decodes as a picture, and a late answer for a name the
// label no longer wants changes nothing.
class VDeclarationPicture
{
public:
    static constexpr const char* kFolder = "res/images";

    static void show(QLabel* label, const QString& name, const QString& sizeQuery);
    // The address a name is fetched from.
    static QString url(const QString& name, const QString& sizeQuery);
};
