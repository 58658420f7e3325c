/*
 * Shows the standing of an annual PK as a small badge that can be dragged inside its parent and
 * clicked to open a page. setPkInfo is the entry point: it stores the record, updates texts, bar
 * and icons, then shows or hides the badge. Showing it runs showEvent, which either collapses the
 * widget to the bare badge or leaves the hint bubble up and starts a timer that ends in closeHint.
 * Mouse input is handled in eventFilter, where a press followed by a release without movement
 * counts as a click. Icons arrive later than the texts, through promises bound to the widget's
 * lifetime.
 */
#include "VPkMoveItem.h"

#include "IniSettings.h"
#include "PixmapUtils.h"
#include "VGlobalConfig.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"
#include "WidgetFlash.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QtPromise>
#include <QUrl>
#include <QVariant>

#include <cstdlib>

namespace {

// The selectors match the object names given in buildForm, so renaming a widget there silently
// drops its style.
const char kPkItemStyle[]
    = "#label_hint\n{\n\tborder-image: url(:/2022Annual/2022Annual/pk_hint.png);\n\tcolor: white;\n\tfont: 9px;\n"
      "\tfont-family: \"微软雅黑\";\n\tpadding-left: 2px;\n\tpadding-top: -15px;\n}\n\n#widget_pk\n{\n\t\n"
      "\tborder-image: url(:/2022Annual/2022Annual/pk_item.png);\n}\n\n#label_img1\n{\n\tborder-radius: 4px;\n"
      "\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 #B25BFC, stop:1 #7353EE);\n}\n"
      "#label_img2\n{\n\tborder-radius: 4px;\n"
      "\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 #FF4ABF, stop:1 #FF4A71);\n}\n\n"
      "#label_rate\n{\n\tfont: 8px;\n\tfont-family: \"微软雅黑\";\n}";

const char kPkProcessFormStyle[]
    = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #B75BFD, stop:0.5 #6F52ED, "
      "stop:0.5001 #FF4ABF, stop:1 #FF4A65);\ncolor: white;\nfont: 9px;\nfont: \"微软雅黑\";\nborder-radius: "
      "5px;\n\n\n\n";

// A macro, because adjacent string literals can be joined at compile time only if the shared head
// is itself a literal.
#define PK_BAR_HEAD "color: white;font: 9px;font: \"微软雅黑\";border-radius: 5px; "
// The stops at 0.5 and 0.5001 lie so close that the two gradients meet in a hard edge in the
// middle.
const char kPkTiedStyle[] = PK_BAR_HEAD
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #B75BFD, stop:0.5 #6F52ED, "
    "stop:0.5001 #FF4ABF, stop:1 #FF4A65);";
const char kPkOwnOnlyStyle[] = PK_BAR_HEAD
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #B75BFD, stop:1 #6F52ED);";
const char kPkOtherOnlyStyle[] = PK_BAR_HEAD
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0  #FF4ABF, stop:1 #FF4A65);";
// pkBarStyle puts the edge between the colours at %1 and %2.
const char kPkShareStyle[] = PK_BAR_HEAD
    "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #B75BFD, stop:%1 #6F52ED, "
    "stop:%2 #FF4ABF, stop:1 #FF4A65);";
#undef PK_BAR_HEAD

const char kPkGuildDefault[] = ":/2022Annual/2022Annual/guild_default.png";
const char kPkHintGroup[] = "pk_hint";
const char kPkSettingsFile[] = "CvsettingTemp.ini";

// Shared by all items; showEvent reads it when it starts the timer, so a later change does not
// affect a running one.
int g_pkHintCloseMs = 5000;

QString pkUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// "9999", "1.00w", "123.45w".
QString pkGapAmount(qint64 gap)
{
    // The sign is dropped here because setPkInfo expresses it with the word in front of the
    // number.
    const qint64 amount = std::llabs(gap);
    if (amount < 10000)
        return QString::number(amount);
    // Digits beyond the second decimal are cut, not rounded: 19999 gives 1.99w. The zero padding
    // makes 10500 read 1.05w instead of 1.5w.
    return QStringLiteral("%1.%2w").arg(amount / 10000).arg((amount / 100) % 100, 2, 10, QLatin1Char('0'));
}

// The split bar's style for the scores; empty keeps the current one.
QString pkBarStyle(qint64 memberScore, qint64 targetScore)
{
    // Without any score there is no share to compute, and the division below would be by zero.
    const qint64 sum = memberScore + targetScore;
    if (sum <= 0)
        return QString();
    if (targetScore == 0)
        return QString::fromUtf8(kPkOwnOnlyStyle);
    if (memberScore == 0)
        return QString::fromUtf8(kPkOtherOnlyStyle);
    // Scores of 300 and 100 give 0.75, so the own colour ends at 0.75 and the other starts at
    // 0.751.
    const double share = double(memberScore) / double(sum);
    return QString::fromUtf8(kPkShareStyle).arg(QString::number(share, 'g', 6), QString::number(share + 0.001, 'g', 6));
}

QPixmap pkIconPixmap(const QPixmap& source)
{
    // The rectangle has the 20 x 20 size that buildForm gives both icon labels.
    return generatePixmap(source, QRect(0, 0, 20, 20), 4, true, 1, QColor(255, 0, 0, 0));
}

QLabel* pkLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

} // namespace

