#pragma once

#include "VMsgItem.h"

#include <QString>

// Picture element (kind 1): a preview and a full picture, each a local path
// and a URL, and the download state (VMsgItem::FileState; 2 = ready).
class VImageItem : public VMsgItem
{
    Q_OBJECT

public:
    explicit VImageItem(QObject* parent = nullptr);

    QString getPreviewPath() const;
    QString getPreviewUrl() const;
    QString getFullPath() const;
    QString getFullUrl() const;
    int getState() const;

    void setPreview(const QString& path, const QString& url);
    void setFull(const QString& path, const QString& url);
    void setPreviewPath(const QString& path);
    void setFullPath(const QString& path);
    void setState(int state);

    QJsonObject toJson() const override;

private:
    QString m_previewPath;
    QString m_previewUrl;
    QString m_fullPath;
    QString m_fullUrl;
    int m_state = FileNone;
};
