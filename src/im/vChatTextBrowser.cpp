/*
 * Displays one message as a bubble sized to its text, with an optional small picture on its upper
 * corner. Style changes arrive through updateBubble and end in setDefaultBubble or setBubbleImage,
 * which refit the bubble if it is visible. fitToContent measures the text, fixes the size and
 * finally calls moveHello, since the picture is placed from the bubble's geometry. The event
 * filter repeats fitting or moving when the font, visibility or layout changes.
 */
#include "vChatTextBrowser.h"

#include "VBubbleConfigInfo.h"
#include "VBubbleConfigMgr.h"
#include "VImMsg.h"
#include "vUserImageInfoManager.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

namespace {
constexpr int kBubbleRadius = 12;
constexpr int kBubbleMinWidth = 32;
constexpr int kHelloSide = 25;

// Own and partner styles mirror each other: the tight 4px corner is at the top right here and at
// the top left for the partner. The other three corners take kBubbleRadius.
QString ownBubbleStyle()
{
    return QStringLiteral("color: black;background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 "
                          "rgba(1, 233, 217, 1), stop:1 rgba(0, 248, 143, 1));font: 14px Microsoft YaHei;border: "
                          "none;border-top-left-radius: %1px;border-top-right-radius:4px;border-bottom-left-radius: "
                          "%1px;border-bottom-right-radius: %1px;padding: 5")
        .arg(kBubbleRadius);
}

QString partnerBubbleStyle()
{
    return QStringLiteral("color: rgba(255, 255, 255, 50%);background:#333334;font: 14px Microsoft YaHei;border: "
                          "none;border-top-left-radius:4px;border-top-right-radius: %1px;border-bottom-left-radius: "
                          "%1px;border-bottom-right-radius: %1px;padding: 5")
        .arg(kBubbleRadius);
}
} // namespace

