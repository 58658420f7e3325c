/*
 * Shows a summon notice that closes itself when its countdown ends. showSummon stores the summon,
 * fills in the texts, starts the flash and the avatar request, and then starts the timer whose
 * ticks reach sltTimeOut. The close button and the end of the countdown both go through
 * stopNotice, which ends flash and timer together. The summon button enters the room and only
 * hides the notice, so the timer is left to do that cleanup.
 */
#include "vBroRoomSummonWidget.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "stEnterRoom.h"
#include "vBroRoomLayout.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "WidgetFlash.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

vBroRoomSummonWidget::vBroRoomSummonWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(pushButton_summon, &QPushButton::clicked, this, &vBroRoomSummonWidget::enterSummonRoom);
    connect(pushButton_close, &QPushButton::clicked, this, &vBroRoomSummonWidget::sltClose);
    // One step per second by default; the timer itself starts only in showSummon.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &vBroRoomSummonWidget::sltTimeOut);
    // Hidden explicitly, so showing the parent does not bring up an empty notice.
    hide();
}

vBroRoomSummonWidget::~vBroRoomSummonWidget() = default;

void vBroRoomSummonWidget::setupUi()
{
    setObjectName(QStringLiteral("vBroRoomSummonWidget"));
    setWindowTitle(QStringLiteral("vBroRoomSummonWidget"));
    resize(375, 540);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 375, 540);
    widget_bg = new QWidget(widget);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    widget_bg->setGeometry(0, 0, 375, 500);
    // The first child of widget_bg, so the labels and the summon button created later are drawn
    // above the flash.
    widget_flash = new WidgetFlash(widget_bg);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(0, 0, 375, 500);
    widget_Name = new QWidget(widget_bg);
    widget_Name->setObjectName(QStringLiteral("widget_Name"));
    widget_Name->setGeometry(66, 220, 242, 30);
    auto* nameLayout = new QHBoxLayout(widget_Name);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameLayout->setSpacing(0);
    // The name sits between two short gold rules.
    const QString rule = QStringLiteral("background: #FFDB8E; border: none;");
    auto* lineLeft = new QLabel(widget_Name);
    lineLeft->setObjectName(QStringLiteral("label_lineLeft"));
    lineLeft->setFixedSize(35, 1);
    lineLeft->setStyleSheet(rule);
    label_name = new QLabel(widget_Name);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setMaximumSize(240, 14);
    label_name->setTextFormat(Qt::PlainText);
    label_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_name->setStyleSheet(QStringLiteral("color: #FFDB93; font: 12px \"微软雅黑\";"));
    auto* lineRight = new QLabel(widget_Name);
    lineRight->setObjectName(QStringLiteral("label_lineRight"));
    lineRight->setFixedSize(35, 1);
    lineRight->setStyleSheet(rule);
    nameLayout->addWidget(lineLeft);
    // The stretches on both sides share the free space equally and keep the name centred. The two
    // rules take 70 of the 242 px, which leaves 172 for the name.
    nameLayout->addStretch();
    nameLayout->addWidget(label_name);
    nameLayout->addStretch();
    nameLayout->addWidget(lineRight);
    pushButton_summon = new QPushButton(QStringLiteral("遵命"), widget_bg);
    pushButton_summon->setObjectName(QStringLiteral("pushButton_summon"));
    pushButton_summon->setGeometry(113, 332, 150, 42);
    pushButton_summon->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; color: #FFFCA6; font: 16px \"微软雅黑\"; }"));
    label_text = vBroRoomLayout::placedLabel(widget_bg, "label_text", QRect(80, 260, 211, 61));
    label_text->setTextFormat(Qt::PlainText);
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setWordWrap(true);
    label_text->setStyleSheet(QStringLiteral("color: white; font: 16px \"微软雅黑\";"));
    label_logo = vBroRoomLayout::placedLabel(widget_bg, "label_logo", QRect(160, 85, 55, 55));
    label_title = vBroRoomLayout::placedLabel(widget_bg, "label_title", QRect(99, 185, 176, 34));
    label_title->setStyleSheet(QStringLiteral("border-image: url(:/BroGroup/BroGroup/broSummonTitle.png);"));
    // A child of widget and not of widget_bg, which ends at y = 500 and would clip a button placed
    // there.
    pushButton_close = new QPushButton(widget);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(170, 500, 34, 34);
    pushButton_close->setStyleSheet(QStringLiteral("border-image: url(:/BroGroup/BroGroup/broRoomListCloseBtn.png);"));
}

// The names come from other users: shown as plain text.
void vBroRoomSummonWidget::showSummon(BroSummonInfo info)
{
    // Checked before anything is stored, so a summon without a room leaves a notice already on
    // screen, and its countdown, untouched.
    if (info.roomId.isEmpty())
        return;
    m_info = info;
    label_name->setText(m_info.nickName);
    label_text->setText(QStringLiteral("我在%1的直播间\n集合！兄弟们快来！").arg(m_info.anchorName));
    playSummonFlash();
    requestAvatar();
    // A new summon gets the full countdown even when an earlier one is still running, and start()
    // restarts an active timer.
    m_countdown = kCountdown;
    m_timer.start();
    show();
}

void vBroRoomSummonWidget::playSummonFlash()
{
    widget_flash->playConfigFlash(QStringLiteral("app_148xdt_01"), 0.5f);
}

void vBroRoomSummonWidget::requestAvatar()
{
    // The reply may arrive after the notice is destroyed, so the callback goes through a guarded
    // pointer.
    QPointer<vBroRoomSummonWidget> self(this);
    vUserImageInfoManager::getInstance()
        ->requestLogoByUrl(m_info.userId, m_info.userHead, true)
        .then(this,
              [self](const QString& path) {
                  // A picture that fails the check against 55 by 55, the size of label_logo, is
                  // not drawn.
                  if (!self || !kxUtility::checkImageSize(path, QSize(55, 55)))
                      return;
                  self->label_logo->setPixmap(
                      generatePixmap(QPixmap(path), QRect(0, 0, 55, 55), 55, false, 0, Qt::white));
              })
        .fail(this, [] {});
}

void vBroRoomSummonWidget::sltTimeOut()
{
    // Starting from 60, the first tick leaves 59 and the sixtieth leaves 0, so at 1000 ms a step
    // the notice ends after about a minute.
    if (--m_countdown > 0)
        return;
    stopNotice();
}

void vBroRoomSummonWidget::sltClose()
{
    stopNotice();
}

void vBroRoomSummonWidget::stopNotice()
{
    widget_flash->stopFlash();
    // Reset here as well, so countdown() reads 60 while no notice is running.
    m_countdown = kCountdown;
    m_timer.stop();
    close();
}

// The countdown goes on; its end stops the animation.
void vBroRoomSummonWidget::enterSummonRoom()
{
    // Empty until the first accepted summon; after that m_info keeps the last one, even when the
    // notice is closed.
    if (m_info.roomId.isEmpty())
        return;
    stEnterRoom room;
    room.roomId = m_info.roomId;
    VLiveSession::room().enterRoomByPanel(room);
    // Hides the notice without stopNotice, so isCounting() stays true until the last tick.
    close();
}
