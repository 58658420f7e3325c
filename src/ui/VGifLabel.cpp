/*
 * Replaces QLabel's own painting, so text and alignment have no effect. Each paint takes the
 * movie's current frame, or the pixmap when there is no valid movie, and draws it from the top
 * left.
 */
#include "VGifLabel.h"

#include <QMovie>
#include <QPainter>
#include <QPainterPath>

VGifLabel::VGifLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void VGifLabel::setTopRound(bool roundedTop, int radius)
{
    m_roundedTop = roundedTop;
    m_radius = radius;
    update();
}

QPixmap VGifLabel::currentPicture() const
{
    if (movie() && movie()->isValid())
        return movie()->currentPixmap();
    return pixmap(Qt::ReturnByValue);
}

void VGifLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPixmap picture = currentPicture();
    if (picture.isNull())
        return;
    if (hasScaledContents())
        picture = picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    if (!m_roundedTop) {
        painter.drawPixmap(0, 0, picture);
        return;
    }

    QPixmap rounded(picture.size());
    rounded.fill(Qt::transparent);
    QPainter inner(&rounded);
    inner.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // Extended below the label so only the top corners are rounded.
    clip.addRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius);
    // At height 100 and radius 10 the clip is 110 high, so its lower curves start at y 100, just
    // out of sight.
    inner.setClipPath(clip);
    inner.drawPixmap(0, 0, picture);
    // Painting on rounded must end before it is drawn as a source.
    inner.end();
    painter.drawPixmap(0, 0, rounded);
}
