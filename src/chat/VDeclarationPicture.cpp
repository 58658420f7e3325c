#include "VDeclarationPicture.h"

#include "VLiveMgr.h"
#include "VPushRules.h"

#include <QDebug>
#include <QDir>
#include <QLabel>
#include <QNetworkReply>
#include <QPixmap>
#include <QUrl>

namespace {
const char* const kDeclarationWanted = "declarationPicture";

// True when the file decoded and is shown.
bool declarationShowFile(QLabel* label, const QString& path)
{
    QPixmap picture;
    if (!picture.load(path))
        return false;
    label->setPixmap(picture);
    return true;
}
} // namespace

QString VDeclarationPicture::url(const QString& name, const QString& sizeQuery)
{
    const QString path = QStringLiteral("app/images/activity/xuanyan/%1?%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)), sizeQuery);
    return serverPictureUrl("KxResServer", path);
}

void VDeclarationPicture::show(QLabel* label, const QString& name, const QString& sizeQuery)
{
    label->setProperty(kDeclarationWanted, name);
    label->clear();
    if (!VLiveMgr::isBareFileName(name)) {
        qInfo() << "VDeclarationPicture: no picture for" << name;
        return;
    }
    const QString path = QDir(QLatin1String(kFolder)).filePath(name);
    if (QFile::exists(path) && declarationShowFile(label, path))
        return;
    const QString address = url(name, sizeQuery);
    QNetworkReply* reply
        = address.isEmpty() ? nullptr : VLiveMgr::getInstance()->downloadFile(name, address, QLatin1String(kFolder));
    if (!reply)
        return;
    // The live manager stores the body first: it connected before.
    QObject::connect(reply, &QNetworkReply::finished, label, [label, name, path] {
        if (label->property(kDeclarationWanted).toString() == name)
            declarationShowFile(label, path);
    });
}
