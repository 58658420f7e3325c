#include "VBadgeHoverTip.h"

#include "MyLevelInfo.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"

#include <QEvent>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

VBadgeHoverTip::VBadgeHoverTip(QWidget* badge, TextOf textOf)
    : QObject(badge)
    , m_textOf(std::move(textOf))
{
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigUpdateMyLevelInfo, this, &VBadgeHoverTip::refresh);
    badge->installEventFilter(this);
}

void VBadgeHoverTip::refresh()
{
    if (!m_enabled)
        return;
    const QString text = m_textOf(vUserInfoManager::getInstance()->getBadgeRecord());
    if (!text.isEmpty())
        m_text = text;
}

void VBadgeHoverTip::enter()
{
    if (!m_enabled || m_requesting)
        return;
    m_requesting = true;
    vUserInfoManager::getInstance()
        ->requestMyLevelInfo()
        .then(this,
              [this] {
                  m_ready = true;
                  m_requesting = false;
              })
        .fail(this, [this] { m_requesting = false; });
}

bool VBadgeHoverTip::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        enter();
        break;
    case QEvent::Leave:
        leave();
        break;
    case QEvent::ToolTip:
        if (m_ready && m_enabled) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_text);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void VBadgeHoverTip::appendHoverSheet(QWidget* badge)
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/MouseHover.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    badge->setStyleSheet(badge->styleSheet() + QString::fromUtf8(file.readAll()));
}

QString VBadgeHoverTip::progressText(const QString& name, int nextPoint, const QString& unit)
{
    if (name.isEmpty())
        return QString();
    if (nextPoint > 0)
        return name + QStringLiteral("，升级到下个段位还需要%1点%2").arg(nextPoint).arg(unit);
    return name + QStringLiteral("，已满级");
}
