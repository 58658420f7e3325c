#include "vBiDongKissDetailWidget.h"
#include "ui_vBiDongKissDetailWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "VGiftListMgr.h"
#include "VGiftLiveHooks.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "VWebOrigin.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

namespace {
constexpr int kCupidGiftType = 2;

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
    : vLuckyBagBase(parent), ui(std::make_unique<Ui::vBiDongKissDetailWidget>())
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
        .then(this, [self](const KxServerResponse& reply) {
            if (!self || reply.code != 1)
                return;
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
    return {cupidInfo.giftId};
}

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
    const QString url = VGiftListMgr::getInstance()->getGiftImageUrlById(cupidInfo.icon);
    const QPointer<QLabel> logo(ui->label_giftLogo);
    vUserImageInfoManager::requestImageData(url)
        .then(this, [logo](const QByteArray& bytes) {
            if (!logo)
                return;
            QPixmap picture;
            if (picture.loadFromData(bytes))
                logo->setPixmap(picture);
            else
                logo->clear();
        })
        .fail([] {});
}

// The gift's page from the gift table, only when it is a page of the H5 server.
void vBiDongKissDetailWidget::sltHelpBtnClicked()
{
    const QString link = VGiftListMgr::getInstance()->getGiftInfoById(cupidInfo.giftId).descUrl;
    if (link.isEmpty())
        return;
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    const QUrl page = link.startsWith(QLatin1String("http")) ? QUrl(link) : h5ServerPage(link, server);
    if (!page.isValid() || !isH5ServerPage(page, server)) {
        qInfo() << "vBiDongKissDetailWidget: gift page is no page of the H5 server, dropped:" << cupidInfo.giftId << link;
        return;
    }
    VGiftLiveHooks* hooks = VGiftLiveHooks::getInstance();
    if (VGiftLiveHooks::isSet(bool(hooks->sigOpenBrowser), "sigOpenBrowser"))
        hooks->sigOpenBrowser(page.toString(QUrl::FullyEncoded), false, false);
}
