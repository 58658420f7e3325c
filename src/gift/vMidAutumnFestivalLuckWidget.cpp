/*
 * Runs the mid-autumn popup as a plain QWidget outside the vLuckyBagBase family, so it has its own
 * deactivation signal. The bag work goes to a vIngredientLuckyBag, with showLuckyBag calling
 * prepare and then open. The ids it serves are fixed at construction and do not depend on the
 * server's list.
 */
#include "vMidAutumnFestivalLuckWidget.h"
#include "ui_vMidAutumnFestivalLuckWidget.h"

#include "vIngredientLuckyBag.h"
#include "vMidAutumnFestivalLuckItem.h"

#include <QCloseEvent>
#include <QEvent>
#include <QTimer>

vMidAutumnFestivalLuckWidget::vMidAutumnFestivalLuckWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vMidAutumnFestivalLuckWidget>())
    , m_servedBagIds(vIngredientLuckyBag::midAutumnBagIds())
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->setupUi(this);
    vIngredientLuckyBag::Look look;
    look.iniFile = QStringLiteral("MidAutumnToday.ini");
    // The names select the form's children: "yolk" stands for label_yolkNum, pushButton_yolkAdd
    // and pushButton_yolkSubtract.
    look.left = QStringLiteral("yolk");
    look.right = QStringLiteral("bean");
    look.makeCell = [](QWidget* cellParent) { return new vMidAutumnFestivalLuckItem(cellParent); };
    m_bag = new vIngredientLuckyBag(this, look);
}

bool vMidAutumnFestivalLuckWidget::containsLuckyId(QString luckyId) const
{
    return m_servedBagIds.contains(luckyId);
}

void vMidAutumnFestivalLuckWidget::showLuckyBag(QString luckyId)
{
    if (luckyId.isEmpty())
        return;
    // Done before the id is checked, so even a bag not served here closes the info card and the
    // help bubble before the popup hides.
    m_bag->prepare(luckyId);
    if (!containsLuckyId(luckyId)) {
        hide();
        return;
    }
    m_bag->open(luckyId);
}

void vMidAutumnFestivalLuckWidget::requestLuckyBagIds()
{
    m_bag->requestBagIds();
}

bool vMidAutumnFestivalLuckWidget::event(QEvent* e)
{
    // With this as the timer's context, the pending signal is dropped if the popup is destroyed
    // first.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] { emit sigWindowDeactive(); });
    return QWidget::event(e);
}

void vMidAutumnFestivalLuckWidget::closeEvent(QCloseEvent* e)
{
    m_bag->sltClostGiftInfoWidget();
    QWidget::closeEvent(e);
}

vMidAutumnFestivalLuckWidget::~vMidAutumnFestivalLuckWidget() = default;
