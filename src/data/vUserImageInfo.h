#pragma once

#include "E_LoadImageType.h"

#include <QObject>
#include <QString>

// The image addresses of one key (user, union or other resource).
class vUserImageInfo : public QObject
{
    Q_OBJECT
public:
    vUserImageInfo();
    ~vUserImageInfo() override;

    QString getKey() const { return m_key; }
    void setKey(const QString& key);
    // Null for a kind without a URL.
    QString getUrl(E_LoadImageType kind) const;
    // Avatars and pretty-number icons are completed with "ImageResServer";
    // frame and mount URLs are kept as given.
    void setUrl(const QString& url, E_LoadImageType kind);
    QString getHeadFrameId() const { return m_headFrameId; }
    void setHeadFrameId(const QString& id);
    QString getCarId() const { return m_carId; }
    void setCarId(const QString& id);

private:
    static void assign(QString& member, const QString& value);

    QString m_key;
    QString m_avatarUrl;
    QString m_cuteIconUrl;
    QString m_headFrameUrl;
    QString m_mountUrl;
    QString m_headFrameId;
    QString m_carId;
};
