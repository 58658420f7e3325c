#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QGridLayout;
class QVBoxLayout;
class vViewGifLabel;
class vViewImageLabel;

// The frameless viewer of one chat picture: a GIF in a 530 x 530 area, a
// still in an area sized from the picture and the screen; dragged by its
// 48-pixel title band. Only BMP, JPEG, PNG and GIF files reach a decoder,
// after their headers passed the picture guard.
class vChatImageView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGifArea = 530;
    static constexpr int kTitleHeight = 48;

    explicit vChatImageView(QWidget* parent = nullptr);

    // Shows a file; the caller shows the window.
    void toShowImageView(const QString& path);

    // 1 GIF; 0 BMP, JPEG or PNG; -1 unrecognised or unreadable (first bytes).
    static int getImageType(const QString& path);
    // From the GIF's own header; invalid for an unreadable or refused file.
    static QSize getGifSize(const QString& path);
    // The GIF's play size in the 530 x 530 area.
    static QSize gifPictureSize(const QSize& picture);
    // The still picture's area for a picture on a screen.
    static QSize stillAreaSize(const QSize& picture, const QSize& screen);

    QSize screenSize() const { return QSize(m_screenWidth, m_screenHeight); }
    vViewImageLabel* imageWidget() const { return m_image; }
    vViewGifLabel* gifLabel() const { return m_gifLabel; }
    QWidget* gifArea() const { return m_gifArea; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void showGif(const QString& path);
    void showStill(const QString& path);

    QVBoxLayout* m_outerLayout = nullptr;
    QFrame* m_frame = nullptr;
    QWidget* m_top = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_close = nullptr;
    QWidget* m_main = nullptr;
    vViewImageLabel* m_image = nullptr;
    QWidget* m_gifArea = nullptr;
    vViewGifLabel* m_gifLabel = nullptr;
    bool m_dragging = false;
    int m_screenHeight = 0;
    int m_screenWidth = 0;
    QPoint m_dragOffset;
};
