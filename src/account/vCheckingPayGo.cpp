#include "vCheckingPayGo.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "promiseErrorMessage.h"
#include "VAccountFormParts.h"
#include "vCheckingPayGoing.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
const int kRewardStripStep = 79;
const int kRewardRowSlots = 4;
const QPoint kRewardPopupOffset(484, 147);

// The room window's position plus the offset, when there is a room window.
void rewardPlaceByRoom(QWidget* popup)
{
    if (QWidget* room = VLiveSession::pages().roomWindow())
        popup->move(room->x() + kRewardPopupOffset.x(), room->y() + kRewardPopupOffset.y());
}

stRewardList rewardListOf(VProtoBufMessage& message)
{
    stRewardList list;
    for (const VProtoMsgPtr& entry : message.getMutableRepeatedPtrField(QStringLiteral("reward"))) {
        stRewardItem item;
        item.icon = entry->stringValue(QStringLiteral("icon"));
        item.name = entry->stringValue(QStringLiteral("name"));
        item.num = int(entry->intValue(QStringLiteral("num"), 0));
        item.effectiveDays = int(entry->intValue(QStringLiteral("effectiveDays"), 0));
        list.append(item);
    }
    return list;
}

QString rewardScrollbarSheet()
{
    QFile file(QStringLiteral("ui/qss/blackScrollbar.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

void showRealNameRewards(const KxServerResponse& reply)
{
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    if (!reply.pbMsg)
        return;
    const stRewardList list = rewardListOf(*reply.pbMsg);
    if (list.size() > kRewardRowSlots) {
        vCheckingPayGo_6* popup = vCheckingPayGo_6::create();
        popup->setRewardList(list);
        popup->show();
        return;
    }
    vCheckingPayGo* popup = vCheckingPayGo::create();
    popup->setRewardList(list);
    popup->show();
}

// Tiles.

vCheckingPayGoItem::vCheckingPayGoItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vCheckingPayGoItem"));
    setWindowTitle(tr("Form"));
    setFixedSize(66, 88);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    label = accountLabel(this, "label", QRect(0, 0, 66, 88),
                         QStringLiteral("border-image:url(:/checkingPay/checkingPay/checking_giftBg.png);"));
    label->setFixedSize(66, 88);
    label_num = accountLabel(this, "label_num", QRect(0, 70, 66, 12),
                             QStringLiteral("color:rgba(255,59,18,1);font-size:10px;"));
    label_num->setAlignment(Qt::AlignCenter);
    label_num->setText(tr("x2"));
    label_gift = accountLabel(this, "label_gift", QRect(13, 7, 40, 40), QString());
    label_name
        = accountLabel(this, "label_name", QRect(3, 56, 60, 16), QStringLiteral("color:rgb(0,0,0);font-size:10px;"));
    label_name->setAlignment(Qt::AlignCenter);
    label_name->setTextFormat(Qt::PlainText); // names come from the server
    label_name->setText(tr("好看的礼物"));
}

vCheckingPayGoItem::~vCheckingPayGoItem() = default;

void vCheckingPayGoItem::setData(QString icon, QString name, int num, int effectiveDays)
{
    if (!icon.startsWith(QLatin1String("http")))
        icon.prepend(VGlobalConfig::getInstance()->getConfig(QStringLiteral("res/logo/")));
    vUserImageInfoManager::getInstance()
        ->requestTempImage(icon)
        .then(this,
              [this](const QString& path) {
                  if (kxUtility::checkImageSize(path, QSize(255, 255), true).isNull())
                      return;
                  label_gift->setPixmap(kxUtility::generatePixmap(QPixmap(path), QSize(40, 40), 0));
              })
        .fail([] {});
    label_name->setText(name.size() > 6 ? name.left(5) + QStringLiteral("..") : name);
    label_num->setText(num >= 1 ? QStringLiteral("x%1").arg(num) : QStringLiteral("%1天").arg(effectiveDays));
}

// The shared frame.

vRewardPopupBase::vRewardPopupBase(const QString& name, int height)
    : QWidget(nullptr)
{
    setObjectName(name);
    setWindowTitle(QStringLiteral("提示实名认证"));
    setFixedSize(316, height);
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    label_2 = accountLabel(this, "label_2", QRect(0, 80, 316, height - 137),
                           QStringLiteral("border-image:url(:/checkingPay/checkingPay/checking_bg.png);"));
    label = accountLabel(this, "label", QRect(59, 19, 198, 109),
                         QStringLiteral("border-image:url(:/checkingPay/checkingPay/checking_top.png);"));
    label_3 = accountLabel(this, "label_3", QRect(75, 160, 170, 49),
                           QStringLiteral("font-size:15px;color:rgba(180,65,11,1);"));
    label_3->setAlignment(Qt::AlignCenter);
    label_3->setWordWrap(true);
    label_3->setText(QStringLiteral("通过此入口实名认证成功 可获得丰富奖励"));
    pushButton_go
        = accountButton(this, "pushButton_go", QRect(),
                        QStringLiteral("background:#4C58FF;border-radius:25px;font-size:18px;color:#FFFFFF;"));
    pushButton_go->setText(QStringLiteral("实名认证"));
    pushButton_close = accountButton(this, "pushButton_close", QRect(),
                                     QStringLiteral("border-image:url(:/checkingPay/checkingPay/checking_close.png);"
                                                    "background:rgba(255,255,255,0.0001);"));
    connect(pushButton_close, &QPushButton::released, this, &QWidget::hide);
    connect(pushButton_go, &QPushButton::released, this, [this] {
        vCheckingPayGoing::open();
        hide();
    });
}

vRewardPopupBase::~vRewardPopupBase() = default;

// Up to four.

vCheckingPayGo* vCheckingPayGo::create()
{
    return VInstanceOwner::instance<vCheckingPayGo>();
}

vCheckingPayGo::vCheckingPayGo()
    : vRewardPopupBase(QStringLiteral("vCheckingPayGo"), 463)
{
    label_2->setGeometry(0, 80, 316, 326);
    pushButton_go->setGeometry(36, 341, 243, 50);
    pushButton_go->setCursor(Qt::PointingHandCursor);
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setGeometry(0, 218, 316, 110);
    scrollArea->setStyleSheet(QStringLiteral("background-color:transparent;"));
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaWidgetContents->setGeometry(0, 0, 316, 110);
    scrollAreaWidgetContents->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_tiles = new QHBoxLayout(scrollAreaWidgetContents);
    scrollArea->setWidget(scrollAreaWidgetContents);
    scrollArea->horizontalScrollBar()->setStyleSheet(rewardScrollbarSheet());
    pushButton_close->setGeometry(140, 425, 36, 36);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->raise();
    rewardPlaceByRoom(this);
}

vCheckingPayGo::~vCheckingPayGo() = default;

void vCheckingPayGo::setRewardList(const stRewardList& list)
{
    while (QLayoutItem* item = m_tiles->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int n = list.size();
    scrollArea->setGeometry((kRewardRowSlots - n) * kRewardStripStep / 2, 218, n * kRewardStripStep, 110);
    for (const stRewardItem& item : list) {
        auto* tile = new vCheckingPayGoItem(scrollAreaWidgetContents);
        tile->setData(item.icon, item.name, item.num, item.effectiveDays);
        m_tiles->addWidget(tile);
    }
}

// Five places.

vCheckingPayGo_6* vCheckingPayGo_6::create()
{
    return VInstanceOwner::instance<vCheckingPayGo_6>();
}

vCheckingPayGo_6::vCheckingPayGo_6()
    : vRewardPopupBase(QStringLiteral("vCheckingPayGo_6"), 563)
{
    label_2->setGeometry(0, 80, 316, 419);
    pushButton_close->setGeometry(140, 521, 36, 36);
    pushButton_close->setStyleSheet(QStringLiteral("border-image:url(:/checkingPay/checkingPay/checking_close.png);"
                                                   "background:rgba(255,255,255,0.001);"));
    pushButton_close->stackUnder(label_3);
    pushButton_go->setGeometry(36, 439, 243, 50);
    const auto place = [this](const char* name, int x, int y) {
        auto* tile = new vCheckingPayGoItem(this);
        tile->setObjectName(QLatin1String(name));
        tile->setFixedSize(68, 90);
        tile->move(x, y);
        return tile;
    };
    widget_gift4 = place("widget_gift4", 84, 324);
    widget_gift2 = place("widget_gift2", 125, 220);
    widget_gift1 = place("widget_gift1", 50, 220);
    widget_gift3 = place("widget_gift3", 200, 220);
    widget_gift5 = place("widget_gift5", 164, 324);
    rewardPlaceByRoom(this);
}

vCheckingPayGo_6::~vCheckingPayGo_6() = default;

void vCheckingPayGo_6::setRewardList(const stRewardList& list)
{
    vCheckingPayGoItem* const places[] = { widget_gift1, widget_gift2, widget_gift3, widget_gift4, widget_gift5 };
    for (int i = 0; i < 5 && i < list.size(); ++i)
        places[i]->setData(list.at(i).icon, list.at(i).name, list.at(i).num, list.at(i).effectiveDays);
}
