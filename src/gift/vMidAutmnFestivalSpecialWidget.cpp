/*
 * Hands the form's widgets to vCollectionLuckyBagBase and shows the popup when either the contents
 * or the progress arrives. Whichever comes first brings it up, and the view has no pages to
 * switch.
 */
#include "vMidAutmnFestivalSpecialWidget.h"
#include "ui_vMidAutmnFestivalSpecialWidget.h"

vMidAutmnFestivalSpecialWidget::vMidAutmnFestivalSpecialWidget(QWidget* parent)
    : vCollectionLuckyBagBase(parent, { QStringLiteral("A172G04"), QStringLiteral("A172G08") })
    , ui(new Ui::vMidAutmnFestivalSpecialWidget)
{
    ui->setupUi(this);
    // Filled after setupUi, which creates the widgets these pointers refer to.
    Form form;
    form.bar = ui->widget;
    form.prompt = ui->widget_prompt;
    form.rules = ui->label;
    form.closeButton = ui->pushButton_close;
    form.bagIcon = ui->label_luckBagIcon;
    form.proName = ui->label_proName;
    form.proNum = ui->label_proNum;
    form.proIcon = ui->label_proIcon;
    form.normalIcon = ui->label_normalIcon;
    form.normalName = ui->label_normalName;
    form.progressBar = ui->progressBar_proGift;
    form.quest = ui->widget_quest;
    form.questButton = ui->pushButton_quest;
    bindForm(form);
}

vMidAutmnFestivalSpecialWidget::~vMidAutmnFestivalSpecialWidget() = default;

// The view stays the collection view; the contents only name the other gift.
void vMidAutmnFestivalSpecialWidget::contentsArrived(const QString& luckyId)
{
    Q_UNUSED(luckyId)
    show();
}

void vMidAutmnFestivalSpecialWidget::progressArrived(int value, qint64 progress, qint64 threshold)
{
    logProgress(value, progress, threshold);
    // The quest row is turned on here alone; contentsArrived leaves it as it was.
    ui->widget_quest->setVisible(true);
    // Redraws a visible popup immediately, without waiting for the event loop.
    repaint();
    show();
}