VPkMoveItem::VPkMoveItem(QWidget* parent)
    : QWidget(parent)
{
    // Comes first because the lines below use the widgets it creates.
    buildForm();
    hide();
    // The item filters its own events, so press, move and release share one handler.
    installEventFilter(this);
    label_hint->installEventFilter(this);
    widget_pk->playFlash(QStringLiteral("kj_ndsd_pk_sp"),
                         QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), QStringLiteral("kj_ndsd_pk_sp")),
                         1.0f / 3.0f, 0);
}

VPkMoveItem::~VPkMoveItem() = default;

void VPkMoveItem::buildForm()
{
    setObjectName(QStringLiteral("VPkMoveItem"));
    setWindowTitle(QStringLiteral("VPkMoveItem"));
    resize(113, 91);
    setStyleSheet(QString::fromUtf8(kPkItemStyle));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // The only cell of the grid, without margins, so its coordinates equal the item's. Everything
    // inside it is placed by fixed geometry.
    widget_back = new QWidget(this);
    widget_back->setObjectName(QStringLiteral("widget_back"));
    grid->addWidget(widget_back, 0, 0);

    label_hint = pkLabel(widget_back, "label_hint", QRect(0, 0, 64, 40));
    label_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_hint->setWordWrap(true);
    label_hint->setText(QStringLiteral("<html><head/><body><p>组件可拖动<br>点击查看详情</p></body></html>"));
    // The press on the bubble reaches the item itself, once.
    label_hint->setAttribute(Qt::WA_TransparentForMouseEvents);

    widget_pk = new WidgetFlash(widget_back);
    widget_pk->setObjectName(QStringLiteral("widget_pk"));
    widget_pk->setAttribute(Qt::WA_StyledBackground);
    // Starts at y 40, right under the 40 pixel bubble; closeHint and showEvent later move it to
    // the top.
    widget_pk->setGeometry(0, 40, 112, 48);

    label_img1 = pkLabel(widget_pk, "label_img1", QRect(18, 7, 20, 20));
    label_img2 = pkLabel(widget_pk, "label_img2", QRect(72, 7, 20, 20));
    for (QLabel* icon : { label_img1, label_img2 })
        icon->setScaledContents(true);
    label_process = pkLabel(widget_pk, "label_process", QRect(18, 30, 75, 10));
    label_process->setAlignment(Qt::AlignCenter);
    label_process->setStyleSheet(QString::fromUtf8(kPkProcessFormStyle));
    // standingText returns this sample until the first standing of a running PK arrives.
    label_process->setText(QStringLiteral("领先999.99w"));
    label_rate = pkLabel(widget_pk, "label_rate", QRect(0, 21, 112, 8));
    label_rate->setAlignment(Qt::AlignCenter);
    label_rate->setText(QStringLiteral("1:1"));
}

void VPkMoveItem::setPkInfo(const AnnualPkInfo& info)
{
    // Stored before the PK check, so pkInfo and the rate text follow the latest record even while
    // the badge is hidden.
    m_pkInfo = info;
    label_rate->setText(info.highScoreRate);
    if (!info.isInPK) {
        hide();
        return;
    }
    // The gap chooses the text and the scores choose the split. A gap of 0 gives the even bar
    // whatever the scores are, and -25000 gives 暂差2.50w.
    if (info.scoreGap == 0) {
        label_process->setText(QStringLiteral("暂时持平"));
        label_process->setStyleSheet(QString::fromUtf8(kPkTiedStyle));
    } else {
        const QString lead = info.scoreGap > 0 ? QStringLiteral("领先") : QStringLiteral("暂差");
        label_process->setText(QStringLiteral("%1%2").arg(lead, pkGapAmount(info.scoreGap)));
        const QString style = pkBarStyle(info.memberScore, info.targetScore);
        if (!style.isEmpty())
            label_process->setStyleSheet(style);
    }
    // The guild picture goes only to a side without an address; showIcon returns early for that
    // side, so the picture stays.
    if (info.isUnionPK) {
        const QPixmap guild = pkIconPixmap(QPixmap(QLatin1String(kPkGuildDefault)));
        if (info.memberIcon.isEmpty())
            label_img1->setPixmap(guild);
        if (info.targetIcon.isEmpty())
            label_img2->setPixmap(guild);
    }
    showIcon(label_img1, info.memberIcon);
    showIcon(label_img2, info.targetIcon);
    // Triggers showEvent, which decides about the hint; the icons may still be loading.
    show();
    raise();
}

