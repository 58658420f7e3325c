#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class VLogoFrame;
}

// 22-pixel avatar badge: round avatar, head frame and head stamp on top.
class VLogoFrame : public QWidget
{
    Q_OBJECT
public:
    explicit VLogoFrame(QWidget* parent = nullptr);
    ~VLogoFrame() override;

    // Shows the round version of the file when it passes the image check.
    void showLogo(const QString& path);
    // Shows the head-frame file unchanged when it passes the image check.
    void showFrame(const QString& path);
    // Avatar, head frame and head stamp of a user; missing files are fetched
    // through the image cache and shown when they arrive. The last two
    // arguments are not read.
    void setUserLogo(const QString& userId, const QString& frameId, const QString& stampKey,
                     const QString& unused1 = QString(), const QString& unused2 = QString());

    // The 18-pixel round version of a picture.
    static QPixmap roundPicture(const QPixmap& picture);

private:
    void loadAvatar(const QString& userId);
    void loadFrame(const QString& userId, const QString& frameId);
    void loadStamp(const QString& stampKey);
    // False once a later setUserLogo() has replaced request.
    bool stillCurrent(quint64 request) const;

    std::unique_ptr<Ui::VLogoFrame> ui;
    quint64 m_request = 0;
};
