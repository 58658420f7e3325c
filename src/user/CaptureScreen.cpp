#include "CaptureScreen.h"

#include "ControlWidget.h"
#include "VGlobalConfig.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTime>

namespace {
constexpr int kHandleSide = 6;
constexpr int kHandleHalf = 3;
constexpr int kBarLeftOfCorner = 88;
constexpr int kBarGap = 7;
constexpr qint64 kDigestBlock = 10240;
const QColor kDimColour(0, 0, 0, 120);
const QColor kSelectionColour(0, 174, 255, 255);
const char kScreenFolder[] = "./res/screen";

// The handle ids in hit-test order.
constexpr std::array<int, 8> kHandleOrder = {
    CaptureScreen::TopLeft,     CaptureScreen::TopEdge,    CaptureScreen::TopRight,   CaptureScreen::RightEdge,
    CaptureScreen::BottomRight, CaptureScreen::BottomEdge, CaptureScreen::BottomLeft, CaptureScreen::LeftEdge,
};

Qt::CursorShape handleCursor(int handle)
{
    switch (handle) {
    case CaptureScreen::TopLeft:
    case CaptureScreen::BottomRight:
        return Qt::SizeFDiagCursor;
    case CaptureScreen::TopRight:
    case CaptureScreen::BottomLeft:
        return Qt::SizeBDiagCursor;
    case CaptureScreen::LeftEdge:
    case CaptureScreen::RightEdge:
        return Qt::SizeHorCursor;
    case CaptureScreen::TopEdge:
    case CaptureScreen::BottomEdge:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

QPixmap grabDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0) : QPixmap();
}
} // namespace

CaptureScreen::CaptureScreen(QWidget* parent)
    : CaptureScreen(grabDesktop(), parent)
{
}

CaptureScreen::CaptureScreen(const QPixmap& desktop, QWidget* parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_desktopWidth(desktop.width())
    , m_desktopHeight(desktop.height())
{
    initWindow();
}

CaptureScreen::~CaptureScreen() = default;

void CaptureScreen::initWindow()
{
    m_controlBar = new ControlWidget(this);
    m_controlBar->setWindowFlags(Qt::FramelessWindowHint);
    m_controlBar->setAutoFillBackground(true);
    m_controlBar->close();
    connect(m_controlBar, &ControlWidget::sigCancelPixmap, this, &CaptureScreen::cancelCapture);
    connect(m_controlBar, &ControlWidget::sigFinishPixmap, this, &CaptureScreen::finishCapture);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    // Covers the grabbed desktop even where no window manager honours full screen.
    setGeometry(0, 0, m_desktopWidth, m_desktopHeight);
    setWindowState(Qt::WindowFullScreen | Qt::WindowActive);
    setMouseTracking(true);
}

QRect CaptureScreen::rectFromPoints(const QPoint& a, const QPoint& b)
{
    const int width = qAbs(a.x() - b.x());
    const int height = qAbs(a.y() - b.y());
    return QRect(qMin(a.x(), b.x()), qMin(a.y(), b.y()), width == 0 ? 1 : width, height == 0 ? 1 : height);
}

QString CaptureScreen::screenFolder()
{
    return QLatin1String(kScreenFolder);
}

QString CaptureScreen::fileMd5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        const QByteArray block = file.read(kDigestBlock);
        if (block.isEmpty())
            break;
        hash.addData(block);
    }
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray CaptureScreen::readFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QRect CaptureScreen::movedRect() const
{
    const QRect rect = rectFromPoints(m_begin, m_end);
    int dx = m_moveEnd.x() - m_moveStart.x();
    int dy = m_moveEnd.y() - m_moveStart.y();
    if (rect.right() + dx > m_desktopWidth)
        dx = m_desktopWidth - rect.right();
    if (rect.bottom() + dy > m_desktopHeight)
        dy = m_desktopHeight - rect.bottom();
    if (rect.left() + dx < 0)
        dx = -rect.left();
    if (rect.top() + dy < 0)
        dy = -rect.top();
    return rect.translated(dx, dy);
}

