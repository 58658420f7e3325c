#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

class QLabel;

// The couple layer over a large car: two round avatars that fade in and out.
class vFadeCPWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vFadeCPWidget(QWidget* parent = nullptr);

    // Avatar downloads: at most this many bytes, this long.
    static constexpr qint64 kAvatarMaxBytes = 2 * 1024 * 1024;
    static constexpr int kAvatarTimeoutMs = 10000;

    // The address an avatar is fetched from: one without a scheme gets the
    // "ImageResServer" prefix; only http and https are fetched (else empty).
    static QUrl avatarUrl(const QString& address);

    void setCPInfo(const QRect& rect, const QRect& leftRect, const QRect& rightRect, const QString& leftUrl,
                   const QString& rightUrl, int showDelay, int fadeInMs, int hideDelay, int fadeOutMs);
    void startFade();
    void clearFade();

signals:
    void sigAbortRequest();

public slots:
    void sltShow();
    void sltHide();

private:
    void fetchAvatar(const QString& address, QLabel* label);
    void fade(qreal from, qreal to, int durationMs);

    QLabel* m_labelAvatarLeft = nullptr;
    QLabel* m_labelAvatarRight = nullptr;
    QRect m_rect;
    QRect m_leftRect;
    QRect m_rightRect;
    QString m_leftUrl;
    QString m_rightUrl;
    int m_showDelay = 0;
    int m_fadeInMs = 0;
    int m_hideDelay = 0;
    int m_fadeOutMs = 0;
    QTimer m_showTimer;
    QTimer m_hideTimer;
    // Parent of the downloads in flight; replaced on sigAbortRequest.
    QPointer<QObject> m_downloads;
};
