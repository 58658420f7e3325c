/*
 * Fetches the user's cupid gift from the server and shows it as a tip. requestData() replaces
 * cupidInfo and then signals; the gift id checks, the lock status and the logo answer from that
 * copy, which holds default values until the first good reply. The form is built on the first
 * show, so data can be requested before any control exists.
 */
#include "vBiDongKissDetailWidget.h"
#include "ui_vBiDongKissDetailWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "vGiftTipLinks.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QPointer>

namespace {
constexpr int kCupidGiftType = 2;

// If several entries have the cupid type, the last one wins. Without a message or a match the
// result keeps its defaults: an empty id and status 0, which does not count as locked.
stCupidGiftInfo cupidTipRead(const KxServerResponse& reply)
{
    stCupidGiftInfo info;
    if (!reply.pbMsg)
        return info;
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("info"))) {
        if (!entry || entry->intValue(QStringLiteral("type")) != kCupidGiftType)
            continue;
        info.giftId = entry->stringValue(QStringLiteral("giftId"));
        info.validTime = entry->intValue(QStringLiteral("validTime"));
        info.status = int(entry->intValue(QStringLiteral("status")));
        info.giftName = entry->stringValue(QStringLiteral("giftName"));
        info.icon = entry->stringValue(QStringLiteral("icon"));
        info.desc = entry->stringValue(QStringLiteral("desc"));
    }
    return info;
}
} // namespace

vBiDongKissDetailWidget::vBiDongKissDetailWidget(QWidget* parent)
    : vLuckyBagBase(parent)
    , ui(std::make_unique<Ui::vBiDongKissDetailWidget>())
{
}

vBiDongKissDetailWidget::~vBiDongKissDetailWidget() = default;

bool vBiDongKissDetailWidget::containsGift(const QString& giftId)
{
    return giftId == cupidInfo.giftId;
}

void vBiDongKissDetailWidget::showForGift(const QString& /*giftId*/)
{
    if (!uiReady)
        setUpForm();
    refreshLogo();
    show();
}

void vBiDongKissDetailWidget::requestData()
{
    const QPointer<vBiDongKissDetailWidget> self(this);
    ActivityCmd_getCupidByUserId(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        .then(this,
              [self](const KxServerResponse& reply) {
                  // A reply with another code leaves the earlier gift in place and sends no
                  // signal.
                  if (!self || reply.code != 1)
                      return;
                  // Stored before the signal, so a listener that asks for the lock status gets the
                  // new one.
                  self->cupidInfo = cupidTipRead(reply);
                  emit self->sigUpdateLockStatus();
              })
        .fail([] {});
}

void vBiDongKissDetailWidget::reloadData()
{
    requestData();
}

QStringList vBiDongKissDetailWidget::giftIdList()
{
    return { cupidInfo.giftId };
}

// Must run once, as a second setupUi() would add a second set of controls; uiReady guards that.
void vBiDongKissDetailWidget::setUpForm()
{
    uiReady = true;
    ui->setupUi(this);
    setWindowFlags(Qt::WindowFlags(0x40000803));
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButton_help, &QPushButton::clicked, this, &vBiDongKissDetailWidget::sltHelpBtnClicked);
}

void vBiDongKissDetailWidget::refreshLogo()
{
    // Loaded on each show, because a reply since the last one may have brought another icon.
    giftTipLoadPicture(this, ui->label_giftLogo, cupidInfo.icon);
}

void vBiDongKissDetailWidget::sltHelpBtnClicked()
{
    giftTipOpenPage(cupidInfo.giftId, "vBiDongKissDetailWidget");
}
