// File transfers of the live manager: downloads, effect movies, the cover
// and log uploads.
#include "VLiveMgr.h"

#include "kxUtility.h"
#include "ResourceCmd.h"
#include "VDownloadStore.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLiveRequest.h"
#include "VSpriteSheetLoader.h"
#include "ZipUtils.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrlQuery>

namespace {
using QtPromise::QPromise;

constexpr int kCoverUploadTimeoutMs = 30000;
constexpr int kRoomCoverType = 8;
constexpr int kCoverInReview = 4034;
constexpr int kPictureInReview = 4042;
constexpr qint64 kMaxLogUploadBytes = qint64(20) * 1024 * 1024;
const char kLogKind[] = "kx_img";

QString logFolder()
{
    return QDir::current().absoluteFilePath(QStringLiteral("log"));
}

bool isBareName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

// The canonical path of a bare name inside the log folder (the plain path
// of a missing file); empty for anything else (separators, "..", links
// leading out).
QString logEntryPath(const QString& name)
{
    if (!isBareName(name))
        return QString();
    const QString root = QFileInfo(logFolder()).canonicalFilePath();
    if (root.isEmpty())
        return QString();
    const QString plain = QDir(root).filePath(name);
    if (!QFileInfo(plain).exists() && !QFileInfo(plain).isSymLink())
        return plain;
    const QString path = QFileInfo(plain).canonicalFilePath();
    if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return QString();
    return path;
}

// The log folder's entry that path names, also for a missing file.
QString logEntryOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    return QDir(QFileInfo(info.absolutePath()).canonicalFilePath()).filePath(info.fileName());
}
} // namespace

bool VLiveMgr::isBareFileName(const QString& fileName)
{
    return isBareName(fileName) && QFileInfo(fileName).fileName() == fileName;
}

// A refused name gives no reply; callers check it.
QNetworkReply* VLiveMgr::downloadFile(const QString& fileName, const QString& url, const QString& dir)
{
    const QString name = QFileInfo(fileName).fileName();
    if (!isBareFileName(fileName)) {
        qInfo() << "downloadFile refused name" << fileName;
        return nullptr;
    }
    QDir().mkpath(dir);
    const QString path = QDir(dir).absoluteFilePath(name);
    if (!QDir::cleanPath(path).startsWith(QDir(dir).absolutePath() + QLatin1Char('/')))
        return nullptr;
    QNetworkReply* reply = VHttpComm::getInstance()->getNetworkManager()->get(QNetworkRequest(QUrl(url)));
    connect(reply, &QNetworkReply::finished, this, [reply, path]() {
        const QByteArray data = reply->readAll();
        reply->deleteLater();
        if (VDownloadStore::succeeded(reply) && !data.isEmpty())
            VDownloadStore::saveWhole(path, data);
    });
    return reply;
}

bool VLiveMgr::zipFile(const QString& path)
{
    return ZipUtils::zipFile(path);
}

QByteArray VLiveMgr::readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data;
    for (QByteArray block = file.read(10240); !block.isEmpty(); block = file.read(10240))
        data += block;
    return data;
}

// Effect movies.

void VLiveMgr::downloadMovie(const QString& url, const QString& folder, bool trimmed, SheetCallback callback)
{
    VSpriteSheetLoader::getInstance()->downloadMovie(url, folder, trimmed, std::move(callback));
}

// Uploads.

