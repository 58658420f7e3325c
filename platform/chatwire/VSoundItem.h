#pragma once

#include "VMsgItem.h"

#include <QString>

// Sound element (kind 2): length in seconds, the local file that is played,
// the download URL, the file name (may be empty) and the download state
// (VMsgItem::FileState: 2 downloaded, 3 failed, other values downloading).
class VSoundItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VSoundItem(QObject* parent = nullptr);

    int getSeconds() const;
    QString getSoundPath() const;
    QString getFileUrl() const;
    QString getFileName() const;
    int getDownloadState() const;

    void setSeconds(int seconds);
    void setSoundPath(const QString& path);
    void setFileUrl(const QString& url);
    void setFileName(const QString& name);
    void setDownloadState(int state);

    QJsonObject toJson() const override;

private:
    int m_seconds = 0;
    QString m_soundPath;
    QString m_fileUrl;
    QString m_fileName;
    int m_state = FileNone;
};
