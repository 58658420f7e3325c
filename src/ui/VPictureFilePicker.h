#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

// Choosing a picture file for an upload (the identity photos, the report's
// pictures): the file dialog, the content check, the file's MD5 and its
// bytes.
class VPictureFilePicker
{
public:
    enum class Result
    {
        Cancelled, // no file chosen
        Refused, // not a picture: the box was shown
        Unreadable, // probed fine but did not decode
        Chosen,
    };

    struct Picture
    {
        QString md5;
        QByteArray data;
        QPixmap pixmap;
    };

    // Asks for a file (parent's dialog) and loads it into picture.
    static Result choose(QWidget* parent, Picture* picture);
    // The file dialog alone: the chosen path, "" when cancelled.
    static QString askFile(QWidget* parent);
    // The checks and the reading of choose() for a path already chosen.
    static Result load(QWidget* parent, const QString& path, Picture* picture);

    // Lower-case hexadecimal MD5 of the file, read in blocks; "" when it cannot be opened.
    static QString fileMd5(const QString& path);
    // The whole file; empty when it cannot be opened.
    static QByteArray readFileBytes(const QString& path);

    // The file dialog; tests replace it (an empty function restores the dialog).
    using FileDialog = std::function<QString(QWidget* parent)>;
    static void setFileDialog(FileDialog dialog);
};
