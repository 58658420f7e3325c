#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;

// Posts the reports of a report folder that were not sent yet, one after the
// other, as multipart/form-data: text parts "database", "application",
// "version", the file part "report" and one file part "attachment" per copied
// file. A 2xx answer marks the report sent; anything else leaves it for the
// next start.
class VCrashUploader : public QObject
{
    Q_OBJECT

public:
    VCrashUploader(const QString& folder, const QString& database, const QString& application, const QString& version,
                   QObject* parent = nullptr);
    ~VCrashUploader() override;

    void uploadPending(const QUrl& url);
    void stop();

signals:
    void sigReportUploaded(const QString& report, bool ok);

private:
    void uploadNext();
    void onReplyFinished(QNetworkReply* reply, const QString& report);
    // Parts parented to the returned body; null when the report cannot be read.
    QHttpMultiPart* buildBody(const QString& report) const;

    QString m_folder;
    QString m_database;
    QString m_application;
    QString m_version;
    QUrl m_url;
    QStringList m_queue;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
};
