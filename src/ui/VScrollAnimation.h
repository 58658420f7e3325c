#pragma once

#include "ScrollBannerItem.h"

#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>

class QImage;
class QLabel;
namespace QtPromise {
template <typename T> class QPromise;
}

namespace Ui {
class VScrollAnimation;
}

// Large banner queue: optional animation, background picture, one or two
// round avatars and a scrolling text line. Each banner stays as long as its
// text needs to scroll past once (or for good when persistent). A left
// click enters the banner's room. GUI thread only.
class VScrollAnimation : public QWidget
{
    Q_OBJECT
public:
    // Banners held, the shown one included; past it the oldest waiting one
    // is dropped.
    static constexpr int kMaxQueued = 50;
    // A background or avatar picture larger than this is not downloaded.
    static constexpr qint64 kMaxPictureBytes = 4LL * 1024 * 1024;

    explicit VScrollAnimation(QWidget* parent = nullptr);
    ~VScrollAnimation() override;

    void addBannerItem(const ScrollBannerItem& item);
    void clearBanner();
    // True when a queued item is exclusive.
    bool hasPendingItem() const;
    bool isEmpty() const { return m_queue.isEmpty(); }
    int queueSize() const { return m_queue.size(); }
    QVector<ScrollBannerItem> queueSnapshot() const { return m_queue; }
    const QTimer& displayTimer() const { return m_displayTimer; }

signals:
    // Aborts every download still running for the banner.
    void sigAbortRequest();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void sltStopAnimation();

private:
    using PictureHandler = std::function<void(const QImage&)>;
    using BodyHandler = std::function<void(const QByteArray&)>;

    void reset();
    void playHead();
    void layoutFor(const ScrollBannerItem& item);
    void showLocalAvatars(const ScrollBannerItem& item);
    void requestAvatars(const ScrollBannerItem& item);
    void requestBackground(const QString& url);
    void playAnimation(const ScrollBannerItem& item);
    // Downloads and decodes on a pool thread; the handler runs only while the
    // banner is still the one shown.
    void download(const QString& url, PictureHandler handler);
    // The downloaded picture; arrived (when set) sees the body first.
    QtPromise::QPromise<QImage> fetch(const QString& url, const BodyHandler& arrived);
    void decode(const QtPromise::QPromise<QImage>& picture, PictureHandler handler);
    void abortDownloads();
    QPixmap roundAvatar(const QPixmap& picture) const;
    void showAvatar(QLabel* label, const QImage& picture);

    std::unique_ptr<Ui::VScrollAnimation> ui;
    QObject* m_downloads = nullptr; // parent of the shown banner's downloads
    QVector<ScrollBannerItem> m_queue;
    QTimer m_displayTimer;
    int m_avatarWidth = 40;
    int m_avatarHeight = 40;
};
