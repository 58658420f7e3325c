#include "VNewPrankShowItem.h"

#include "ui_VNewPrankShowItem.h"
#include "VPrankLook.h"

namespace {
const QString kTileBackground = QStringLiteral("widget_bg");
} // namespace

VNewPrankShowItem::VNewPrankShowItem(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VNewPrankShowItem>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget* label : { ui->label_text, ui->label_icon, ui->label_number })
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->widget_bg->installEventFilter(this);
    ui->widget_bg->setCursor(Qt::PointingHandCursor);
}

VNewPrankShowItem::~VNewPrankShowItem() = default;

void VNewPrankShowItem::setPrankInfo(NewPrankInfo info, int index, bool bOther)
{
    m_index = index;
    m_bOther = bOther;
    m_selected = false;
    ui->label_text->setText(info.prankContent);
    VPrankLook::showGiftIcon(ui->label_icon, info.giftId);
    ui->label_number->setText(QStringLiteral("x%1").arg(info.giftNum));
    if (m_bOther)
        ui->widget_bg->setStyleSheet(itemStyleSheet(false));
}

QString VNewPrankShowItem::itemStyleSheet(bool selected) const
{
    return VPrankLook::itemStyleSheet(kTileBackground, m_bOther, selected);
}

void VNewPrankShowItem::sltHasPrankItemSelected(int index)
{
    if (index == m_index) {
        ui->widget_bg->setStyleSheet(itemStyleSheet(true));
        return;
    }
    m_selected = false;
    ui->widget_bg->setStyleSheet(itemStyleSheet(false));
}

bool VNewPrankShowItem::eventFilter(QObject* watched, QEvent* event)
{
    const VPrankLook::Release release = VPrankLook::leftRelease(ui->widget_bg, watched, event);
    if (release == VPrankLook::Release::Pass)
        return QWidget::eventFilter(watched, event);
    if (release == VPrankLook::Release::Inside) {
        emit sigClicked(m_index);
        if (!m_selected) {
            m_selected = true;
            emit sigOnePrankItemSelected(m_index);
        }
    }
    return true;
}
