#pragma once

#include "vBannerTitleInfo.h"

#include <QString>
#include <QWidget>

// The look of a countdown title.
struct vBannerTitleSkin
{
    QString bgImage;
    QString logoImage;
    QString logoBorderColor;
    QString logoBorderWidth;
    QString badgeBorderColor;
    QString badgeBgColor;
    QString badgeTextColor;
};

// An activity badge at the right edge of a room area; the manager drives
// the titles only through these operations.
class vBannerTitleBase : public QWidget
{
    Q_OBJECT
public:
    explicit vBannerTitleBase(QWidget* parent = nullptr);
    ~vBannerTitleBase() override;

    const vBannerTitleInfo& info() const { return m_info; }

public slots:
    virtual void updateView() = 0;
    virtual void closeTitle() = 0;
    virtual void setInfo(const QString& key, const vBannerTitleInfo& info);
    // Opens the record's jump address below the H5 server.
    virtual void openJumpUrl(bool half);
    virtual bool isShowable() const;
    virtual void setSkin(const vBannerTitleSkin& skin);
    virtual int offsetY() const;

signals:
    void sigRequestClose();

protected:
    vBannerTitleInfo m_info;
};
