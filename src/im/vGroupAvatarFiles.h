#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class VInstanceOwner;

// The local files of a group's member avatars for the group pictures of the
// friend chat: a missing file stands as ":/default.jpg" and is downloaded,
// once for each time it is asked for while still missing.
class vGroupAvatarFiles : public QObject
{
    Q_OBJECT
public:
    static vGroupAvatarFiles* getInstance();

    // The files in the order of urls; key names the group's logo folder.
    QStringList pictureFiles(const QString& key, const QStringList& urls);
    int downloadsRunning() const { return m_running; }
    int downloadsStarted() const { return m_started; }

private:
    friend class VInstanceOwner;
    vGroupAvatarFiles();

    void fetch(const QString& path, const QString& url);

    int m_running = 0;
    int m_started = 0;
};
