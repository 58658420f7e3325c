#include "vPeakPkTalentItem.h"

#include "ui_vPeakPkTalentItem.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>

namespace {

QFont talentItemFont()
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    return font;
}

} // namespace

vPeakPkTalentItem::vPeakPkTalentItem(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPeakPkTalentItem>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->widget->installEventFilter(this);
}

vPeakPkTalentItem::~vPeakPkTalentItem() = default;

const QString& vPeakPkTalentItem::normalStyle()
{
    static const QString style = QStringLiteral("#widget { background: rgba(146, 81, 242, 1); border-radius: 14px;}");
    return style;
}

const QString& vPeakPkTalentItem::selectedStyle()
{
    static const QString style = QStringLiteral(
        "#widget { border-radius: 14px; background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, "
        "stop:0 rgba(247, 51, 255, 1), stop:0.8 rgba(255, 189, 124, 1), stop:1 rgba(255, 233, 158, 1)); }");
    return style;
}

QString vPeakPkTalentItem::pillStyle() const
{
    return ui->widget->styleSheet();
}

QWidget* vPeakPkTalentItem::pill() const
{
    return ui->widget;
}

void vPeakPkTalentItem::setItemInfo(const QString& text, int index, bool disabled)
{
    m_text = text;
    m_index = index;
    m_disabled = disabled;
    m_selected = false;
    ui->label->setText(text);
    const int width = QFontMetrics(talentItemFont()).boundingRect(text).width() + 10;
    ui->label->setFixedSize(width, 28);
    setFixedSize(width + 20, 28);
    ui->widget->setStyleSheet(normalStyle());
}

void vPeakPkTalentItem::sltHasPrankItemSelected(int index)
{
    if (index == m_index) {
        ui->widget->setStyleSheet(m_disabled ? normalStyle() : selectedStyle());
        return;
    }
    m_selected = false;
    ui->widget->setStyleSheet(normalStyle());
}

bool vPeakPkTalentItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui->widget || event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QWidget::eventFilter(watched, event);
    if (!ui->widget->rect().contains(mouse->pos()))
        return true;
    emit sigClicked(m_index);
    if (!m_selected) {
        m_selected = true;
        emit sigOnePrankItemSelected(m_index, m_text);
    }
    return true;
}
