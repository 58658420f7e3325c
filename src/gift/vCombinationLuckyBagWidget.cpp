/*
 * Shows the tip of one fixed gift id and toggles its help bubble. The form is built on the first
 * showForGift, which also keeps the id that the bubble's link opens later.
 */
#include "vCombinationLuckyBagWidget.h"
#include "ui_vCombinationLuckyBagWidget.h"

#include "VGiftListMgr.h"
#include "vGiftTipLinks.h"

vCombinationLuckyBagWidget::vCombinationLuckyBagWidget(QWidget* parent)
    : vLuckyBagBase(parent)
    , ui(std::make_unique<Ui::vCombinationLuckyBagWidget>())
{
}

// Defined here, where the included ui header makes the form's type complete; unique_ptr needs that
// to delete it.
vCombinationLuckyBagWidget::~vCombinationLuckyBagWidget() = default;

bool vCombinationLuckyBagWidget::containsGift(const QString& id)
{
    return id == QLatin1String(kGiftId);
}

void vCombinationLuckyBagWidget::showForGift(const QString& id)
{
    // The form must exist before the icon label below is used; uiReady keeps a second show from
    // running setupUi and the connects again.
    if (!uiReady)
        setUpForm();
    giftId = id;
    imageUrl = VGiftListMgr::getInstance()->getGiftImageUrlById(id);
    giftTipLoadPicture(this, ui->label_luckyBagIcon, id);
    show();
}

void vCombinationLuckyBagWidget::requestData()
{
}

void vCombinationLuckyBagWidget::setUpForm()
{
    uiReady = true;
    ui->setupUi(this);
    setWindowFlags(Qt::WindowFlags(0x40000803));
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_help->hide();
    ui->pushButton_closeHelp->hide();
    connect(ui->pushButton_help, &QPushButton::clicked, this, &vCombinationLuckyBagWidget::sltHelpBtnClicked);
    connect(ui->pushButton_closeHelp, &QPushButton::clicked, this, &vCombinationLuckyBagWidget::sltCloseHelpBtnClicked);
    connect(ui->label_help, &QLabel::linkActivated, this, &vCombinationLuckyBagWidget::sltLinkActivated);
}

void vCombinationLuckyBagWidget::sltHelpBtnClicked()
{
    ui->label_help->show();
    ui->pushButton_closeHelp->show();
}

void vCombinationLuckyBagWidget::sltCloseHelpBtnClicked()
{
    ui->label_help->hide();
    ui->pushButton_closeHelp->hide();
}

void vCombinationLuckyBagWidget::sltLinkActivated(QString /*link*/)
{
    // The link's own target is ignored: the page opened depends on the gift last shown.
    giftTipOpenPage(giftId, "vCombinationLuckyBagWidget");
}