// The resource server's upload address; the signature binds the storage
// path to the session's tick token.
QUrl VLiveMgr::uploadUrl(const QString& logoType, const QString& filePath) const
{
    QUrl url(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ResURLServer")));
    url.setPath(QStringLiteral("/resource/upload"));
    const QByteArray sign
        = QCryptographicHash::hash((filePath + tickToken).toUtf8(), QCryptographicHash::Md5).toHex().toUpper();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    query.addQueryItem(QStringLiteral("logoType"), QString::fromLatin1(QUrl::toPercentEncoding(logoType)));
    query.addQueryItem(QStringLiteral("filePath"), QString::fromLatin1(QUrl::toPercentEncoding(filePath)));
    query.addQueryItem(QStringLiteral("sign"), QString::fromLatin1(sign));
    url.setQuery(query);
    return url;
}

QPromise<QByteArray> VLiveMgr::postUpload(const QString& logoType, const QString& filePath, const QByteArray& body)
{
    return VHttpComm::getInstance()->post(uploadUrl(logoType, filePath), body, 0);
}

// The upload's own failures reject with their text, the server's with its
// code; every rejection reaches the caller unchanged. An answer that is not
// a number counts as 0.
QPromise<void> VLiveMgr::uploadRoomCover(int type, const QString& target, const QByteArray& image)
{
    if (image.isEmpty())
        return QtPromise::resolve();
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QPointer<VLiveMgr> live(this);
    return ResourceCmd_createLogoUploadInfo(type, target)
        .then([live, image](const KxServerResponse& reply) {
            vCheckCode(reply);
            if (!reply.pbMsg || !live)
                throw QStringLiteral("上传封面数据空%1").arg(reply.code);
            live->coverLogoType = reply.pbMsg->stringValue(QStringLiteral("logoType"));
            live->coverFilePath = reply.pbMsg->stringValue(QStringLiteral("filePath"));
            return live->postUpload(live->coverLogoType, live->coverFilePath, image).timeout(kCoverUploadTimeoutMs);
        })
        .then([live, userId](const QByteArray& answer) {
            if (answer.trimmed().toInt() != 0)
                throw QStringLiteral("上传封面数据失败:%1").arg(QString::fromUtf8(answer));
            return ResourceCmd_reportNewRoomLogoUrl(userId, live ? live->coverFilePath : QString());
        })
        .then([live](const KxServerResponse& reply) {
            if (reply.code == kCoverInReview && live)
                live->showBox(QStringLiteral("封面审核中，审核过程不影响开播"));
            else if (reply.code == kPictureInReview && live)
                live->showBox(QStringLiteral("图片审核中，请稍后，审核并不影响您的开播，请继续"));
            else
                vCheckCode(reply);
        });
}

// The cover picked when going live, uploaded only when it was changed.
QPromise<void> VLiveMgr::uploadLogoFile(const QString& target, const QString& path)
{
    if (!coverImageChanged)
        return QtPromise::resolve();
    return uploadRoomCover(kRoomCoverType, target, readFileBytes(path));
}

// One post per file and entry of the caller's channels, paired in order; the
// answers joined in file order, each followed by "-".
QPromise<QString> VLiveMgr::uploadImage(const QList<stUploadInfo>& channels, const QList<QByteArray>& files)
{
    QVector<QPromise<QByteArray>> posts;
    for (int i = 0; i < channels.size() && i < files.size(); ++i)
        posts.append(postUpload(channels.at(i).logoType, channels.at(i).filePath, files.at(i)));
    return QtPromise::all(posts).then([](const QVector<QByteArray>& answers) {
        QString joined;
        for (const QByteArray& answer : answers)
            joined += QString::fromUtf8(answer) + QLatin1Char('-');
        return joined;
    });
}

// Log uploads.

// The server names a log by its bare file name (types 2 and 3) or the log
// folder's list (type 5); nothing outside the log folder is read.
void VLiveMgr::processUploadLog(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !pbMsg->hasField(QStringLiteral("type")))
        return;
    int type = -1;
    pbMsg->getInt32(QStringLiteral("type"), type, -1);
    const QStringList params = pbMsg->getRepeatedString(QStringLiteral("params"));
    qInfo() << "上传日志类型" << type;
    if (type != 2 && type != 3 && type != 5)
        return;
    if (params.isEmpty()) {
        qInfo() << "上传日志参数为空";
        return;
    }
    if (type != 5) {
        const QString path = logEntryPath(params.first());
        if (path.isEmpty()) {
            qInfo() << "上传日志名不可用" << params.first();
            return;
        }
        uploadLogFile(path, type, true);
        return;
    }
    uploadLogList(params.first());
}

// "log/filename.txt": name, tab, size per file of the named log folder
// (the log folder itself for ".").
void VLiveMgr::uploadLogList(const QString& folderName)
{
    const QString folder
        = folderName == QLatin1String(".") ? QFileInfo(logFolder()).canonicalFilePath() : logEntryPath(folderName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        qInfo() << "上传日志名不可用" << folderName;
        return;
    }
    const QStringList names = kxUtility::getFileNames(folder, QStringList());
    if (names.isEmpty())
        return;
    const QString listPath = QDir(logFolder()).filePath(QStringLiteral("filename.txt"));
    QSaveFile list(listPath);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&list);
    for (const QString& name : names)
        out << name << '\t' << QFileInfo(QDir(folder).filePath(name)).size() << '\n';
    out.flush();
    if (!list.commit())
        return;
    uploadLogFile(listPath, 5, false);
}

QString VLiveMgr::logStoragePath(int type, const QString& fileName)
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (type == 2 || type == 3)
        return QStringLiteral("app/kx/logPC/%1/%2/%3")
            .arg(userId, type == 2 ? QStringLiteral("IM") : QStringLiteral("Custom"), fileName);
    if (type == 5)
        return QStringLiteral("app/kx/logPC/%1/%2").arg(userId, fileName);
    return QString();
}

// Only files of the log folder go out, up to a size cap; the zip is made
// in a temporary folder that is gone once the bytes are read.
void VLiveMgr::uploadLogFile(const QString& path, int type, bool zip)
{
    if (path.isEmpty()) {
        qInfo() << "上传日志名为空" << path;
        return;
    }
    qInfo() << "请求上传日志" << path;
    const QString fileName = QFileInfo(path).fileName();
    QString storage = logStoragePath(type, fileName);
    if (storage.isEmpty()) {
        qInfo() << "上传类型不存在" << path << type;
        return;
    }
    const QString local = logEntryPath(fileName);
    if (local.isEmpty() || local != logEntryOf(path)) {
        qInfo() << "上传日志名不可用" << path;
        return;
    }
    if (QFileInfo(local).size() > kMaxLogUploadBytes) {
        qInfo() << "上传日志过大" << path;
        return;
    }
    QByteArray body;
    QTemporaryDir scratch;
    const QString copy = scratch.isValid() ? QDir(scratch.path()).filePath(fileName) : QString();
    // A file that cannot be read goes out empty (zipped: one empty entry).
    if (zip && !copy.isEmpty() && (QFile::copy(local, copy) || !QFileInfo::exists(local)) && zipFile(copy)) {
        storage += QStringLiteral(".zip");
        body = readFileBytes(copy + QStringLiteral(".zip"));
    } else {
        body = readFileBytes(local);
    }
    // The answer is not examined; nothing reports the outcome.
    postUpload(QLatin1String(kLogKind), storage, body).fail([] {});
}
