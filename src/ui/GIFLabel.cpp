/*
 * Routes a picture by its content: a GIF plays through the member movie, any other readable format
 * is loaded asynchronously as a still. Each setImagePath first stops the movie, empties the label
 * and takes a new request number, so an unreadable or refused file leaves it blank. The movie
 * follows the label's size, and hiding stops it until the next show.
 */
#include "GIFLabel.h"

#include "KxPromiseError.h"
#include "VImageLoader.h"
#include "VPictureGuard.h"

#include <QDebug>
#include <QImageReader>
#include <QResizeEvent>

GIFLabel::GIFLabel(QWidget* parent)
    : QLabel(parent)
{
    m_style.setRadius(8);
    m_style.setFrameWidth(0);
    setStyle(&m_style);
}

GIFLabel::~GIFLabel()
{
    // m_movie is destroyed before the QLabel base, so the label lets go of it here first.
    m_movie.stop();
    QLabel::clear();
}

void GIFLabel::setImagePath(const QString& path)
{
    m_movie.stop();
    clear();
    const quint64 request = ++m_request;

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return;

    if (reader.format() == "gif") {
        QString reason;
        // QMovie decodes the file itself, so the loader's limits are applied here beforehand.
        if (!VPictureGuard::checkFile(path, VImageLoader::kMaxSide, VImageLoader::kMaxPixels, &reason)) {
            qWarning() << "GIFLabel: picture refused:" << reason;
            return;
        }
        setMovie(&m_movie);
        m_movie.setFormat("gif");
        m_movie.setFileName(path);
        m_movie.start();
        return;
    }
    showStill(path, request);
}

void GIFLabel::showStill(const QString& path, quint64 request)
{
    VImageLoader::loadAsync(path, QSize())
        .then(this,
              [this, request](const QImage& image) {
                  // If request 1 finishes after request 2 began, 1 no longer equals m_request and
                  // the older picture is dropped.
                  if (request == m_request)
                      setPixmap(QPixmap::fromImage(image));
              })
        .fail(this, [](const KxPromiseError& error) { qWarning() << "GIFLabel:" << error.message(); });
}

void GIFLabel::setRadius(int radius)
{
    m_style.setRadius(radius);
    update();
}

void GIFLabel::setFrameWidth(int frameWidth)
{
    m_style.setFrameWidth(frameWidth);
    update();
}

void GIFLabel::resizeEvent(QResizeEvent* event)
{
    m_movie.setScaledSize(event->size());
    QLabel::resizeEvent(event);
}

void GIFLabel::showEvent(QShowEvent* event)
{
    if (m_movie.isValid() && m_movie.state() != QMovie::Running)
        m_movie.start();
    QLabel::showEvent(event);
}

void GIFLabel::hideEvent(QHideEvent* event)
{
    m_movie.stop();
    QLabel::hideEvent(event);
}
