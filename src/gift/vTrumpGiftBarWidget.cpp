/*
 * Fills a small frameless bar for one gift with two nicknames, two avatars, a score, a rank and a
 * help bubble. showForGift() is the way in: it builds the form on first use, then either asks the
 * server for the gift's record or fills in the vacant one. A reply is turned into an stTrumpInfo,
 * and both ways end in updateBar(), which writes the labels. The ui object is null until
 * buildForm() has run, so nothing that touches a label may come before it.
 */
#include "vTrumpGiftBarWidget.h"

#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "ui_vTrumpGiftBarWidget.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

const char* const kTrumpHelpText
    = "<html><head/><body><p align=\"justify\" style=\" color:#ffffff;font-size:9px;font-weight:400;"
      "line-height:14px;\">上个月金牌节目《王牌对抗club》总积分TOP%1主播与<br>其首席豪客，可“冠名”该礼物一个月。"
      "<a href=\"1\"><span style=\" text-decoration: underline; color:#FF42C5FF;font-size:9px;font-weight:400;"
      "line-height:14px;\">查看活动详情</span></a></p></body></html>";

// The reply's record; a reply without a message gives the vacant one.
stTrumpInfo trumpInfoOf(const KxServerResponse& reply)
{
    stTrumpInfo info;
    if (!reply.pbMsg)
        return info;
    const VProtoMsgPtr& msg = reply.pbMsg;
    info.giftId = msg->stringValue(QStringLiteral("giftId"));
    info.anchorId = msg->stringValue(QStringLiteral("anchorId"));
    info.anchorAvatar = msg->stringValue(QStringLiteral("anchorAvatar"));
    info.anchorNickName = msg->stringValue(QStringLiteral("anchorNickName"));
    info.userId = msg->stringValue(QStringLiteral("userId"));
    info.userAvatar = msg->stringValue(QStringLiteral("userAvatar"));
    info.userNickName = msg->stringValue(QStringLiteral("userNickName"));
    info.score = msg->intValue(QStringLiteral("score"), 0);
    info.rank = msg->intValue(QStringLiteral("rank"), 0);
    return info;
}

// One avatar: shown with its picture when both id and address are known.
void trumpShowAvatar(VImageLabel* label, const QString& id, const QString& avatar)
{
    // Both parts are needed: an id without an address, or the reverse, hides the label, which also
    // takes away a picture left from an earlier gift.
    const bool known = !id.isEmpty() && !avatar.isEmpty();
    label->setVisible(known);
    if (known)
        label->setImageUrl(avatar, id);
}

} // namespace

