/*
 * Shows the bond bar for a clicked gift from the server's answer. A click or a receiver change
 * goes through requestBar, and the reply, if still the newest, is stored, picks the step's
 * background and texts, and gets its pictures before the bar is shown. The gift picture follows
 * the clicked gift, while the step follows the gift id in the reply. The caller's Look travels
 * with the request, so the pictures are framed for the action that asked. The help button uses the
 * address of the last stored reply.
 */
#include "VStarMoonGiftBarWidget.h"
#include "ui_VStarMoonGiftBarWidget.h"

#include "ActivityCmd.h"
#include "E_LoadImageType.h"
#include "KxServerResponse.h"
#include "PixmapUtils.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

const QColor kStarMoonRim(254, 218, 144);
const QRect kStarMoonPicture(0, 0, 36, 36);
// Half the 36-pixel side, which makes the rounded picture a full circle.
constexpr int kStarMoonRadius = 18;
// The gift picture's place on the star-moon background; the sea background needs it 33 pixels
// further right.
const QPoint kStarMoonGiftAt(236, 10);
const QPoint kStarMoonSeaGiftAt(269, 10);

QString starMoonUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// The picture file as a rimmed disc; empty for a missing file.
QPixmap starMoonDisc(const QString& file, const QRect& rect, int radius, int rimWidth, const QColor& rim)
{
    // A file that does not load gives a null pixmap, and setting that on a label empties it.
    const QPixmap source(file);
    if (source.isNull())
        return QPixmap();
    return generatePixmap(source, rect, radius, true, rimWidth, rim);
}

} // namespace

VStarMoonGiftBarWidget::VStarMoonGiftBarWidget(QWidget* parent)
    : vLuckyBagBase(parent)
    , ui(std::make_unique<Ui::VStarMoonGiftBarWidget>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui->pushButton_detail, &QPushButton::clicked, this, &VStarMoonGiftBarWidget::sltDetailClicked);
}

VStarMoonGiftBarWidget::~VStarMoonGiftBarWidget() = default;

// These ids make the bar answer a click. applyVariant also knows A184G027, which can come in a
// reply but is not matched by containsGift.
QStringList VStarMoonGiftBarWidget::giftIdList()
{
    return { QStringLiteral("A184G026"), QStringLiteral("A184G029"), QStringLiteral("A184G032") };
}

bool VStarMoonGiftBarWidget::containsGift(const QString& giftId)
{
    return giftIdList().contains(giftId);
}

// This only sends the request: the bar appears in applyReply, so a failed or refused request
// leaves it as it was. The gift's rim is fully transparent after a click.
void VStarMoonGiftBarWidget::showForGift(const QString& giftId)
{
    m_currentGiftId = giftId;
    requestBar({ QColor(0, 0, 0, 0), kStarMoonPicture, kStarMoonRadius, 1 });
}

void VStarMoonGiftBarWidget::setReceiverId(const QString& id)
{
    // Stored even while the bar is hidden, so the next click sends the right receiver. A visible
    // bar asks again, also when the same id is set twice.
    m_receiverId = id;
    if (isVisible())
        requestBar({ kStarMoonRim, QRect(0, 0, 35, 35), 17, 2 });
}

// Sends the bar's request; a reply is applied only while no newer request was sent.
void VStarMoonGiftBarWidget::requestBar(const Look& look)
{
    // Example: a click sends number 1 and a receiver change number 2. Reply 1 arriving late no
    // longer equals the counter and is dropped, even if request 2 fails.
    const quint64 serial = ++m_requestSerial;
    ActivityCmd_clickStarMoonLoveGift(m_currentGiftId, starMoonUserId(), m_receiverId)
        .then(this,
              [this, serial, look](const KxServerResponse& reply) {
                  if (serial == m_requestSerial)
                      applyReply(reply, look);
              })
        .fail(this, [] {});
}

void VStarMoonGiftBarWidget::applyReply(const KxServerResponse& reply, const Look& look)
{
    // A refused reply returns before a field is touched, so the getters keep describing the last
    // accepted one.
    if (reply.code != 1 || !reply.pbMsg)
        return;
    const VProtoMsgPtr& msg = reply.pbMsg;
    m_replyGiftId = msg->stringValue(QStringLiteral("giftId"));
    m_jumpUrl = msg->stringValue(QStringLiteral("jumpUrl"));
    m_sendUserId = msg->stringValue(QStringLiteral("sendUserId"));
    m_sendUserName = msg->stringValue(QStringLiteral("sendUserName"));
    m_sendUserIcon = msg->stringValue(QStringLiteral("sendUserIcon"));
    m_isShow = msg->boolValue(QStringLiteral("isShow"), true);
    // The fields above are already replaced here, so after a hiding reply the getters and the help
    // button's address belong to that reply.
    if (!m_isShow) {
        hide();
        return;
    }
    applyVariant();
    const QString giftFile = VGiftListMgr::getInstance()->getGiftImagePathById(m_currentGiftId);
    ui->label_imgGift->setPixmap(starMoonDisc(giftFile, kStarMoonPicture, kStarMoonRadius, 1, look.giftRim));
    showReceiverAvatar();
    showOwnAvatar(look);
    // Shown last, so the bar does not appear with the previous step's texts; the receiver's logo
    // may still land later.
    show();
}

