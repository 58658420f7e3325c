/*
 * Sends unsent crash reports to a server one at a time. uploadPending fills a queue from
 * VCrashReportStore, uploadNext posts the first report that can be read, and onReplyFinished
 * records the result and calls uploadNext again. m_reply marks the request in progress and keeps a
 * second one from starting. Success is stored as a marker file, so a failed report is found again
 * by a later uploadPending.
 */
#include "VCrashUploader.h"

#include "VCrashReportStore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {
constexpr int kTransferTimeoutMs = 30000;

QHttpPart textPart(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(value.toUtf8());
    return part;
}

bool appendFilePart(QHttpMultiPart* body, const QString& name, const QString& path, const QString& type)
{
    // The part reads from the file while the request is being sent, so the file belongs to body
    // and lives as long as it does. One that fails to open is also freed with body.
    auto* file = new QFile(path, body);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, type);
    // A quote in the file name would end the quoted value early, so a"b.log is sent as a_b.log.
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(name, QFileInfo(path).fileName().replace(QLatin1Char('"'), QLatin1Char('_'))));
    part.setBodyDevice(file);
    body->append(part);
    return true;
}
} // namespace

VCrashUploader::VCrashUploader(const QString& folder, const QString& database, const QString& application,
                               const QString& version, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_database(database)
    , m_application(application)
    , m_version(version)
    , m_manager(new QNetworkAccessManager(this))
{
}

VCrashUploader::~VCrashUploader() = default;

void VCrashUploader::uploadPending(const QUrl& url)
{
    // Stored before the check, so during a running upload the remaining queue goes to the new
    // address; the queue itself is not read again then.
    m_url = url;
    if (m_reply)
        return;
    m_queue = VCrashReportStore(m_folder).unsent();
    uploadNext();
}

void VCrashUploader::stop()
{
    // Queue and address are emptied before the abort, because the aborted reply emits finished and
    // the uploadNext that follows must find nothing to send.
    m_url.clear();
    m_queue.clear();
    if (m_reply)
        m_reply->abort();
}

void VCrashUploader::uploadNext()
{
    // Goes round again only for reports that could not be read; a started request sets m_reply and
    // ends the loop.
    while (!m_reply && !m_queue.isEmpty() && m_url.isValid()) {
        const QString report = m_queue.takeFirst();
        QHttpMultiPart* body = buildBody(report);
        if (!body)
            continue;
        QNetworkRequest request(m_url);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply* reply = m_manager->post(request, body);
        // The body must outlive the transfer. As a child of the reply it is deleted with it, and
        // its open files go too.
        body->setParent(reply);
        m_reply = reply;
        connect(reply, &QNetworkReply::finished, this, [this, reply, report]() { onReplyFinished(reply, report); });
    }
}

void VCrashUploader::onReplyFinished(QNetworkReply* reply, const QString& report)
{
    reply->deleteLater();
    // Cleared before the signal is emitted, so a slot may call uploadPending at once; the
    // uploadNext at the end then sees the new reply and does nothing.
    if (m_reply == reply)
        m_reply = nullptr;
    // Without an HTTP answer, as after a timeout or an abort, the attribute is empty and the
    // status becomes 0, which counts as failure.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (ok) {
        VCrashReportStore(m_folder).markSent(report);
        qInfo().noquote() << QStringLiteral("崩溃报告已上传: %1").arg(report);
    } else {
        // The error text would repeat the address; keep only the codes.
        qWarning().noquote() << QStringLiteral("崩溃报告上传失败: %1 (HTTP %2, error %3)")
                                    .arg(report)
                                    .arg(status)
                                    .arg(static_cast<int>(reply->error()));
    }
    emit sigReportUploaded(report, ok);
    uploadNext();
}

QHttpMultiPart* VCrashUploader::buildBody(const QString& report) const
{
    auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    body->append(textPart(QStringLiteral("database"), m_database));
    body->append(textPart(QStringLiteral("application"), m_application));
    body->append(textPart(QStringLiteral("version"), m_version));
    // Without the report itself the upload is pointless; the unique_ptr then frees the body with
    // the parts' files.
    if (!appendFilePart(body.get(), QStringLiteral("report"), report, QStringLiteral("text/plain; charset=utf-8")))
        return nullptr;
    const QDir attachments(VCrashReportStore::attachmentFolder(report));
    const QStringList names = attachments.entryList(QDir::Files, QDir::Name);
    // An attachment that cannot be opened is left out and the report is still sent; a missing
    // folder simply gives no names.
    for (const QString& name : names)
        appendFilePart(body.get(), QStringLiteral("attachment"), attachments.absoluteFilePath(name),
                       QStringLiteral("application/octet-stream"));
    return body.release();
}
