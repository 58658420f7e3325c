/*
 * Places two avatar pictures on a transparent layer and fades the whole layer in and later out.
 * setCPInfo comes before startFade, because it stores the delays and durations that startFade and
 * the timer slots read. The downloads it starts run independently of the fades, so a picture may
 * arrive while the layer is already visible. clearFade ends both the timers and the downloads.
 */
#include "vFadeCPWidget.h"

#include "KxPromiseError.h"
#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageLoader.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>

vFadeCPWidget::vFadeCPWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(375, 209);
    m_labelAvatarLeft = new QLabel(this);
    m_labelAvatarLeft->setObjectName(QStringLiteral("label_avatarLeft"));
    m_labelAvatarLeft->setGeometry(144, 31, 36, 36);
    m_labelAvatarRight = new QLabel(this);
    m_labelAvatarRight->setObjectName(QStringLiteral("label_avatarRight"));
    m_labelAvatarRight->setGeometry(194, 31, 36, 36);
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &vFadeCPWidget::sltShow);
    connect(&m_hideTimer, &QTimer::timeout, this, &vFadeCPWidget::sltHide);
    m_downloads = new QObject(this);
    // A new object replaces the deleted one at once, so a fetch started after an abort again has
    // an object to belong to.
    connect(this, &vFadeCPWidget::sigAbortRequest, this, [this] {
        delete m_downloads.data();
        m_downloads = new QObject(this);
    });
}

QUrl vFadeCPWidget::avatarUrl(const QString& address)
{
    if (address.isEmpty())
        return QUrl();
    QUrl url(address);
    // The prefix and the address are joined as they stand, with no slash added between them. The
    // scheme check below also covers the joined result: with an empty prefix, "pic/1.png" still
    // has no scheme and gives an empty QUrl.
    if (url.scheme().isEmpty())
        url = QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

void vFadeCPWidget::setCPInfo(const QRect& rect, const QRect& leftRect, const QRect& rightRect, const QString& leftUrl,
                              const QString& rightUrl, int showDelay, int fadeInMs, int hideDelay, int fadeOutMs)
{
    m_rect = rect;
    m_leftRect = leftRect;
    m_rightRect = rightRect;
    m_leftUrl = leftUrl;
    m_rightUrl = rightUrl;
    m_showDelay = showDelay;
    m_fadeInMs = fadeInMs;
    m_hideDelay = hideDelay;
    m_fadeOutMs = fadeOutMs;
    setGeometry(rect);
    m_labelAvatarLeft->setGeometry(leftRect);
    m_labelAvatarRight->setGeometry(rightRect);
    fetchAvatar(leftUrl, m_labelAvatarLeft);
    fetchAvatar(rightUrl, m_labelAvatarRight);
}

void vFadeCPWidget::fetchAvatar(const QString& address, QLabel* label)
{
    const QUrl url = avatarUrl(address);
    if (url.isEmpty())
        return;
    // Checked and decoded on a pool thread; an abort drops the picture.
    QObject* downloads = m_downloads.data();
    // Becomes null if the label is deleted before the picture arrives.
    const QPointer<QLabel> target(label);
    VHttpComm::getInstance()
        ->get(url, kAvatarMaxBytes, kAvatarTimeoutMs, downloads)
        .then(downloads, [](const QByteArray& body) { return VImageLoader::loadDataAsync(body, QSize()); })
        .then(downloads,
              [target](const QImage& picture) {
                  if (target)
                      target->setPixmap(
                          kxUtility::generatePixmap(QPixmap::fromImage(picture), target->size(), target->width()));
              })
        .fail(downloads,
              [](const KxPromiseError& error) { qInfo() << "vFadeCPWidget: no avatar:" << error.message(); });
}

// Shows the layer at opacity 0 and starts both timers together, so m_hideDelay counts from here
// and not from the end of the fade-in. With a show delay of 500, a fade-in of 300 and a hide delay
// of 3000, the layer is fully visible from about 800 to 3000 ms.
void vFadeCPWidget::startFade()
{
    auto* hidden = new QGraphicsOpacityEffect(this);
    hidden->setOpacity(0.0);
    setGraphicsEffect(hidden);
    show();
    m_showTimer.start(m_showDelay);
    m_hideTimer.start(m_hideDelay);
}

void vFadeCPWidget::clearFade()
{
    m_labelAvatarLeft->clear();
    m_labelAvatarRight->clear();
    m_showTimer.stop();
    m_hideTimer.stop();
    hide();
    // The labels are already cleared; without the abort, a download still running could fill them
    // again.
    emit sigAbortRequest();
}

void vFadeCPWidget::fade(qreal from, qreal to, int durationMs)
{
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(from);
    // Setting a new effect deletes the previous one. Each animation is a child of its effect, so a
    // fade still running ends with it.
    setGraphicsEffect(effect);
    raise();
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(durationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void vFadeCPWidget::sltShow()
{
    fade(0.0, 1.0, m_fadeInMs);
    m_showTimer.stop();
    show();
}

void vFadeCPWidget::sltHide()
{
    // The layer ends fully transparent but still shown; clearFade is what hides it.
    fade(1.0, 0.0, m_fadeOutMs);
    m_hideTimer.stop();
}