vTrumpGiftBarWidget::vTrumpGiftBarWidget(QWidget* parent)
    : vLuckyBagBase(parent)
{
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
vTrumpGiftBarWidget::~vTrumpGiftBarWidget() = default;

bool vTrumpGiftBarWidget::containsGift(const QString& giftId)
{
    return vGiftManager::getInstance()->isTrumpGift(giftId);
}

void vTrumpGiftBarWidget::requestData()
{
    vGiftManager::getInstance()->updateTrumpTag();
}

void vTrumpGiftBarWidget::showForGift(const QString& giftId)
{
    if (!m_formBuilt)
        buildForm();
    // Not the test used by containsGift(): a gift that fails this one sends no request and gets
    // the vacant record.
    if (vGiftManager::getInstance()->isTrumpTitle(giftId)) {
        requestTrumpInfo(giftId);
        show();
        return;
    }
    updateBar(stTrumpInfo());
}

void vTrumpGiftBarWidget::buildForm()
{
    ui = std::make_unique<Ui::vTrumpGiftBarWidget>();
    ui->setupUi(this);
    // Markup in a nickname stays text.
    ui->label_userName->setTextFormat(Qt::PlainText);
    // Each raise() puts a widget above its siblings, so among those sharing a parent the stacking
    // follows this list and the last entry ends on top. Reordering the list changes what covers
    // what.
    for (QWidget* child :
         { static_cast<QWidget*>(ui->label_value), static_cast<QWidget*>(ui->label_userName),
           static_cast<QWidget*>(ui->label_score), static_cast<QWidget*>(ui->pushButton_help),
           static_cast<QWidget*>(ui->label_charmEmptyLogo), static_cast<QWidget*>(ui->label_rank),
           static_cast<QWidget*>(ui->label_charmCrown), static_cast<QWidget*>(ui->label_richCrown),
           static_cast<QWidget*>(ui->label_richEmptyLogo), static_cast<QWidget*>(ui->label_richUserLogo),
           static_cast<QWidget*>(ui->label_charmUserLogo), static_cast<QWidget*>(ui->label) })
        child->raise();
    // Changing the window flags hides a widget that is already visible, so this belongs to the
    // one-time build, ahead of the show() in showForGift().
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_help->hide();
    ui->pushButton_closeHelp->hide();
    connect(ui->pushButton_help, &QPushButton::clicked, this, &vTrumpGiftBarWidget::sltHelpBtnClicked);
    connect(ui->pushButton_closeHelp, &QPushButton::clicked, this, &vTrumpGiftBarWidget::sltCloseHelpBtnClicked);
    connect(ui->label_help, &QLabel::linkActivated, this, &vTrumpGiftBarWidget::sltLinkActivated);
    m_formBuilt = true;
}

void vTrumpGiftBarWidget::requestTrumpInfo(const QString& giftId)
{
    BagCmd_getTrumpByGiftId(giftId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // Code 1 is the success value. Any other is thrown, so a refusal ends in the
                  // same fail handler as a failed request and updateBar() is not reached.
                  if (reply.code != 1)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  updateBar(trumpInfoOf(reply));
              })
        .fail(this, [giftId] { qInfo() << "vTrumpGiftBarWidget: no trump info for" << giftId; });
}

QString vTrumpGiftBarWidget::elidedNickName(const QString& nickName) const
{
    // A style sheet font is applied when the label is polished, normally at its first show;
    // without this the width could be measured with another font.
    ui->label_userName->ensurePolished();
    const QFontMetrics metrics(ui->label_userName->font());
    if (metrics.boundingRect(nickName).width() < 68)
        return nickName;
    return metrics.elidedText(nickName, Qt::ElideRight, 67);
}

void vTrumpGiftBarWidget::updateBar(const stTrumpInfo& info)
{
    ui->label_value->setText(QString::number(info.score));
    ui->label_rank->setText(QStringLiteral("月榜积分TOP%1").arg(info.rank));
    // The names appear as a pair or not at all: one missing name makes the whole line vacant. The
    // avatars below are decided one by one.
    if (info.anchorNickName.isEmpty() || info.userNickName.isEmpty())
        ui->label_userName->setText(QStringLiteral("虚位以待"));
    else
        ui->label_userName->setText(elidedNickName(info.anchorNickName) + QLatin1Char('&')
                                    + elidedNickName(info.userNickName));
    // The text holds a %1 for the rank, so it is written anew with each record; rank 3 reads TOP3.
    ui->label_help->setText(QString::fromUtf8(kTrumpHelpText).arg(info.rank));
    trumpShowAvatar(ui->label_charmUserLogo, info.anchorId, info.anchorAvatar);
    trumpShowAvatar(ui->label_richUserLogo, info.userId, info.userAvatar);
}

void vTrumpGiftBarWidget::sltHelpBtnClicked()
{
    ui->label_help->show();
    ui->pushButton_closeHelp->show();
}

void vTrumpGiftBarWidget::sltCloseHelpBtnClicked()
{
    ui->label_help->hide();
    ui->pushButton_closeHelp->hide();
}

void vTrumpGiftBarWidget::sltLinkActivated(QString link)
{
    // The href in the help text just makes the words clickable; the address comes from the
    // configured server and a fixed path.
    Q_UNUSED(link)
    VLiveSession::pages().openBrowser(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
                                          + QStringLiteral("activity/trumpClub/trumpClub.html"),
                                      false, false);
}