// The bond step by the reply's gift; another gift keeps the last step.
void VStarMoonGiftBarWidget::applyVariant()
{
    const bool give = m_replyGiftId == QLatin1String("A184G032");
    const bool returned = m_replyGiftId == QLatin1String("A184G029");
    const bool sea = m_replyGiftId == QLatin1String("A184G026") || m_replyGiftId == QLatin1String("A184G027");
    // Returning before the first change keeps background, positions and texts of one step
    // together.
    if (!give && !returned && !sea)
        return;
    // The selector names the widget, so its children do not inherit the background image.
    ui->widget_back->setStyleSheet(
        sea ? QStringLiteral("#widget_back{border-image: url(:/gift/gift/star_sea_bg.png);}")
            : QStringLiteral("#widget_back{border-image: url(:/gift/gift/star_moon_bg.png);}"));
    ui->label_imgGift->move(sea ? kStarMoonSeaGiftAt : kStarMoonGiftAt);
    ui->label_send->setVisible(sea);
    ui->label_sendHint->setVisible(sea);
    if (give) {
        ui->label_text1->setText(QStringLiteral("赠送"));
        ui->label_text2->setText(QStringLiteral("发起缔结邀请"));
    } else if (returned) {
        ui->label_text1->setText(QStringLiteral("回赠"));
        ui->label_text2->setText(QStringLiteral("完成缔结"));
    } else {
        ui->label_text1->setText(QStringLiteral("结缘成功解锁"));
        ui->label_text2->clear();
        const QHash<QString, VGiftInfo> gifts = VGiftListMgr::getInstance()->getGiftMap();
        if (gifts.contains(QStringLiteral("A184G032")))
            ui->label_send->setText(QStringLiteral("送出%1").arg(gifts.value(QStringLiteral("A184G016")).giftName));
    }
}

// The receiver's logo from the image cache; a logo landing after the
// receiver changed is dropped.
void VStarMoonGiftBarWidget::showReceiverAvatar()
{
    if (m_receiverId.isEmpty()) {
        showDefaultAvatar(ui->label_img2);
        return;
    }
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // Without a cached record there is no logo address to ask for, and the label is left alone.
    const QSharedPointer<vUserImageInfo> record = images->getUserImageInfo(m_receiverId);
    if (!record)
        return;
    // The id is copied for the callback, since m_receiverId may name somebody else by the time the
    // logo arrives.
    const QString receiver = m_receiverId;
    images->requestLogoByUrl(receiver, record->getUrl(E_LoadImage_Avatar), true)
        .then(this,
              [this, receiver](const QString& path) {
                  if (receiver != m_receiverId)
                      return;
                  if (path.isEmpty()) {
                      showDefaultAvatar(ui->label_img2);
                      return;
                  }
                  ui->label_img2->setPixmap(starMoonDisc(path, kStarMoonPicture, kStarMoonRadius, 1, kStarMoonRim));
              })
        .fail(this, [] {});
}

// The frame depends on the action: 36 pixels with a rim of 1 after a click, 35 pixels with a rim
// of 2 after a receiver change.
void VStarMoonGiftBarWidget::showOwnAvatar(const Look& look)
{
    const QString file = vUserImageInfoManager::getInstance()->getMyLogoPath(starMoonUserId());
    if (file.isEmpty()) {
        showDefaultAvatar(ui->label_img1);
        return;
    }
    ui->label_img1->setPixmap(starMoonDisc(file, look.ownRect, look.ownRadius, look.ownRimWidth, kStarMoonRim));
}

void VStarMoonGiftBarWidget::showDefaultAvatar(QLabel* label)
{
    // The old pixmap must go first, as it would be drawn over the border image that carries the
    // default picture.
    label->clear();
    label->setStyleSheet(QStringLiteral("margin: 1px;border-image:url(:/loginlogo.png);"));
}

// The activity page of the last reply, only when it is a page of the H5
// server; an empty address opens that server's own page.
void VStarMoonGiftBarWidget::sltDetailClicked()
{
    const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
    // A full address is taken as it stands and anything else is resolved against the server. Both
    // then pass the same server check, so a full address of another host is dropped.
    const QUrl page = m_jumpUrl.startsWith(QLatin1String("http")) ? QUrl(m_jumpUrl) : h5ServerPage(m_jumpUrl, server);
    if (!page.isValid() || !isH5ServerPage(page, server)) {
        qInfo() << "VStarMoonGiftBarWidget: activity page is no page of the H5 server, dropped:" << m_jumpUrl;
        return;
    }
    // Full encoding keeps spaces and non-ASCII characters percent-encoded in the string given to
    // the browser.
    VLiveSession::pages().openBrowser(page.toString(QUrl::FullyEncoded), false, false);
}
