#pragma once

#include <QLabel>
#include <QSize>

class QMovie;

// The viewer's GIF: played at a fixed size that the wheel grows or shrinks
// in 10-pixel steps, up to the view size and down to 120.
class vViewGifLabel : public QLabel
{
    Q_OBJECT

public:
    explicit vViewGifLabel(QWidget* parent = nullptr);
    ~vViewGifLabel() override;

    void setViewSize(int width, int height);
    // A running movie keeps its file.
    void playFile(const QString& path);
    void setGifSize(int width, int height);

    QSize gifSize() const { return m_gifSize; }
    QMovie* movie() const { return m_movie; }
    // The size after one wheel step from `current` (delta > 0 grows).
    static QSize wheelStep(const QSize& current, int delta, const QSize& view);

signals:
    void sigMouseDoubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QMovie* m_movie = nullptr;
    QSize m_gifSize;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
};
