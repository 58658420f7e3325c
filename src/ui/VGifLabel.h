#pragma once

#include <QLabel>

// A label that paints its movie frame or pixmap itself, optionally with the
// two top corners rounded.
class VGifLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VGifLabel(QWidget* parent = nullptr);

    void setTopRound(bool roundedTop, int radius);
    bool roundedTop() const { return m_roundedTop; }
    int radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap currentPicture() const;

    bool m_roundedTop = false;
    int m_radius = 10;
};
