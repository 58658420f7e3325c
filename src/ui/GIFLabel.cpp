#include "GIFLabel.h"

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
    m_movie.stop();
    QLabel::clear();
}

void GIFLabel::setImagePath(const QString& path)
{
    m_movie.stop();
    clear();

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return;

    if (reader.format() == "gif") {
        setMovie(&m_movie);
        m_movie.setFormat("gif");
        m_movie.setFileName(path);
        m_movie.start();
        return;
    }
    setPixmap(QPixmap::fromImage(reader.read()));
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