vChatTextBrowser::vChatTextBrowser(QSharedPointer<VImMsg> msg, QWidget* parent)
    : QTextBrowser(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setEnabled(false);
    verticalScrollBar()->setEnabled(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setEnabled(false);
    setReadOnly(true);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    setOpenLinks(false);
    setOpenExternalLinks(false);

    const bool own = !msg || msg->isOwn();
    // A child of the bubble's parent, not of the bubble, because a child would be clipped at the
    // bubble's edge and this picture sticks out over it.
    m_hello = new QLabel(parent);
    m_hello->setFixedSize(kHelloSide, kHelloSide);
    m_hello->setStyleSheet(QStringLiteral("background: transparent;"));
    m_hello->setScaledContents(true);
    m_hello->setPixmap(QPixmap(own ? QStringLiteral(":/Chat/FriendChat/ic_rhello.png")
                                   : QStringLiteral(":/Chat/FriendChat/ic_lhello.png")));
    m_hello->hide();

    // The page's style may give the bubble another font once it is placed: fit again then.
    installEventFilter(this);
    connect(&VBubbleConfigMgr::getInstance(), &VBubbleConfigMgr::sigBubbleLoadFinish, this,
            &vChatTextBrowser::sltUpdateBubbbleConfig);
    if (msg) {
        m_own = msg->isOwn();
        m_senderId = msg->getSenderId();
        // Needs m_own, which picks the style, so it comes after the assignments above.
        setDefaultBubble();
    }
}

vChatTextBrowser::~vChatTextBrowser()
{
    // The label belongs to the parent and would otherwise outlive the bubble.
    delete m_hello.data();
}

void vChatTextBrowser::updateBubble(const QString& bubbleId)
{
    // Empty or non-numeric text gives 0, which leads to the default style below.
    const int id = bubbleId.toInt();
    if (id == m_bubbleId)
        return;
    // Stored before the request, so a late answer can be recognised. If 5 and then 7 are
    // requested, the answer for 5 finds 7 here and is dropped.
    m_bubbleId = id;
    if (id < 1) {
        setDefaultBubble();
        return;
    }
    VBubbleConfigMgr& bubbles = VBubbleConfigMgr::getInstance();
    const QString path = bubbles.getChatPathById(bubbleId);
    const QString url = bubbles.getChatUrlById(bubbleId);
    const VBubbleConfigInfo info = bubbles.getInfoById(bubbleId);
    // A failed request keeps the style the bubble has.
    vUserImageInfoManager::getInstance()
        ->requestImage(path, url, true)
        .then(this,
              [this, info, id](const QString& file) {
                  if (id != m_bubbleId)
                      return;
                  // An answer without a usable file falls back to the default style.
                  if (!file.isEmpty() && QFileInfo(file).isFile())
                      setBubbleImage(file, info.border, info.padding);
                  else
                      setDefaultBubble();
              })
        .fail([] {});
}

void vChatTextBrowser::setDefaultBubble()
{
    setStyleSheet(m_own ? ownBubbleStyle() : partnerBubbleStyle());
    fitIfVisible();
}

void vChatTextBrowser::setBubbleImage(const QString& path, const QString& borderWidth, const QString& padding)
{
    // One arg call with three values replaces all markers in a single pass, so a path that itself
    // contains "%2" stays intact.
    setStyleSheet(QStringLiteral("color: #FFFFFF;background-color: transparent;font: 14px Microsoft YaHei;border: "
                                 "none;border-image: url(%1) stretch;border-width: %2;padding: %3;")
                      .arg(path, borderWidth, padding));
    fitIfVisible();
}

void vChatTextBrowser::fitIfVisible()
{
    // A hidden bubble keeps its size on a style change. setMaxWidth fits it regardless of
    // visibility.
    if (isVisible())
        fitToContent();
}

void vChatTextBrowser::setMaxWidth(int width)
{
    m_maxWidth = width;
    fitToContent();
}

void vChatTextBrowser::fitToContent()
{
    // Applies a pending style sheet first, otherwise the font and margins read below could be the
    // old ones.
    ensurePolished();
    const QMargins margins = contentsMargins();

    // Measuring in a separate document leaves the layout of the displayed one alone.
    QTextDocument scratch;
    scratch.setDefaultFont(font());
    scratch.setDocumentMargin(document()->documentMargin());
    scratch.setHtml(toHtml());
    // Measured with the fonts of the screen the bubble paints on.
    scratch.documentLayout()->setPaintDevice(viewport());
    // Rounded up, plus a pixel: a line laid out at exactly its own width may
    // still wrap its last character or picture.
    const int natural = margins.left() + margins.right() + qCeil(scratch.idealWidth()) + 1;
    // A maximum of 0 or less means no limit. With 5 px margins and an ideal width of 80.3, natural
    // is 5 + 5 + 81 + 1 = 92: a maximum of 200 gives 92, one of 60 gives 60. The minimum is
    // applied last, so it wins over a smaller maximum.
    int width = m_maxWidth > 0 && m_maxWidth < natural ? m_maxWidth : natural;
    width = qMax(width, kBubbleMinWidth);
    setFixedWidth(width);
    // The height depends on where lines wrap, so the text width must be set before the size is
    // read. A 60 px bubble with those margins wraps at 50.
    scratch.setTextWidth(width - margins.left() - margins.right());
    setFixedHeight(margins.top() + margins.bottom() + qCeil(scratch.size().height()));
    moveHello();
}

void vChatTextBrowser::showHello()
{
    if (!m_hello)
        return;
    m_hello->show();
    m_hello->raise();
    // The holder's layout can shift the bubble, so its events are watched too. Installing the same
    // filter again does not make it run twice.
    if (QWidget* holder = m_hello->parentWidget())
        holder->installEventFilter(this);
    installEventFilter(this);
    moveHello();
}

void vChatTextBrowser::moveHello()
{
    if (!m_hello)
        return;
    // The default style lifts the picture 12 px above the bubble's top, an image bubble 5 px.
    const int offset = m_bubbleId <= 0 ? 12 : 5;
    QRect box = geometry();
    QWidget* holder = m_hello->parentWidget();
    // geometry() is relative to the bubble's own parent. If that is no longer the picture's
    // parent, the corner is converted through global coordinates.
    if (holder && parentWidget() && parentWidget() != holder)
        box.moveTopLeft(holder->mapFromGlobal(parentWidget()->mapToGlobal(box.topLeft())));
    // For a default bubble at (100, 50) and 92 wide, an own picture goes to (88, 38). A partner's
    // goes to (173, 38), because topRight().x() is 100 + 92 - 1 = 191.
    if (m_own)
        m_hello->move(box.x() - 12, box.y() - offset);
    else
        m_hello->move(box.topRight().x() - 18, box.topRight().y() - offset);
}

void vChatTextBrowser::sltUpdateBubble(QString userId, QString bubbleId)
{
    // Changes for other users are ignored.
    if (userId == m_senderId)
        updateBubble(bubbleId);
}

void vChatTextBrowser::sltUpdateBubbbleConfig()
{
    const QString id = QString::number(m_bubbleId);
    // Resetting the id gets past the equality check in updateBubble, so the same bubble is looked
    // up again in the newly loaded configuration.
    m_bubbleId = -1;
    updateBubble(id);
}

bool vChatTextBrowser::eventFilter(QObject* watched, QEvent* event)
{
    // fitToContent ends in moveHello, so a font change moves the picture as well.
    if (watched == this && event->type() == QEvent::FontChange)
        fitToContent();
    const bool ours = watched == this || (m_hello && watched == m_hello->parentWidget());
    if (ours && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        moveHello();
    return QTextBrowser::eventFilter(watched, event);
}
