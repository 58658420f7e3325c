/*
 * Draws the diamonds of both sides as two coloured runs on one bar, each with a round avatar at
 * its end. setBoxPositions and setBoxDiamonds tie three places on the bar to diamond counts, and
 * diamondToX maps a count to pixels between them; the runs, the avatars and the avatar centres
 * given to callers all go through it. setProgressInfo stores the counts, asks for a repaint and
 * loads an avatar only when its address changed. The two box setters do not repaint, so they
 * belong before setProgressInfo or need an update of their own.
 */
#include "vJointVideoProgressBar.h"

#include "vJointVideoLinks.h"
#include "vUserImageInfoManager.h"

#include <QBitmap>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>

namespace {
// The strip is the 26 pixel bar at the bottom and 22 pixels above it, where the text box takes
// rows 1 to 21.
constexpr int kJointStripHeight = 48;
constexpr int kJointBarHeight = 26;
constexpr int kJointAvatarSide = 26;
constexpr int kJointAvatarRadius = 13;
constexpr int kJointSliceEnd = 20;
constexpr int kJointSliceMiddle = 100;
const QSize kJointTextBox(100, 21);

// a + b held within int (the diamonds come from the server).
int jointDiamondSum(int a, int b)
{
    // Added in 64 bits, then clamped: 2000000000 + 2000000000 gives 2147483647 instead of
    // overflowing.
    return int(qBound<qint64>(std::numeric_limits<int>::min(), qint64(a) + b, std::numeric_limits<int>::max()));
}

// A 26 x 26 picture cut to a circle.
QPixmap roundJointAvatar(const QString& path)
{
    const QImage image(path);
    if (image.isNull())
        return QPixmap();
    QPixmap avatar = QPixmap::fromImage(
        image.scaled(kJointAvatarSide, kJointAvatarSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QBitmap mask(kJointAvatarSide, kJointAvatarSide);
    // A new bitmap holds undefined bits. Cleared bits are transparent in the mask, and the ellipse
    // drawn in color1 is what stays visible.
    mask.clear();
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawEllipse(QPoint(kJointAvatarRadius, kJointAvatarRadius), kJointAvatarRadius, kJointAvatarRadius);
    painter.end();
    avatar.setMask(mask);
    return avatar;
}
} // namespace

vJointVideoProgressBar::vJointVideoProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_background(QStringLiteral(":/pk/pk/jointvideo/yuyinpk_jindutiao_bg.png"))
{
    setObjectName(QStringLiteral("widget_schedule"));
    connect(this, &vJointVideoProgressBar::sigProgressClicked, this, &vJointVideoProgressBar::sltProgressBarClicked);
    setFixedHeight(kJointStripHeight);
}

vJointVideoProgressBar::~vJointVideoProgressBar() = default;

void vJointVideoProgressBar::setBoxPositions(double first, double second, double third)
{
    // Fractions of the inner width; key 0 is the bar's start, so segment 0 runs up to the first
    // box.
    m_positions = { { 0, 0.0 }, { 1, first }, { 2, second }, { 3, third } };
}

void vJointVideoProgressBar::setBoxDiamonds(QList<int> diamonds)
{
    // Sorted ascending and filled from key 3 down: 500 and 200 become key 3 = 500 and key 2 = 200.
    // With more than three values the smallest are left out. segmentOf needs thresholds that rise
    // with the key.
    std::sort(diamonds.begin(), diamonds.end());
    int key = 3;
    for (int i = diamonds.size() - 1; i >= 0 && key >= 1; --i, --key)
        m_thresholds.insert(key, diamonds.at(i));
}

void vJointVideoProgressBar::setProgressInfo(const stJointVideoProgress& progress)
{
    m_progress = progress;
    if (progress.inviterHeadUrl != m_inviterAvatarUrl) {
        // The address is stored before the request, because the reply is compared with it.
        m_inviterAvatarUrl = progress.inviterHeadUrl;
        loadAvatar(Inviter, progress.inviterId, progress.inviterHeadUrl);
    }
    if (progress.inviteeHeadUrl != m_inviteeAvatarUrl) {
        m_inviteeAvatarUrl = progress.inviteeHeadUrl;
        loadAvatar(Invitee, progress.inviteeId, progress.inviteeHeadUrl);
    }
    update();
}

QRect vJointVideoProgressBar::innerBar() const
{
    return QRect(0, height() - kJointBarHeight, width(), kJointBarHeight).adjusted(1, 1, -1, -1);
}

int vJointVideoProgressBar::segmentOf(int diamonds) const
{
    if (diamonds <= 0)
        return 0;
    int segment = 0;
    for (auto it = m_thresholds.cbegin(); it != m_thresholds.cend(); ++it) {
        // A threshold met exactly counts as reached: with 100, 300 and 600, 299 diamonds give
        // segment 1 and 300 give segment 2.
        if (it.value() > diamonds)
            break;
        segment = it.key();
    }
    return segment;
}

// Finds the segment, then goes the same share of the way between its two places as the count lies
// between its two thresholds. Thresholds 100, 300, 600 at 0.25, 0.5, 0.75 with an inner width of
// 300: 200 diamonds lie halfway in segment 1, 75 + 37 = 112, and 111 is returned because the inner
// left edge, 1, is taken off.
int vJointVideoProgressBar::diamondToX(int diamonds) const
{
    if (m_progress.maximum == 0)
        return 0;
    const int segment = segmentOf(diamonds);
    const int low = m_thresholds.value(segment, 0);
    int high = m_thresholds.value(segment + 1, 0);
    // After the last box there is no next threshold, so the maximum ends the segment: with a
    // maximum of 1000, 800 diamonds are halfway on from 600. The right edge stands in for the
    // missing place below.
    if (high < low)
        high = m_progress.maximum;
    double fraction = 0;
    // Equal thresholds leave no span to divide by, so the segment counts as full.
    if (low == high && diamonds > 0)
        fraction = 1;
    else if (low < diamonds)
        fraction = high > low ? qBound(0.0, (double(diamonds) - low) / (double(high) - low), 1.0) : 1.0;
    const QRect inner = innerBar();
    const int w = inner.width();
    const int x0 = int(w * m_positions.value(segment, 0));
    int x1 = int(w * m_positions.value(segment + 1, 0));
    if (x1 < x0)
        x1 = inner.right();
    const int x = int(w * m_positions.value(segment, 0) + int((x1 - x0) * fraction));
    return x < inner.left() ? inner.left() : x - inner.left();
}

int vJointVideoProgressBar::avatarCenterX(int own, int other) const
{
    // The side with more diamonds starts where the other's run ends, so its own end is at the sum
    // of both.
    const int end = other < own ? diamondToX(jointDiamondSum(own, other)) : diamondToX(own);
    const int right = innerBar().right();
    // The avatar begins at the end of the run, so its centre is 13 further, or 13 in from the
    // right edge when it would not fit.
    return right >= end + kJointAvatarRadius ? end + kJointAvatarRadius : right - kJointAvatarRadius;
}

int vJointVideoProgressBar::inviterAvatarX() const
{
    return avatarCenterX(m_progress.inviterDiamond, m_progress.inviteeDiamond);
}

int vJointVideoProgressBar::inviteeAvatarX() const
{
    return avatarCenterX(m_progress.inviteeDiamond, m_progress.inviterDiamond);
}

void vJointVideoProgressBar::loadAvatar(Side side, const QString& userId, const QString& url)
{
    vUserImageInfoManager::getInstance()
        ->requestLogoByUrl(userId, url, true)
        .then(this,
              [this, side, url](const QString& path) {
                  QString& heldUrl = side == Inviter ? m_inviterAvatarUrl : m_inviteeAvatarUrl;
                  // Another address came since: its own load fills the side.
                  if (path.isEmpty() || heldUrl != url)
                      return;
                  const QPixmap avatar = roundJointAvatar(path);
                  // A picture that cannot be read leaves the side's former avatar in place.
                  if (!avatar.isNull())
                      (side == Inviter ? m_inviterAvatar : m_inviteeAvatar) = avatar;
              })
        .fail([] {});
}

void vJointVideoProgressBar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (innerBar().contains(event->pos()))
        emit sigProgressClicked();
}

void vJointVideoProgressBar::sltProgressBarClicked()
{
    vJointVideoLinks::openTreasureBoxPage(0);
}

void vJointVideoProgressBar::paintBackground(QPainter& painter) const
{
    if (m_background.isNull())
        return;
    const int pw = m_background.width();
    const int ph = m_background.height();
    const int w = width();
    const int h = height();
    // The ends and the middle keep their width and the two stretches between them take the rest: a
    // 300 pixel picture on a 400 pixel widget has each 80 pixel stretch drawn 130 wide. On a
    // widget too narrow for them the stretches are skipped.
    const int sourceMid = (pw - kJointSliceMiddle) / 2;
    const int targetMid = (w - kJointSliceMiddle) / 2;
    const auto piece = [&](int tx, int tw, int sx, int sw) {
        if (tw > 0 && sw > 0)
            painter.drawPixmap(QRect(tx, 0, tw, h), m_background, QRect(sx, 0, sw, ph));
    };
    piece(0, kJointSliceEnd, 0, kJointSliceEnd);
    piece(kJointSliceEnd, targetMid - kJointSliceEnd, kJointSliceEnd, sourceMid - kJointSliceEnd);
    piece(targetMid, kJointSliceMiddle, sourceMid, kJointSliceMiddle);
    piece(targetMid + kJointSliceMiddle, w - kJointSliceEnd - targetMid - kJointSliceMiddle,
          sourceMid + kJointSliceMiddle, pw - kJointSliceEnd - sourceMid - kJointSliceMiddle);
    piece(w - kJointSliceEnd, kJointSliceEnd, pw - kJointSliceEnd, kJointSliceEnd);
}

void vJointVideoProgressBar::paintSegment(QPainter& painter, int value, int start, const QColor& from,
                                          const QColor& to) const
{
    if (value == 0)
        return;
    const QRect inner = innerBar();
    QRect rect = inner;
    rect.setLeft(inner.left() + diamondToX(start));
    rect.setRight(diamondToX(jointDiamondSum(value, start)));
    // Under the avatar as well, where there is room.
    if (inner.right() >= rect.right() + kJointAvatarSide)
        rect.setRight(rect.right() + kJointAvatarSide);
    rect.setRight(std::min(rect.right(), inner.right()));
    rect.adjust(0, 1, 0, -1);
    QLinearGradient gradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    const qreal radius = rect.height() / 2.0;
    painter.drawRoundedRect(rect, radius, radius);
}

void vJointVideoProgressBar::paintAvatar(QPainter& painter, int value, int start, const QColor& outline,
                                         const QPixmap& avatar) const
{
    if (value == 0)
        return;
    const QRect inner = innerBar();
    QRect rect(diamondToX(jointDiamondSum(value, start)), height() - kJointAvatarSide, kJointAvatarSide,
               kJointAvatarSide);
    // Near the right end the avatar is pushed back inside the bar.
    if (rect.right() > inner.right())
        rect.moveRight(inner.right());
    painter.setPen(QPen(outline, 2, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, kJointAvatarRadius, kJointAvatarRadius);
    if (!avatar.isNull())
        painter.drawPixmap(rect, avatar);
}

void vJointVideoProgressBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintBackground(painter);

    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#FFFFFF")));
    const QRect textBox(QPoint((width() - kJointTextBox.width()) / 2, 1), kJointTextBox);
    painter.drawText(textBox, Qt::AlignCenter, m_progress.text);

    const int inviter = m_progress.inviterDiamond;
    const int invitee = m_progress.inviteeDiamond;
    // The smaller side starts at 0, the other where it ends.
    const int inviteeStart = invitee > inviter ? inviter : 0;
    // On a tie the inviter goes second. With invitee 100 and inviter 300 the runs are 0 to 100 and
    // 100 to 400.
    const int inviterStart = inviter >= invitee ? invitee : 0;
    paintSegment(painter, invitee, inviteeStart, QColor(QStringLiteral("#FF48DC")), QColor(QStringLiteral("#FF2B57")));
    paintSegment(painter, inviter, inviterStart, QColor(QStringLiteral("#465FFF")), QColor(QStringLiteral("#3BBAFF")));
    // The avatars come after both runs, since the inviter's run may start right where the
    // invitee's avatar sits and would paint over it.
    paintAvatar(painter, invitee, inviteeStart, QColor(QStringLiteral("#FFC4E9")), m_inviteeAvatar);
    paintAvatar(painter, inviter, inviterStart, QColor(QStringLiteral("#90D9FF")), m_inviterAvatar);
}

void vJointVideoProgressBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Pixel places depend on the width, so whatever was placed by them has to be placed again.
    emit sigSizeChanged();
}
