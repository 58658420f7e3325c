#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QByteArray;

// Downloads the files of received pictures and sounds into a cache folder
// (file names are a hash of the URL, so a URL never picks the path). One
// download per URL, however many elements wait for it; at most kMaxFileBytes
// each, aborted as it arrives past that.
class VImFileFetcher : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const QString& path, bool ok)>;
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

    explicit VImFileFetcher(QObject* parent = nullptr);

    // Default "cache/im" below the working folder.
    void setFolder(const QString& folder);
    QString folder() const;
    void setTimeoutMs(int ms);
    QString localPathFor(const QString& url) const;

    // done runs on this thread (also when the file is already there), unless
    // context is gone by then. Only http and https URLs are fetched.
    void fetch(const QString& url, QObject* context, Done done);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        Done done;
    };

    void start(const QString& url);
    void store(const QString& url, const QByteArray& body);
    void settle(const QString& url, const QString& path, bool ok);

    QString m_folder = QStringLiteral("cache/im");
    int m_timeoutMs = 30000;
    QHash<QString, QList<Waiter>> m_waiting;
};
