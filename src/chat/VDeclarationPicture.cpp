#include "VDeclarationPicture.h"

#include "VGlobalConfig.h"
#include "VLiveMgr.h"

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
    // Joined to the server's address as it stands; the name cannot add a query.
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("KxResServer"))
        + QStringLiteral("app/images/activity/xuanyan/%1?%2")
              .arg(QString::fromLatin1(QUrl::toPercentEncoding(name)), sizeQuery);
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
    QNetworkReply* reply = VLiveMgr::getInstance()->downloadFile(name, url(name, sizeQuery), QLatin1String(kFolder));
    if (!reply)
        return;
    // The live manager stores the body first: it connected before.
    QObject::connect(reply, &QNetworkReply::finished, label, [label, name, path] {
        if (label->property(kDeclarationWanted).toString() == name)
            declarationShowFile(label, path);
    });
}
