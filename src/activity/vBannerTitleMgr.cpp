/*
 * Keeps one lazily made title per activity key and shows the current one inside a container placed
 * at the right edge of the parent. A record enters through setInfo, which switches titles, passes
 * the record on and calls updateView to size and place everything. A title's close request and the
 * parent's resize events lead back to closeTitle and updateView.
 */
#include "vBannerTitleMgr.h"

#include "vBannerTitleAngelArrive.h"
#include "vBannerTitleMidAutumn.h"

#include <QDebug>
#include <QEvent>
#include <QTimer>

namespace {
constexpr int kBannerTitleTop = 80;
const QString kBannerTitleAngelKey = QStringLiteral("vBannerTitleAngelArrive");

vBannerTitleSkin countdownSkinA179()
{
    return { QStringLiteral(":/Activity/Activity/countdown/cazdz_bg.png"),
             QStringLiteral(":/Activity/Activity/countdown/cazdz_logo.png"),
             QString(),
             QString(),
             QStringLiteral("#fdecb2"),
             QStringLiteral("#dd1be9"),
             QStringLiteral("#fdecb2") };
}
} // namespace

vBannerTitleMgr::vBannerTitleMgr(QWidget* parent)
    : vBannerTitleBase(parent)
{
    setObjectName(QStringLiteral("vBannerTitleMgr"));
    if (parent)
        parent->installEventFilter(this);
}

vBannerTitleMgr::~vBannerTitleMgr() = default;

vBannerTitleBase* vBannerTitleMgr::createTitle(const QString& key)
{
    // The map holds QPointers, so a title destroyed elsewhere reads as null and its key gets a new
    // one.
    if (vBannerTitleBase* title = m_titles.value(key))
        return title;
    vBannerTitleBase* title = nullptr;
    if (key == QLatin1String("A172")) {
        title = new vBannerTitleMidAutumn(this);
    } else if (key == QLatin1String("A179")) {
        title = new vBannerTitleMidAutumn(this);
        title->setSkin(countdownSkinA179());
    } else if (key == kBannerTitleAngelKey) {
        title = new vBannerTitleAngelArrive(this);
    } else {
        return nullptr;
    }
    // Hidden explicitly, since a child that was not would appear together with the manager before
    // its turn.
    title->hide();
    m_titles.insert(key, title);
    connect(title, &vBannerTitleBase::sigRequestClose, this, &vBannerTitleMgr::closeTitle);
    return title;
}

void vBannerTitleMgr::setInfo(const QString& key, const vBannerTitleInfo& info)
{
    vBannerTitleBase* title = createTitle(key);
    if (title != m_current) {
        if (m_current)
            m_current->closeTitle();
        m_current = title;
    }
    m_currentKey = title ? key : QString();
    if (!title)
        return;
    m_info = info;
    title->setInfo(key, info);
    updateView();
}

void vBannerTitleMgr::updateView()
{
    if (!m_current || !m_current->isShowable())
        return;
    qInfo() << "show banner title: " << m_current;
    m_current->updateView();
    m_current->move(0, 0);
    m_current->show();
    // Resized before the move, which reads width(): an area 1000 wide and a badge 114 wide give x
    // = 886.
    resize(m_current->size());
    if (QWidget* area = parentWidget())
        move(area->width() - width(), m_current->offsetY() + kBannerTitleTop);
    show();
    raise();
}

void vBannerTitleMgr::closeTitle()
{
    if (m_current)
        m_current->closeTitle();
    close();
}

bool vBannerTitleMgr::eventFilter(QObject* watched, QEvent* event)
{
    // Only a shown manager is placed again: a closed title stays closed.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] {
            // Tested when the deferred call runs, so a close after the resize event still counts.
            if (!isHidden())
                updateView();
        });
    return vBannerTitleBase::eventFilter(watched, event);
}
