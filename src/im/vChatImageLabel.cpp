#include "vChatImageLabel.h"

#include "KxPromiseError.h"
#include "vChatImageFormat.h"
#include "VHttpComm.h"
#include "VImageLoader.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>

#include <cstdlib>

namespace {
constexpr qint64 kChatImageRetrySecs = 2;
} // namespace

vChatImageLabel::vChatImageLabel(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setFixedSize(80, 20);
    setText(QStringLiteral("加载中"));
}

QSize vChatImageLabel::coverSize(const QSize& picture)
{
    return picture.scaled(kCoverSide, kCoverSide, Qt::KeepAspectRatioByExpanding);
}

void vChatImageLabel::setRetry(std::function<void()> retry)
{
    m_retry = std::move(retry);
}

void vChatImageLabel::setImage(const QString& localPath, const QString& url)
{
    m_localPath = localPath;
    m_url = url;
    if (!localPath.isEmpty() && QFileInfo(localPath).isFile())
        loadImage();
    else
        requestFile();
}

void vChatImageLabel::requestFile()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (std::llabs(now - m_lastRequestSecs) < kChatImageRetrySecs)
        return;
    m_lastRequestSecs = now;
    if (m_retry)
        m_retry();
}

void vChatImageLabel::loadImage()
{
    const vChatImageFormat::Kind kind = vChatImageFormat::sniff(m_localPath);
    const QSize size = vChatImageFormat::headerSize(m_localPath, kind);
    if (!size.isValid())
        return;
    const QSize shown = coverSize(size);
    const quint64 call = ++m_loadCall;
    if (kind == vChatImageFormat::Gif) {
        setShownSize(shown);
        startMovie(m_localPath);
        m_shown = true;
        logShown();
        emit sigPictureShown();
        return;
    }
    const QString path = m_localPath;
    VImageLoader::loadAsync(path, shown)
        .then(this,
              [this, call, shown, path](const QImage& image) {
                  if (call != m_loadCall)
                      return;
                  m_movie.stop();
                  setShownSize(shown);
                  setPixmap(QPixmap::fromImage(image));
                  m_shown = true;
                  logShown();
                  emit sigPictureShown();
              })
        .fail([] {});
}

void vChatImageLabel::logShown() const
{
    qInfo().noquote() << "GIF加载成功" << m_localPath << VHttpComm::safeUrlText(QUrl(m_url));
}

void vChatImageLabel::startMovie(const QString& path)
{
    if (m_movie.state() == QMovie::Running)
        return;
    m_movie.setFormat(vChatImageFormat::formatName(vChatImageFormat::Gif));
    m_movie.setFileName(path);
    setMovie(&m_movie);
    m_movie.start();
}

void vChatImageLabel::setShownSize(const QSize& size)
{
    setScaledContents(true);
    setFixedSize(size);
    m_movie.setScaledSize(size);
}

void vChatImageLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (m_shown)
        return;
    if (m_url.isEmpty()) {
        setText(QStringLiteral("加载失败"));
        return;
    }
    requestFile();
}

void vChatImageLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit sigMouseDoubleClick();
}