QRect CaptureScreen::resizedRect() const
{
    const QRect rect = rectFromPoints(m_begin, m_end);
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.right();
    const int bottom = rect.bottom();
    const QPoint& p = m_resizePoint;
    switch (m_pressHandle) {
    case TopLeft:
        return rectFromPoints(QPoint(right, bottom), p);
    case TopRight:
        return rectFromPoints(QPoint(left, p.y()), QPoint(p.x(), bottom));
    case BottomLeft:
        return rectFromPoints(QPoint(p.x(), top), QPoint(right, p.y()));
    case BottomRight:
        return rectFromPoints(QPoint(left, top), p);
    case LeftEdge:
        return rectFromPoints(QPoint(p.x(), top), QPoint(right, bottom));
    case TopEdge:
        return rectFromPoints(QPoint(left, p.y()), QPoint(right, bottom));
    case RightEdge:
        return rectFromPoints(QPoint(left, top), QPoint(p.x(), bottom));
    case BottomEdge:
        return rectFromPoints(QPoint(left, top), QPoint(right, p.y()));
    default:
        return rect;
    }
}

QRect CaptureScreen::currentRect() const
{
    switch (m_state) {
    case Selecting:
    case Selected:
    case PresetSelected:
        return rectFromPoints(m_begin, m_end);
    case Moving:
    case Moved:
        return movedRect();
    case Resizing:
    case Resized:
        return resizedRect();
    default:
        return QRect(0, 0, 0, 0);
    }
}

void CaptureScreen::refreshSelection()
{
    m_selection = currentRect();
    if (m_state == NoSelection) {
        m_handles.fill(QRect());
        m_selectionPixmap = QPixmap();
    } else {
        const QRect r = m_selection;
        const int midX = (r.left() + r.right()) / 2 - kHandleHalf;
        const int midY = (r.top() + r.bottom()) / 2 - kHandleHalf;
        const int left = r.left() - kHandleHalf;
        const int top = r.top() - kHandleHalf;
        const int right = r.right() - kHandleHalf;
        const int bottom = r.bottom() - kHandleHalf;
        const QSize side(kHandleSide, kHandleSide);
        m_handles = { QRect(QPoint(left, top), side),     QRect(QPoint(midX, top), side),
                      QRect(QPoint(right, top), side),    QRect(QPoint(right, midY), side),
                      QRect(QPoint(right, bottom), side), QRect(QPoint(midX, bottom), side),
                      QRect(QPoint(left, bottom), side),  QRect(QPoint(left, midY), side) };
        m_selectionPixmap = m_desktop.copy(r);
    }
    placeControlBar();
    update();
}

// Under the selection's bottom-right corner, kept inside the picture: above
// the selection when it does not fit below, inside it at the picture's
// bottom when neither fits, so "完成" stays reachable.
void CaptureScreen::placeControlBar()
{
    const int barWidth = m_controlBar->width();
    const int barHeight = m_controlBar->height();
    int x = m_selection.right() - kBarLeftOfCorner;
    int y = m_selection.bottom() + kBarGap;
    if (y + barHeight > m_desktopHeight)
        y = m_selection.top() - kBarGap - barHeight;
    if (y < 0)
        y = m_desktopHeight - barHeight;
    x = qBound(0, x, qMax(0, m_desktopWidth - barWidth));
    y = qBound(0, y, qMax(0, m_desktopHeight - barHeight));
    m_controlBar->move(x, y);
}

int CaptureScreen::hitHandle(const QPoint& point) const
{
    for (std::size_t i = 0; i < m_handles.size(); ++i) {
        if (!m_handles[i].isNull() && m_handles[i].contains(point))
            return kHandleOrder[i];
    }
    return NoHandle;
}

void CaptureScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_desktop);
    painter.fillRect(QRect(0, 0, m_desktopWidth, m_desktopHeight), kDimColour);
    if (m_state == NoSelection)
        return;
    painter.drawPixmap(m_selection.topLeft(), m_selectionPixmap);
    QPen pen(kSelectionColour, 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_selection);
    drawHandles(painter);
}

void CaptureScreen::drawHandles(QPainter& painter) const
{
    for (const QRect& handle : m_handles)
        painter.fillRect(handle, kSelectionColour);
}

void CaptureScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        cancelCapture();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressPoint = event->pos();
    m_pressHandle = hitHandle(m_pressPoint);
    if (m_state == NoSelection) {
        m_state = Selecting;
        m_begin = m_pressPoint;
        m_end = m_pressPoint;
        return;
    }
    if (m_pressHandle != NoHandle) {
        m_state = Resizing;
        m_resizePoint = m_pressPoint;
        setCursor(handleCursor(m_pressHandle));
    } else if (rectFromPoints(m_begin, m_end).contains(m_pressPoint)) {
        m_state = Moving;
    } else {
        return;
    }
    m_moveStart = m_pressPoint;
    m_moveEnd = m_pressPoint;
}

void CaptureScreen::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->pos();
    switch (m_state) {
    case Selecting:
        m_end = point;
        break;
    case Moving:
        m_moveEnd = point;
        break;
    case Resizing:
        m_resizePoint = point;
        break;
    default:
        followCursor(point);
        return;
    }
    refreshSelection();
}

void CaptureScreen::followCursor(const QPoint& point)
{
    const int handle = hitHandle(point);
    if (handle != NoHandle)
        setCursor(handleCursor(handle));
    else if (m_state != NoSelection && m_selection.contains(point))
        setCursor(Qt::SizeAllCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CaptureScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_state == NoSelection)
        return;
    const QPoint point = event->pos();
    if (point == m_pressPoint) {
        const PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
        m_state = PresetSelected;
        m_begin = QPoint(room.x, room.y);
        m_end = QPoint(room.x + room.width, room.y + room.height);
    } else if (m_state == Selecting) {
        m_state = Selected;
        m_end = point;
    } else if (m_state == Moving) {
        m_moveEnd = point;
        const QRect moved = movedRect();
        m_state = Moved;
        m_begin = moved.topLeft();
        m_end = moved.topLeft() + QPoint(moved.width(), moved.height());
        m_moveStart = QPoint(0, 0);
        m_moveEnd = QPoint(0, 0);
    } else if (m_state == Resizing) {
        m_resizePoint = point;
        const QRect resized = resizedRect();
        m_state = Resized;
        // The far corner one past the last pixel, so the committed selection
        // keeps the size that was shown.
        m_begin = resized.topLeft();
        m_end = resized.topLeft() + QPoint(resized.width(), resized.height());
        m_pressHandle = NoHandle;
    }
    refreshSelection();
    m_controlBar->show();
    m_controlBar->raise();
}

void CaptureScreen::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelCapture();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_selectionPixmap.isNull())
            QApplication::clipboard()->setImage(m_selectionPixmap.toImage());
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CaptureScreen::cancelCapture()
{
    m_controlBar->close();
    close();
}

// The file is named by a number drawn from a generator seeded with the
// time's seconds and milliseconds; a name used before is overwritten.
void CaptureScreen::saveSelection(QString* digest, QByteArray* bytes) const
{
    const QString folder = screenFolder();
    QDir().mkpath(folder);
    const QTime now = QTime::currentTime();
    QRandomGenerator generator(quint32(now.second() * 1000 + now.msec()));
    const QString path = folder + QLatin1Char('/') + QString::number(generator.generate());
    m_selectionPixmap.save(path, "png");
    *digest = fileMd5(path);
    *bytes = readFileBytes(path);
}

void CaptureScreen::finishCapture()
{
    QString digest;
    QByteArray bytes;
    saveSelection(&digest, &bytes);
    emit signalCompleteCature(m_selectionPixmap, digest, bytes);
    m_controlBar->close();
    close();
}
