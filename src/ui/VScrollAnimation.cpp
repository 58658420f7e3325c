/*
 * Plays queued banners one at a time; the head of m_queue is the one on screen and stays queued
 * until its time is over. playHead() resets the widget, lays out the parts for the head, starts
 * the picture loads and arms a one-shot timer, whose timeout removes the head and plays the next.
 * The loads are bound to the context object m_downloads, which each reset deletes and replaces, so
 * a late picture cannot land on the following banner.
 */
#include "VScrollAnimation.h"
#include "ui_VScrollAnimation.h"

#include "KxPromiseError.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImageLoader.h"
#include "VUiServices.h"

#include <QDebug>
#include <QMouseEvent>
#include <QRegion>
#include <QUrl>

namespace {

// Holds until the first banner: playHead() starts the timer with the text's own duration, which
// replaces this interval.
const int kFirstDisplayMs = 10000;
const int kScrollGap = 60;

// An address without scheme lies below the image server.
QString imageAddress(const QString& address)
{
    if (!QUrl(address).scheme().isEmpty())
        return address;
    // Joined as they stand, with no slash added, so one of the two parts has to bring it.
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")) + address;
}

} // namespace

VScrollAnimation::VScrollAnimation(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VScrollAnimation>())
    , m_downloads(new QObject(this))
{
    ui->setupUi(this);
    // Idle until the first item: the text bar only shows for a text banner,
    // and presses reach what lies under it.
    ui->frameStyle->hide();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_displayTimer.setSingleShot(true);
    m_displayTimer.setInterval(kFirstDisplayMs);
    connect(&m_displayTimer, &QTimer::timeout, this, &VScrollAnimation::sltStopAnimation);
}

VScrollAnimation::~VScrollAnimation()
{
    // As a child, m_downloads would be deleted by the QObject destructor, but that runs after ui
    // is freed. The picture handlers use ui, so their context goes first.
    emit sigAbortRequest();
    delete m_downloads;
}

void VScrollAnimation::addBannerItem(const ScrollBannerItem& item)
{
    // Empties the queue, a persistent head included, so that wasEmpty is true below and this item
    // plays at once.
    if (item.exclusive) {
        m_displayTimer.stop();
        m_queue.clear();
        reset();
    }
    const bool wasEmpty = m_queue.isEmpty();
    m_queue.append(item);
    qInfo() << "添加横幅:" << item.text;
    // Index 0 is on screen, so the oldest waiting item is at index 1: the 51st item pushes that
    // one out and 50 remain.
    if (m_queue.size() > kMaxQueued) {
        qWarning() << "横幅队列已满，丢弃最早等待的:" << m_queue.at(1).text;
        m_queue.remove(1);
    }
    // With a banner already on screen the new item just waits; the timeout gets to it.
    if (wasEmpty)
        playHead();
}

void VScrollAnimation::sltStopAnimation()
{
    m_displayTimer.stop();
    if (!m_queue.isEmpty()) {
        // A persistent head keeps its place: the timer is stopped and not armed again, so the
        // items behind it wait until an exclusive item or clearBanner() empties the queue.
        if (m_queue.first().persistent)
            return;
        qInfo() << "停止横幅:" << m_queue.first().text;
        m_queue.removeFirst();
    }
    playHead();
}

void VScrollAnimation::clearBanner()
{
    m_displayTimer.stop();
    m_queue.clear();
    reset();
}

// The banner on screen counts too, since it stays in the queue while it plays.
bool VScrollAnimation::hasPendingItem() const
{
    for (const ScrollBannerItem& item : m_queue) {
        if (item.exclusive)
            return true;
    }
    return false;
}

