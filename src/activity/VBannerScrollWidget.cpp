#include "VBannerScrollWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "VBannerItem.h"
#include "VProtoBufMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
const char* const kStripDotStyle = "background:#FF2040;border-radius: 4px;";

QPushButton* stripArrow(QWidget* parent, const char* name, const char* image)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(12, 22);
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:rgba(75,81,94,0.6);border-radius:2px;"
                                         "background-image:url(%1);background-position:center;"
                                         "background-repeat:no-repeat;}"
                                         "QPushButton:hover{background-color:rgba(0,0,0,0.6);}")
                              .arg(QLatin1String(image)));
    return button;
}

QLabel* stripDot(QWidget* parent, const char* name)
{
    auto* dot = new QLabel(parent);
    dot->setObjectName(QLatin1String(name));
    dot->setStyleSheet(QLatin1String(kStripDotStyle));
    dot->resize(8, 8);
    return dot;
}
} // namespace

VBannerScrollWidget::VBannerScrollWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VBannerScrollWidget"));
    resize(353, 60);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(11, 0, 11, 0);
    m_last = stripArrow(this, "pushButton_last", ":/2022Annual/2022Annual/banner/ic_but_last.png");
    layout->addWidget(m_last);
    for (int i = 1; i <= kVisibleItems; ++i) {
        auto* item = new VBannerItem(this);
        item->setObjectName(QStringLiteral("widget_item%1").arg(i));
        item->setFixedSize(60, 60);
        layout->addWidget(item);
        m_items.append(item);
    }
    m_next = stripArrow(this, "pushButton_next", ":/2022Annual/2022Annual/banner/ic_but_next.png");
    layout->addWidget(m_next);
    layout->addSpacerItem(new QSpacerItem(1, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_leftDot = stripDot(this, "label_leftPoint");
    m_rightDot = stripDot(this, "label_rightPoint");
    m_leftDot->raise();
    m_rightDot->raise();
    connect(
        m_last, &QPushButton::clicked, this, [this] { scrollBy(-1); }, Qt::UniqueConnection);
    connect(
        m_next, &QPushButton::clicked, this, [this] { scrollBy(1); }, Qt::UniqueConnection);
}

VBannerScrollWidget::~VBannerScrollWidget() = default;

void VBannerScrollWidget::requestBannerTips(const QVector<VBannerInfo>& list)
{
    m_entries = list;
    m_first = 0;
    const QPointer<VBannerScrollWidget> self = this;
    ActivityCmd_getBannerTipsByType()
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->onTipListReply(reply);
        })
        .fail([] {});
}

void VBannerScrollWidget::onTipListReply(const KxServerResponse& reply)
{
    if (reply.code != 1 || !reply.pbMsg)
        return;
    for (const VProtoMsgPtr& tip : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (!tip)
            continue;
        const int id = int(tip->intValue(QStringLiteral("id")));
        const auto entry
            = std::find_if(m_entries.begin(), m_entries.end(), [id](const VBannerInfo& info) { return info.id == id; });
        if (entry != m_entries.end())
            entry->tipNum = int(tip->intValue(QStringLiteral("tipNum")));
    }
    updateItems();
}

void VBannerScrollWidget::onTipNumBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const int id = int(pbMsg->intValue(QStringLiteral("id")));
    const auto entry
        = std::find_if(m_entries.begin(), m_entries.end(), [id](const VBannerInfo& info) { return info.id == id; });
    if (entry == m_entries.end())
        return;
    entry->tipNum = int(pbMsg->intValue(QStringLiteral("tipNum")));
    updateItems();
}

void VBannerScrollWidget::showBanner()
{
    show();
    m_first = 0;
    updateItems();
}

void VBannerScrollWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeDots();
}

bool VBannerScrollWidget::hasTips(int from, int to) const
{
    for (int i = std::max(from, 0); i < std::min(to, int(m_entries.size())); ++i) {
        if (m_entries.at(i).tipNum > 0)
            return true;
    }
    return false;
}

void VBannerScrollWidget::updateItems()
{
    const int n = m_entries.size();
    const bool scrolls = n > kVisibleItems;
    m_last->setVisible(scrolls);
    m_next->setVisible(scrolls);
    const int first = scrolls ? m_first : 0;
    for (int i = 0; i < kVisibleItems; ++i) {
        VBannerItem* item = m_items.at(i);
        if (first + i < n) {
            item->setInfo(m_entries.at(first + i));
            item->show();
        } else {
            item->hide();
        }
    }
    m_leftDot->setVisible(scrolls && hasTips(0, first));
    m_rightDot->setVisible(scrolls && hasTips(first + kVisibleItems, n));
    placeDots();
}

// Each dot sits on the outer upper corner of its arrow.
void VBannerScrollWidget::placeDots()
{
    if (QLayout* strip = layout())
        strip->activate();
    m_leftDot->setGeometry(m_last->x() - 4, m_last->y() - 4, 8, 8);
    m_rightDot->setGeometry(m_next->x() + m_next->width() - 4, m_next->y() - 4, 8, 8);
    m_leftDot->raise();
    m_rightDot->raise();
}

void VBannerScrollWidget::scrollBy(int step)
{
    const int first = m_first + step;
    if (first < 0 || first + kVisibleItems > m_entries.size())
        return;
    m_first = first;
    updateItems();
}
