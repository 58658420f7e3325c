#include "vPrankListItem.h"

#include "ui_vPrankListItem.h"
#include "VPrankLook.h"

namespace {
const char kListTypeProperty[] = "PrankListType";
const QString kRowBackground = QStringLiteral("frame_itemBg");
} // namespace

vPrankListItem::vPrankListItem(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::prankListItem>())
{
    ui->setupUi(this);
    ui->frame_itemBg->installEventFilter(this);
}

vPrankListItem::~vPrankListItem() = default;

void vPrankListItem::setRankIcon(int row)
{
    ui->label_leftIcon->setStyleSheet(
        QStringLiteral("border-image: url(:/Activity/newPrankMenu/icon_%1.png);").arg(row + 1));
}

void vPrankListItem::setPrankInfo(NewPrankInfo info, bool bOther)
{
    m_prankInfo = std::move(info);
    m_bOther = bOther;
    ui->label_text->setText(m_prankInfo.prankContent);
    VPrankLook::showGiftIcon(ui->label_icon, m_prankInfo.giftId);
    ui->label_number->setText(QStringLiteral("x%1").arg(m_prankInfo.giftNum));
    if (m_bOther)
        setBackground(itemStyleSheet(false));
}

QString vPrankListItem::itemStyleSheet(bool selected) const
{
    return VPrankLook::itemStyleSheet(kRowBackground, m_bOther, selected);
}

int vPrankListItem::listType() const
{
    return property(kListTypeProperty).toInt();
}

void vPrankListItem::setBackground(const QString& style)
{
    ui->frame_itemBg->setStyleSheet(style);
}

void vPrankListItem::sltItemSelectedHandler(int index, QString prankId)
{
    if (index == listType() && prankId == m_prankInfo.id) {
        setBackground(itemStyleSheet(true));
        return;
    }
    m_selected = false;
    setBackground(itemStyleSheet(false));
}

bool vPrankListItem::eventFilter(QObject* watched, QEvent* event)
{
    const VPrankLook::Release release = VPrankLook::leftRelease(ui->frame_itemBg, watched, event);
    if (release == VPrankLook::Release::Pass)
        return QWidget::eventFilter(watched, event);
    if (release == VPrankLook::Release::Inside) {
        const int type = listType();
        emit sigClicked(type);
        if (!m_selected) {
            m_selected = true;
            emit sigOnePrankItemSelected(type, m_prankInfo.id);
        }
    }
    return true;
}
