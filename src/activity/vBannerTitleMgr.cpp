#include "vBannerTitleMgr.h"

#include <QDebug>

namespace {
constexpr int kBannerTitleTop = 80;
constexpr int kBannerTitleAngelOffset = -44;
const QString kBannerTitleAngelKey = QStringLiteral("vBannerTitleAngelArrive");

// The title kind of a key; empty for a key without one.
QString bannerTitleKind(const QString& key)
{
    if (key == QLatin1String("A172") || key == QLatin1String("A179"))
        return QStringLiteral("vBannerTitleMidAutumn");
    if (key == kBannerTitleAngelKey)
        return kBannerTitleAngelKey;
    return QString();
}
} // namespace

vBannerTitleMgr::vBannerTitleMgr(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBannerTitleMgr"));
}

vBannerTitleMgr::~vBannerTitleMgr() = default;

QWidget* vBannerTitleMgr::createTitle(const QString& key)
{
    if (QWidget* title = m_titles.value(key))
        return title;
    const QString kind = bannerTitleKind(key);
    if (kind.isEmpty())
        return nullptr;
    auto* title = new QWidget(this);
    title->setObjectName(kind);
    title->resize(114, key == kBannerTitleAngelKey ? 87 : 43);
    title->hide();
    m_titles.insert(key, title);
    return title;
}

void vBannerTitleMgr::setInfo(const QString& key, const vBannerTitleInfo& info)
{
    QWidget* title = createTitle(key);
    if (title != m_current) {
        if (m_current)
            m_current->close();
        m_current = title;
    }
    m_currentKey = title ? key : QString();
    if (!title)
        return;
    m_info = info;
    updateView();
}

// A countdown of a finished stage and an angel without status are not shown.
bool vBannerTitleMgr::isShowable() const
{
    if (m_currentKey == kBannerTitleAngelKey)
        return m_info.extra.value(QStringLiteral("status")).toInt() != 0;
    return m_info.targetNum != 2;
}

void vBannerTitleMgr::updateView()
{
    if (!m_current || !isShowable())
        return;
    qInfo() << "show banner title: " << m_current;
    m_current->move(0, 0);
    m_current->show();
    resize(m_current->size());
    const int offsetY = m_currentKey == kBannerTitleAngelKey ? kBannerTitleAngelOffset : 0;
    if (QWidget* area = parentWidget())
        move(area->width() - width(), offsetY + kBannerTitleTop);
    show();
    raise();
}

void vBannerTitleMgr::closeTitle()
{
    if (m_current)
        m_current->close();
    close();
}
