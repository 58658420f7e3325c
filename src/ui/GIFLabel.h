#pragma once

#include "GIFStyle.h"

#include <QLabel>
#include <QMovie>

// A label that shows a still picture or plays an animated GIF, both drawn
// inside a white rounded frame.
class GIFLabel : public QLabel
{
    Q_OBJECT
public:
    explicit GIFLabel(QWidget* parent = nullptr);
    ~GIFLabel() override;

    // The file's format is taken from its content, not its name.
    void setImagePath(const QString& path);
    // Negative values are ignored.
    void setRadius(int radius);
    void setFrameWidth(int frameWidth);
    int radius() const { return m_style.radius(); }
    int frameWidth() const { return m_style.frameWidth(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Decoded on a pool thread; only the latest request is shown.
    void showStill(const QString& path, quint64 request);

    GIFStyle m_style;
    quint64 m_request = 0;
    QMovie m_movie;
};
