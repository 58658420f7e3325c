/*
 * Gets a picture path from the user, checks that the content decodes, and hands back the pixmap
 * with the file's bytes and MD5. choose() runs askFile() and then load(), which also works alone
 * for a known path. The caller's picture is written in one place, after decoding has succeeded, so
 * the other results leave it as it was.
 */
#include "VPictureFilePicker.h"

#include "MyMessageBox.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>

namespace {
const qint64 kPickerBlockBytes = 10240;

// The replacement dialog lives in a function-local static: an empty function at first, filled by
// setFileDialog() and tested by pickerAsk() on each request.
VPictureFilePicker::FileDialog& pickerDialog()
{
    static VPictureFilePicker::FileDialog dialog;
    return dialog;
}

QString pickerAsk(QWidget* parent)
{
    if (pickerDialog())
        return pickerDialog()(parent);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Please choose an image file"), QString(),
                                        QStringLiteral("Image Files(*.jpg *.png *.webp);"));
}

// A file that is no picture by its content.
VPictureFilePicker::Result pickerRefuse(QWidget* parent)
{
    MyMessageBox::information(parent, QStringLiteral("提示"), QStringLiteral("图片数据异常，请检查文件是否正常"), true,
                              QString());
    return VPictureFilePicker::Result::Refused;
}
} // namespace

void VPictureFilePicker::setFileDialog(FileDialog dialog)
{
    pickerDialog() = std::move(dialog);
}

QString VPictureFilePicker::askFile(QWidget* parent)
{
    return pickerAsk(parent);
}

VPictureFilePicker::Result VPictureFilePicker::choose(QWidget* parent, Picture* picture)
{
    const QString path = askFile(parent);
    if (path.isEmpty())
        return Result::Cancelled;
    return load(parent, path, picture);
}

VPictureFilePicker::Result VPictureFilePicker::load(QWidget* parent, const QString& path, Picture* picture)
{
    // No limit of file size or pixels; a picture too large to decode fails
    // the read (the image reader's own allocation limit) and is left silently.
    QImageReader reader(path);
    // The format is told from the bytes, not the suffix: a PNG named a.jpg is read as PNG, and a
    // text file named a.png is refused.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return pickerRefuse(parent);
    const QImage image = reader.read();
    if (image.isNull())
        return Result::Unreadable;
    // picture must not be null here. The file is opened again for the digest and once more for the
    // bytes; an open that fails leaves that field empty.
    picture->pixmap = QPixmap::fromImage(image);
    picture->md5 = fileMd5(path);
    picture->data = readFileBytes(path);
    return Result::Chosen;
}

QString VPictureFilePicker::fileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qint64 size = file.size();
    qint64 done = 0;
    // 25000 bytes are hashed as blocks of 10240, 10240 and 4520. An empty read ends the loop, so a
    // file cut short meanwhile cannot keep it running. An empty file skips the loop and yields the
    // MD5 of no data, not an empty string.
    while (done < size) {
        const QByteArray block = file.read(qMin(kPickerBlockBytes, size - done));
        if (block.isEmpty())
            break;
        hash.addData(block);
        done += block.size();
    }
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray VPictureFilePicker::readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
