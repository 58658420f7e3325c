#include "NoblePayment.h"

#include "kxUtility.h"
#include "LargeRecharge.h"
#include "PixmapUtils.h"
#include "ui_NoblePayment.h"
#include "vCloakPopup.h"
#include "VDialogAnswer.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VMonLayer.h"
#include "VNobilityListMgr.h"
#include "vNobleManager.h"
#include "vPayment.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QScrollBar>

namespace {

const char* const kSingle = "single";

QString myUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

qint64 beansBalance()
{
    return qint64(vUserInfoManager::getInstance()->getBeansCount());
}

QString localDate(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

QString rebateText(const char* kind, const QString& diamonds)
{
    return QStringLiteral("%1 <font color=#FFE3B4>返还%2蓝钻</font>").arg(QString::fromUtf8(kind), diamonds);
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

NoblePayment::NoblePayment(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::NoblePayment>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    clearInfo();
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->pushButtonBuy, &QPushButton::clicked, this, &NoblePayment::sltConfirm);
    connect(ui->pushButtonReCharge, &QPushButton::clicked, this, &NoblePayment::sltOpenRecharge);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    connect(users, &vUserInfoManager::sigBeansCountUpdate, this, [this] { setNobleLevel(level); });
    connect(users, &vUserInfoManager::sigUserInfoDataChanged, this,
            [this](const QString& userId, E_DataUpdateType type) {
                if (type != E_DataUpdate_Online)
                    renameTargets(userId);
            });
    connect(LargeRecharge::getInstance(), &QDialog::finished, this, [this] { mask->close(); });
    initUI();
    // A child panel of the centre: hidden until a purchase opens it.
    hide();
}

NoblePayment::~NoblePayment() = default;

void NoblePayment::initUI()
{
    mask = new VMonLayer(this);
    mask->resize(size());
    mask->close();
    LargeRecharge::getInstance()->close();
    auto* view = new QListView(ui->comboBoxTarget);
    ui->comboBoxTarget->setView(view);
    QWidget* popup = view->window();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    view->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss")));
}

void NoblePayment::openPayment(int target)
{
    qInfo() << "选择购买贵族" << target;
    clearInfo();
    level = target > 0 ? target : 1;
    setNobleLevel(level);
    setNobleImage(level);
    QDialog::open();
}

void NoblePayment::clearInfo()
{
    price = 0;
    level = 0;
    ui->labelItemName->clear();
    ui->labelItemImage->clear();
    ui->labelInfo1->clear();
    ui->labelInfo2->clear();
    ui->labelItemBG->clear();
    ui->labelIngots->clear();
    ui->checkBoxAuto->setChecked(true);
    ui->pushButtonBuy->setText(QString());
}

void NoblePayment::setNobleLevel(int target)
{
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getUserInfo(myUserId());
    if (!me)
        return;
    ui->comboBoxTarget->clear();
    ui->comboBoxTarget->setEnabled(false);
    ui->labelName->setText(me->getNickName());
    const QString avatar = vUserImageInfoManager::getInstance()->getImagePath(me->getUserId(), E_LoadImage_Avatar);
    if (kxUtility::checkImageSize(avatar, QSize(256, 256)))
        ui->labelLogo->setPixmap(generatePixmap(QPixmap(avatar), QRect(0, 0, 64, 64), 64, false, 0, Qt::white));
    if (target < 1)
        return;
    const qint64 balance = beansBalance();
    ui->labelIngots->setText(QStringLiteral("您有%1晶豆可使用").arg(balance));
    const QSharedPointer<stUserNobleInfo> noble = me->getNobleInfo();
    if (!noble) {
        qInfo() << "贵族信息缺失";
        return;
    }
    int current = 0;
    qint64 currentEnd = 0;
    if (noble->experienceNobleId >= 1) {
        current = noble->experienceNobleId;
        currentEnd = noble->experienceOverTime / 1000;
    } else if (noble->nobleId >= 1) {
        current = noble->nobleId;
        currentEnd = noble->overTime / 1000;
    }
    VNobilityListMgr* table = VNobilityListMgr::getInstance();
    const VNobleConsumeInfo wanted = table->getNobleConsumeInfoById(target);
    const VNobleConsumeInfo held = table->getNobleConsumeInfoById(current);
    QString rebate;
    if (target == noble->nobleId || target == noble->experienceNobleId) {
        renewal = true;
        rebate = rebateText("续费开通", wanted.renewReturn);
        price = wanted.renewPrice.toInt();
        ui->comboBoxTarget->addItem(QStringLiteral("无"));
        setSingleTarget(true);
    } else {
        renewal = false;
        if (current == 0) {
            rebate = rebateText("首次开通", wanted.openReturn);
            price = wanted.openPrice.toInt();
        } else {
            const int position = table->getListNobleId().indexOf(target);
            if (position > 0 && position < held.upgradeReturns.size())
                rebate = rebateText("首次开通", held.upgradeReturns.at(position));
            price = wanted.openPrice.toInt() - held.openPrice.toInt();
        }
        initTargetList();
    }
    if (balance >= price)
        ui->pushButtonBuy->setText(
            (renewal ? QStringLiteral("%1元 立即续费") : QStringLiteral("%1元 确定支付")).arg(price));
    else
        ui->pushButtonBuy->setText(QStringLiteral("晶豆仍需%1元,去充值").arg(price - balance));
    const qint64 start = currentEnd != 0 ? currentEnd : VLiveSession::getInstance()->getServerTime();
    const qint64 end = start + qint64(wanted.validMinutes) * 60;
    ui->labelInfo1->setText(rebate
                            + QStringLiteral("，预计到账时间<font color=#FFE3B4>%1</font>").arg(localDate(start)));
    ui->labelInfo2->setText(QStringLiteral("使用有效期：1个月<font color=#FFE3B4>（%1 至 %2）</font>")
                                .arg(localDate(start), localDate(end)));
}

void NoblePayment::setSingleTarget(bool single)
{
    ui->comboBoxTarget->setProperty(kSingle, single);
    repolish(ui->comboBoxTarget);
}

void NoblePayment::addTarget(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString name = user ? user->getNickName() : QString();
    ui->comboBoxTarget->addItem(QStringLiteral("%1（%2）").arg(name, userId), userId);
}

void NoblePayment::initTargetList()
{
    VLiveSession* session = VLiveSession::getInstance();
    const QString me = myUserId();
    if (session->roomType == 0 || session->roomType == 1) {
        ui->comboBoxTarget->setProperty(kSingle, true);
        const QString roomId = session->getCurrentRoomId();
        if (roomId.isEmpty() || roomId == me)
            ui->comboBoxTarget->addItem(QStringLiteral("无"));
        else
            addTarget(roomId);
    } else if (session->roomType == 2) {
        ui->comboBoxTarget->setProperty(kSingle, false);
        ui->comboBoxTarget->setEnabled(true);
        QStringList anchors = session->liveList;
        const QString channelRoom = session->liveUserId;
        if (!channelRoom.isEmpty())
            anchors.prepend(channelRoom);
        anchors.removeAll(me);
        if (anchors.isEmpty())
            ui->comboBoxTarget->addItem(QStringLiteral("无"));
        for (const QString& id : anchors)
            addTarget(id);
        const int current = ui->comboBoxTarget->findData(channelRoom);
        if (current >= 0)
            ui->comboBoxTarget->setCurrentIndex(current);
    }
    repolish(ui->comboBoxTarget);
}

void NoblePayment::renameTargets(const QString& userId)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user || userId.isEmpty())
        return;
    for (int i = 0; i < ui->comboBoxTarget->count(); ++i) {
        if (ui->comboBoxTarget->itemData(i).toString() == userId)
            ui->comboBoxTarget->setItemText(i, QStringLiteral("%1（%2）").arg(user->getNickName(), userId));
    }
}

