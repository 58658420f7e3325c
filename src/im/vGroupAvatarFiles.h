#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class VInstanceOwner;

// The local files of a group's member avatars for the group pictures of the
// friend chat: a missing file stands as ":/default.jpg" and is downloaded,
// one download per address at a time and, after a failure, not again before
// the pause has passed.
class vGroupAvatarFiles : public QObject
{
    Q_OBJECT
public:
    static vGroupAvatarFiles* getInstance();

    // The files in the order of urls; key names the group's logo folder.
    QStringList pictureFiles(const QString& key, const QStringList& urls);
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }
    bool isFetching(const QString& url) const { return m_fetching.contains(url); }
    int downloadsStarted() const { return m_started; }

private:
    friend class VInstanceOwner;
    vGroupAvatarFiles();

    void fetch(const QString& path, const QString& url);

    QSet<QString> m_fetching;
    QHash<QString, qint64> m_failedAt;
    QElapsedTimer m_clock;
    int m_retryPauseMs = 60000;
    int m_started = 0;
};
