#include "vFlashManager.h"

#include "CustomAnimationFactory.h"
#include "vCustomAnimationBase.h"
#include "VFlashExtFolder.h"

#include <QDebug>
#include <QDir>
#include <QTimer>
#include <QVBoxLayout>

vFlashManager::vFlashManager(QWidget* parent)
    : QWidget(parent)
    , m_player(new AnimationWidget(nullptr, -1))
    , m_startTimer(new QTimer(this))
    , m_endTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_player->setParent(this);
    // Shown only while an effect plays: an idle queue over a video draws
    // nothing, and costs nothing, on each of its frames.
    m_player->hide();
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(kStartTimeoutMs);
    m_endTimer->setSingleShot(true);
    m_endTimer->setInterval(kEndTimeoutMs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_player);
    connect(m_player, &AnimationWidget::onEvent, this, &vFlashManager::sltFlashEvent);
    connect(m_startTimer, &QTimer::timeout, this, &vFlashManager::sltStartTimeout);
    connect(m_endTimer, &QTimer::timeout, this, &vFlashManager::sltEndTimeout);
    QDir().mkpath(VFlashExtFolder::root());
    hideWhenIdle();
}

// A queue laid over a view (the video) would be painted with each of the
// view's frames: it only shows while it plays. A window of its own stays as
// its owner shows it.
void vFlashManager::hideWhenIdle()
{
    if (!isWindow())
        hide();
}

vFlashManager::~vFlashManager()
{
    dropCustomAnimation();
}

vCustomAnimationBase* vFlashManager::currentCustomAnimation() const
{
    return m_custom.data();
}

void vFlashManager::setTimeouts(int startMs, int endMs)
{
    m_startTimer->setInterval(startMs);
    m_endTimer->setInterval(endMs);
}

bool vFlashManager::normalise(FlashEffectItem& item)
{
    if (item.name.contains(QLatin1String(".zip")))
        item.name.remove(QLatin1String(".zip"), Qt::CaseInsensitive);
    if (!item.path.isEmpty())
        return true;
    // A code-drawn entry may come without a name; its folder is never used.
    if (item.name.isEmpty() && VFlashExtFolder::isPlainPart(item.version, true)) {
        item.path = QStringLiteral("%1/_%2").arg(VFlashExtFolder::root(), item.version);
        return true;
    }
    item.path = VFlashExtFolder::folderOf(item.name, item.version);
    return !item.path.isEmpty();
}

void vFlashManager::addFlash(const FlashEffectItem& item)
{
    FlashEffectItem entry = item;
    if (!normalise(entry)) {
        qInfo() << "动画名称或版本不合法,无法添加:" << entry.name << entry.version;
        return;
    }
    qInfo() << "添加flash:" << entry.name << entry.path << entry.version << entry.url;
    if (m_queue.size() >= kMaxQueued) {
        qInfo() << "动画队列太多,无法添加";
        return;
    }
    m_queue.append(entry);
    if (m_queue.size() == 1)
        playNext();
}

void vFlashManager::playNext()
{
    m_player->hide();
    m_startTimer->stop();
    m_endTimer->stop();
    if (m_queue.isEmpty()) {
        m_player->stop();
        hideWhenIdle();
        return;
    }
    const FlashEffectItem head = m_queue.first();
    if (!head.className.isEmpty()) {
        playCustomAnimation(head);
    } else if (!head.name.isEmpty()) {
        playNamedEffect(head);
    } else {
        qInfo() << "flash name is empty" << head.path << head.url;
        finishCurrent();
    }
}

void vFlashManager::beginHead(const FlashEffectItem& head)
{
    if (isHidden())
        show();
    m_currentPlacement = head.placement;
    emit sigStartPlay();
}

void vFlashManager::playNamedEffect(const FlashEffectItem& head)
{
    qInfo() << "加载flash:" << head.name << head.path << head.url;
    beginHead(head);
    m_player->show();
    m_startTimer->start();
    m_player->play(head.name, head.url, head.path, head.scale, head.playCount, head.mirrored);
}

void vFlashManager::playCustomAnimation(const FlashEffectItem& head)
{
    beginHead(head);
    m_startTimer->start();
    QObject* made = CustomAnimationFactory::create(head.className);
    auto* animation = qobject_cast<vCustomAnimationBase*>(made);
    if (!animation) {
        if (made)
            made->deleteLater();
        finishCurrent();
        return;
    }
    m_custom = animation;
    connect(animation, &vCustomAnimationBase::sigAnimationEvent, this, &vFlashManager::sltCustomFlashEvent);
    if (animation->fillsParent()) {
        animation->setParent(this);
        animation->move(0, 0);
        animation->resize(size());
    }
    animation->show();
    animation->startAnimation(head);
}

// The current code-drawn animation leaves for good: nothing it sends later reaches the queue.
void vFlashManager::dropCustomAnimation()
{
    vCustomAnimationBase* animation = m_custom;
    m_custom.clear();
    if (!animation)
        return;
    disconnect(animation, nullptr, this, nullptr);
    animation->stopAnimation();
    animation->deleteLater();
}

// One laid over the queue is the queue's and goes; one placed elsewhere is
// only stopped and forgotten: it may stay on (a card after its animation)
// and frees itself.
void vFlashManager::releaseFinishedAnimation()
{
    vCustomAnimationBase* animation = m_custom;
    if (!animation || animation->fillsParent()) {
        dropCustomAnimation();
        return;
    }
    m_custom.clear();
    disconnect(animation, nullptr, this, nullptr);
    animation->stopAnimation();
}

void vFlashManager::sltFlashEvent(AnimationEvent event)
{
    if (m_queue.isEmpty())
        return;
    const FlashEffectItem& head = m_queue.first();
    if (event == AnimationEventStarted) {
        qInfo() << "Flash播放开始:" << head.name << head.path;
        m_startTimer->stop();
        m_endTimer->start();
    } else if (event == AnimationEventFinished) {
        qInfo() << "Flash播放结束:" << head.name << head.path;
        finishCurrent();
    }
}

void vFlashManager::sltCustomFlashEvent(int event)
{
    if (sender() != m_custom.data())
        return;
    if (event == AnimationEventFinished)
        releaseFinishedAnimation();
    sltFlashEvent(AnimationEvent(event));
}

void vFlashManager::sltStartTimeout()
{
    skipTimedOut("播放flash超时:");
}

void vFlashManager::sltEndTimeout()
{
    skipTimedOut("结束flash超时:");
}

// A head that timed out is stopped before the next one starts: a code-drawn one
// is freed, and a load or download still under way for a file effect is cut off,
// so that neither reports into the next head later.
void vFlashManager::skipTimedOut(const char* logLine)
{
    if (m_queue.isEmpty())
        return;
    const FlashEffectItem& head = m_queue.first();
    qInfo() << logLine << head.name << head.path << head.url;
    dropCustomAnimation();
    m_player->stop();
    finishCurrent();
}

void vFlashManager::finishCurrent()
{
    if (!m_queue.isEmpty()) {
        const FlashEffectItem& head = m_queue.first();
        qInfo() << "删除flash:" << head.name << head.path << head.url;
        m_queue.removeFirst();
    }
    emit sigFinished();
    playNext();
}

void vFlashManager::clearFlash()
{
    m_player->hide();
    m_startTimer->stop();
    m_endTimer->stop();
    m_player->stop();
    m_queue.clear();
    dropCustomAnimation();
    hideWhenIdle();
}