void NoblePayment::setNobleImage(int target)
{
    ui->labelItemName->setText(VNobilityListMgr::getInstance()->getNobleConsumeInfoById(target).nobleName);
    const QString path = vUserImageInfoManager::getNobleImagePath(target, 3);
    if (QFile::exists(path)) {
        ui->labelItemImage->setPixmap(QPixmap(path));
    } else {
        const QString url = vNobleManager::getInstance()->getNobleImageUrl(target, 3);
        vUserImageInfoManager::getInstance()
            ->requestImage(path, url, true)
            .then(this, [this, path] { ui->labelItemImage->setPixmap(QPixmap(path)); })
            .fail([] {});
    }
    ui->labelItemBG->setPixmap(QPixmap(QStringLiteral(":/Noble/noble/noble_payment_bg%1.png").arg(target)));
}

// A cloaked user in a room is asked first; agreeing takes the cloak off.
void NoblePayment::sltConfirm()
{
    if (VLiveSession::getInstance()->roomType == 0 || !vUserInfoManager::getInstance()->isMyWarriorCloak()) {
        buy();
        return;
    }
    if (!cloakPopup)
        cloakPopup = new vCloakPopup(this);
    cloakPopup->prepareTip(
        QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，开通贵族将自动关闭勇士斗篷，是否继续开通贵族？"),
        QStringLiteral("开通贵族"), QString());
    dialogAnswer(cloakPopup).then(this, [this](int answer) {
        if (answer != QDialog::Accepted)
            return;
        vUserInfoManager::getInstance()->updateWarriorCloak(false);
        buy();
    });
}

void NoblePayment::buy()
{
    const bool autoRenew = ui->checkBoxAuto->isChecked();
    const QString beneficiary = ui->comboBoxTarget->currentData(Qt::UserRole).toString();
    if (beansBalance() < price) {
        vPayment::getInstance()->showPayment(1);
        return;
    }
    vNobleManager::getInstance()->buyNoble(level, beneficiary, autoRenew, renewal);
    close();
}

void NoblePayment::sltOpenRecharge()
{
    mask->show();
    mask->raise();
    LargeRecharge* dialog = LargeRecharge::getInstance();
    dialog->move(mapToGlobal(rect().center()) - dialog->rect().center());
    dialog->open();
}

void NoblePayment::closeEvent(QCloseEvent* event)
{
    mask->close();
    LargeRecharge::getInstance()->close();
    QDialog::closeEvent(event);
}
