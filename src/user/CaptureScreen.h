#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class ControlWidget;

// The full-screen selector of a report screenshot: the desktop frozen and
// dimmed, a rectangle drawn, moved and resized on it, its part saved on
// "完成" and handed on by signalCompleteCature.
class CaptureScreen : public QWidget
{
    Q_OBJECT
public:
    enum CaptureState
    {
        NoSelection = 0,
        Selecting = 1,
        Selected = 2,
        Moving = 3,
        Moved = 4,
        Resizing = 5,
        Resized = 6,
        PresetSelected = 8,
    };
    enum HandleId
    {
        NoHandle = 0,
        TopLeft = 1,
        TopRight = 2,
        BottomLeft = 3,
        BottomRight = 4,
        LeftEdge = 5,
        TopEdge = 6,
        RightEdge = 7,
        BottomEdge = 8,
    };

    // Grabs the whole desktop at once.
    explicit CaptureScreen(QWidget* parent = nullptr);
    // Works on the given picture instead of the desktop.
    explicit CaptureScreen(const QPixmap& desktop, QWidget* parent = nullptr);
    ~CaptureScreen() override;

    // Left and top of the smaller coordinates, a width or height of 0 made 1.
    static QRect rectFromPoints(const QPoint& a, const QPoint& b);
    // The lower-case hexadecimal MD5 of a file, "" when it cannot be read.
    static QString fileMd5(const QString& path);
    static QByteArray readFileBytes(const QString& path);
    // Where the captures are written (relative to the working folder).
    static QString screenFolder();

    int captureState() const { return m_state; }
    QRect selectionRect() const { return m_selection; }
    QPixmap selectionPixmap() const { return m_selectionPixmap; }
    // The handle square under a point of the selector, NoHandle when none.
    int hitHandle(const QPoint& point) const;
    ControlWidget* controlBar() const { return m_controlBar; }

signals:
    void signalCompleteCature(QPixmap catureImage, QString ImageMD5, QByteArray ImageBinary);

public slots:
    void finishCapture();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initWindow();
    void cancelCapture();
    QRect currentRect() const;
    QRect movedRect() const;
    QRect resizedRect() const;
    // The selection, its handles, its picture and the bar after a change.
    void refreshSelection();
    void placeControlBar();
    void drawHandles(QPainter& painter) const;
    void followCursor(const QPoint& point);
    // Saves the selection as a PNG file of the screen folder and reads its
    // digest and bytes back; both empty when the file cannot be written.
    void saveSelection(QString* digest, QByteArray* bytes) const;

    QPixmap m_desktop;
    int m_desktopWidth = 0;
    int m_desktopHeight = 0;
    QPixmap m_selectionPixmap;
    QPoint m_begin;
    QPoint m_end;
    QPoint m_moveStart;
    QPoint m_moveEnd;
    QPoint m_resizePoint;
    QPoint m_pressPoint;
    int m_state = NoSelection;
    int m_pressHandle = NoHandle;
    QRect m_selection;
    // In hit-test order: top-left, top, top-right, right, bottom-right,
    // bottom, bottom-left, left.
    std::array<QRect, 8> m_handles {};
    ControlWidget* m_controlBar = nullptr;
};