void VPkMoveItem::showIcon(QLabel* label, const QString& url)
{
    if (url.isEmpty())
        return;
    // Passing this as context keeps the handlers from running once the item is gone, which makes
    // the captured label, its child, valid whenever they do run. A failed request or unreadable
    // picture leaves the label unchanged.
    vUserImageInfoManager::getInstance()->requestTempImage(url).then(
        this,
        [label](const QString& path) {
            const QPixmap picture(path);
            if (!picture.isNull())
                label->setPixmap(pkIconPixmap(picture));
        },
        [] {});
}

QString VPkMoveItem::standingText() const
{
    return label_process->text();
}

bool VPkMoveItem::isHintPending()
{
    const IniSettings settings { QString::fromLatin1(kPkSettingsFile) };
    // The answer is kept per user id. An empty value converts to false, so the hint is pending;
    // the "true" written by showEvent ends that.
    return !QVariant(settings.getValue(QLatin1String(kPkHintGroup), pkUserId(), QString())).toBool();
}

void VPkMoveItem::setHintCloseMs(int ms)
{
    g_pkHintCloseMs = ms;
}

int VPkMoveItem::hintCloseMs()
{
    return g_pkHintCloseMs;
}

void VPkMoveItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Once the hint has been seen, the item shrinks to the badge at once and no timer starts.
    if (!isHintPending()) {
        label_hint->hide();
        setFixedSize(widget_pk->size());
        widget_pk->move(0, 0);
        return;
    }
    IniSettings settings { QString::fromLatin1(kPkSettingsFile) };
    // Written when the bubble appears, not when it closes, so the next show finds nothing pending.
    settings.setValue(QLatin1String(kPkHintGroup), pkUserId(), QStringLiteral("true"));
    // With this as context the timer call is dropped if the item is destroyed first.
    QTimer::singleShot(g_pkHintCloseMs, this, [this] { closeHint(true); });
}

void VPkMoveItem::closeHint(bool moveDown)
{
    label_hint->hide();
    setFixedSize(widget_pk->size());
    widget_pk->move(0, 0);
    // The badge has just moved up by the bubble's 40 pixels inside the item, so the item moves
    // down by as much. With the item at y 100, the badge stays at 140 in the parent.
    if (moveDown)
        move(x(), y() + label_hint->height());
}

bool VPkMoveItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this && watched != label_hint)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Only these three types pass, and each is a QMouseEvent, which the cast below relies on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = watched == label_hint ? label_hint->mapToParent(mouse->pos()) : mouse->pos();
    if (type == QEvent::MouseButtonPress) {
        mousePressed = true;
        clickCandidate = true;
        pressPos = pos;
    } else if (type == QEvent::MouseMove) {
        if (mousePressed) {
            // A single move with the button held turns the press into a drag, so its release opens
            // nothing.
            clickCandidate = false;
            // Adds the distance from the pressed point to the current position: an item at (200,
            // 100) pressed at (10, 10) with the pointer now at (15, 12) goes to (205, 102), and
            // the pointer is over the same point again.
            const QPoint target = this->pos() + (pos - pressPos);
            const QWidget* area = parentWidget();
            const QRect inside = area ? area->rect() : QRect();
            // Both corners must lie in the parent; a target beyond the edge is ignored, not
            // clamped. Without a parent the item moves freely.
            if (!area || (inside.contains(target) && inside.contains(target + QPoint(width(), height()))))
                move(target);
        }
    } else {
        if (clickCandidate)
            openPage();
        mousePressed = false;
        clickCandidate = false;
    }
    // The base filter returns false, so the events still reach their normal handlers.
    return QWidget::eventFilter(watched, event);
}

// A path is resolved on the H5 server rather than appended to it; a full
// address goes on unchanged, and the browser opens only the H5 server's pages.
void VPkMoveItem::openPage() const
{
    QString url = m_pkInfo.jumpUrl;
    if (!url.startsWith(QLatin1String("http"))) {
        const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
        // A path starting with a slash replaces the server's own path, and an empty address
        // resolves to the server address itself.
        url = server.resolved(QUrl(url)).toString();
    }
    emit vUiKitRelay::getInstance()->sigOpenBrowser(url, false, false);
}