// Returns the widget to its idle state without touching m_queue. The downloads go first, so that
// no handler of the old banner fills a label after it was cleared.
void VScrollAnimation::reset()
{
    abortDownloads();
    ui->labelImage->clear();
    ui->labelLogo->clear();
    ui->labelLogoCP->clear();
    ui->labelText->stopMarquee();
    ui->labelStyleText->stopMarquee();
    ui->frameStyle->hide();
    ui->widgetFlash->reload(QString(), QString(), 1.0f);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void VScrollAnimation::playHead()
{
    reset();
    if (m_queue.isEmpty())
        return;

    // A copy, so the item stays valid even if something called below changes the queue.
    const ScrollBannerItem item = m_queue.first();
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    show();
    layoutFor(item);

    VMarqueeLabel* display = ui->labelText;
    // A style text banner is its framed text alone: avatars, background and animation are skipped
    // even if the item names them.
    if (item.styleText) {
        ui->frameStyle->show();
        ui->labelStyleText->setMarqueeText(item.text);
        display = ui->labelStyleText;
    } else {
        // The kind decides how avatarPath is read: 1 as a local file, 2 as an address to download.
        // Other values show no avatar.
        if (item.avatarKind == 1)
            showLocalAvatars(item);
        else if (item.avatarKind == 2)
            requestAvatars(item);
        if (!item.imageUrl.isEmpty())
            requestBackground(item.imageUrl);
        if (!item.animationName.isEmpty() && !item.animationUrl.isEmpty())
            playAnimation(item);
        ui->labelText->setMarqueeText(item.text);
        qInfo() << "播放横幅:" << item.text;
    }
    // Asked for last, once the label that scrolls holds its text.
    m_displayTimer.start(display->scrollDuration(kScrollGap));
}

void VScrollAnimation::layoutFor(const ScrollBannerItem& item)
{
    // With both a background and an animation the text lies beneath the animation; otherwise it
    // lies above.
    if (!item.imageUrl.isEmpty() && !item.animationName.isEmpty())
        ui->labelText->stackUnder(ui->widgetFlash);
    else
        ui->widgetFlash->stackUnder(ui->labelText);
    // A pair of avatars goes beneath the animation, a single one on top of everything.
    if (!item.avatarPathCP.isEmpty()) {
        ui->labelLogo->stackUnder(ui->widgetFlash);
        ui->labelLogoCP->stackUnder(ui->widgetFlash);
    } else {
        ui->labelLogo->raise();
        ui->labelLogoCP->raise();
    }

    // A default QRect is invalid, so an item that leaves a rectangle unset gets the fixed one.
    ui->labelImage->setGeometry(item.imageRect.isValid() ? item.imageRect : QRect(0, 22, 350, 76));
    ui->widgetFlash->setGeometry(item.animationRect.isValid() ? item.animationRect : QRect(0, -20, 340, 120));
    // 160 applies to an animation without a background picture; the other combinations get 200.
    const int textWidth = (item.animationName.isEmpty() || !item.imageUrl.isEmpty()) ? 200 : 160;
    ui->labelText->setGeometry(item.textRect.isValid() ? item.textRect : QRect(110, 52, textWidth, 20));

    const QRect avatar = item.avatarRect.isValid() ? item.avatarRect : QRect(40, 40, 40, 40);
    ui->labelLogo->setGeometry(avatar);
    m_avatarWidth = avatar.width();
    m_avatarHeight = avatar.height();
    // One size serves both avatars. When avatarRectCP is valid the size is taken from it, and
    // roundAvatar() uses it as the pictures arrive.
    if (item.avatarRectCP.isValid()) {
        ui->labelLogoCP->setGeometry(item.avatarRectCP);
        m_avatarWidth = item.avatarRectCP.width();
        m_avatarHeight = item.avatarRectCP.height();
    }

    // The mask limits painting and clicks alike, so text and avatars show just where they overlap
    // these rectangles. The default avatar at 40, 40 with side 40 lies inside the default picture
    // area, which spans y 22 to 97.
    if (item.styleText)
        setMask(QRegion(ui->frameStyle->geometry()));
    else
        setMask(QRegion(ui->labelImage->geometry()).united(ui->widgetFlash->geometry()));
}

QPixmap VScrollAnimation::roundAvatar(const QPixmap& picture) const
{
    return generatePixmap(picture, QRect(0, 0, m_avatarWidth, m_avatarHeight), m_avatarWidth, false, 0, Qt::white);
}

void VScrollAnimation::showLocalAvatars(const ScrollBannerItem& item)
{
    // A file that does not load is logged; its label stays empty.
    auto showFile = [this](QLabel* label, const QString& path) {
        label->clear();
        // tapFail logs and lets the error travel on to decode(), whose empty failure handler ends
        // it.
        decode(VImageLoader::loadAsync(path, QSize()).tapFail([path](const KxPromiseError&) {
            qInfo() << "滚动横幅头像图片不存在" << path;
        }),
               [this, label](const QImage& picture) { label->setPixmap(roundAvatar(QPixmap::fromImage(picture))); });
    };
    showFile(ui->labelLogo, item.avatarPath);
    if (!item.avatarPathCP.isEmpty())
        showFile(ui->labelLogoCP, item.avatarPathCP);
}

void VScrollAnimation::showAvatar(QLabel* label, const QImage& picture)
{
    label->setPixmap(roundAvatar(QPixmap::fromImage(picture)));
}

// The first avatar's download is logged with its size in bytes and its error.
void VScrollAnimation::requestAvatars(const ScrollBannerItem& item)
{
    qInfo() << "开始请求横幅的头像";
    const auto done = [](qint64 bytes, int code, const QString& text) {
        qInfo().noquote() << QStringLiteral("横幅的头像请求完成。大小：%1。 错误码：").arg(bytes) << code << text;
    };
    // The size is logged when the body arrives, before decoding. A body that then fails to decode
    // adds a second line, with size 0 and the error.
    decode(fetch(imageAddress(item.avatarPath), [done](const QByteArray& body) { done(body.size(), 0, QString()); })
               .tapFail([done](const KxPromiseError& error) { done(0, error.code(), error.message()); }),
           [this](const QImage& picture) { showAvatar(ui->labelLogo, picture); });
    if (item.avatarPathCP.isEmpty())
        return;
    download(imageAddress(item.avatarPathCP), [this](const QImage& picture) { showAvatar(ui->labelLogoCP, picture); });
}

void VScrollAnimation::requestBackground(const QString& url)
{
    // The address is used as given, without the server prefix that imageAddress() puts before
    // avatars.
    download(url, [this](const QImage& picture) { ui->labelImage->setPixmap(QPixmap::fromImage(picture)); });
}

void VScrollAnimation::playAnimation(const ScrollBannerItem& item)
{
    FlashView* view = ui->widgetFlash;
    const QString name = item.animationName;
    // play() waits until reload() reports the animation playable. The name is captured by value
    // because item is a local of playHead() and may be gone by then.
    view->reload(
        name, item.animationPath, item.animationUrl,
        [view, name](bool playable) {
            if (playable)
                view->play(name);
        },
        static_cast<float>(item.animationScale));
}

void VScrollAnimation::download(const QString& url, PictureHandler handler)
{
    decode(fetch(url, nullptr), std::move(handler));
}

// Bound to the banner's scope: a reset or the banner's end aborts it and
// drops the handler.
QtPromise::QPromise<QImage> VScrollAnimation::fetch(const QString& url, const BodyHandler& arrived)
{
    // The returned promise settles with the decoded image, not the body, because the continuation
    // returns the decoder's own promise. arrived is copied into it, as the reference may not
    // outlive this call.
    return VHttpComm::getInstance()
        ->get(QUrl(url), kMaxPictureBytes, 0, m_downloads)
        .then([arrived](const QByteArray& body) {
            if (arrived)
                arrived(body);
            return VImageLoader::loadDataAsync(body, QSize());
        });
}

void VScrollAnimation::decode(const QtPromise::QPromise<QImage>& picture, PictureHandler handler)
{
    // A failure is dropped silently: the label was cleared by reset() and simply stays empty.
    picture.then(
        m_downloads, [handler](const QImage& image) { handler(image); }, [](const KxPromiseError&) {});
}

void VScrollAnimation::abortDownloads()
{
    emit sigAbortRequest();
    delete m_downloads;
    // Replaced at once, as the next fetch() and decode() need a live context.
    m_downloads = new QObject(this);
}

void VScrollAnimation::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go to the base class, which ignores the press and so lets the parent have it.
    // A left press stays with the banner even when there is no room to enter.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (m_queue.isEmpty() || m_queue.first().roomId.isEmpty() || !VUiServices::inRoom())
        return;
    VUiServices::enterRoomByPanel(m_queue.first().roomId);
}
