#pragma once

#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

class QByteArray;
class QJsonValue;

// Result of the SDK initialisation request.
struct VInitInfo
{
    int code = 0;
    QString message;
    int updateType = 0;
    QString updateArg;
    QString version;
    QString description;
};

// Geometry of a top-level window, shared so that popups can centre on it.
struct PCInfo
{
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

Q_DECLARE_METATYPE(VInitInfo)
Q_DECLARE_METATYPE(PCInfo)

// Run-time configuration: text values by key, loaded from
// "Config/GlobalConfig.json" and completed by the SDK-init reply.
// Values are never logged (the table holds the app key and secrets).
class VGlobalConfig : public QObject
{
    Q_OBJECT

public:
    static VGlobalConfig* getInstance();

    bool loadConfigFromFile(const QString& path);
    // The file of the last load, and why it was not loaded ("" when it was).
    QString configFile() const;
    QString loadFailure() const;

    QString getConfig(const QString& key) const;
    int getConfigInt(const QString& key, int defaultValue) const;
    void setConfig(const QString& key, const QString& value);

    QString getAPPKey() const;

    bool parseSDKInit(const QByteArray& body);
    bool parseSDKInit(const QString& body);
    VInitInfo getSDKInit() const;

    PCInfo& getPCInfo();
    PCInfo& getPCInfo_Hall();

    // Text form of a JSON value as stored in the table.
    static QString jsonValueText(const QJsonValue& value);

signals:
    void sigConfigChanged(const QString& key, const QString& value);

private:
    friend class VInstanceOwner;
    explicit VGlobalConfig(QObject* parent = nullptr);

    mutable QReadWriteLock m_lock;
    QHash<QString, QString> m_values;
    QString m_file;
    QString m_loadFailure;
    VInitInfo m_initInfo;
    PCInfo m_pcInfo;
    PCInfo m_pcInfoHall;
};
