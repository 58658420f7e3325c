/*
 * Drives the anonymous switch of the gift panel and the tip on its help label. Replies from the
 * server go to the gift manager and not straight to the label; the look and m_anonymous change in
 * sltUpdateAnonymous, which is connected to the manager's sigAnonymousSend. The two labels are
 * watched through eventFilter: a left release on the switch toggles, and resting on the help label
 * for the hover time opens m_tip.
 */
#include "VAnonymousGift.h"

#include "ui_VAnonymousGift.h"

#include "KxServerResponse.h"
#include "UserCmd.h"
#include "vGiftManager.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {
constexpr int kAnonymousHoverMs = 1000;
} // namespace

VAnonymousGift::VAnonymousGift(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VAnonymousGift>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The labels have no click or hover signals of their own, so their events are taken in
    // eventFilter.
    ui->label_help->installEventFilter(this);
    ui->label_switch->installEventFilter(this);
    connect(vGiftManager::getInstance(), &vGiftManager::sigAnonymousSend, this, &VAnonymousGift::sltUpdateAnonymous);
    m_hoverTimer.setInterval(kAnonymousHoverMs);
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, &VAnonymousGift::sltTimerHover);
    stopHover();
    m_busy = false;
}

VAnonymousGift::~VAnonymousGift() = default;

// Hands the state to the manager only if the code is 1, a message is present and it has the field.
// Any other reply is logged and leaves the shown state alone, so a missing field is not taken for
// "off".
void VAnonymousGift::requestAnonymousStatus()
{
    // The reply can arrive after the widget is gone; the QPointer is null then and the lambda
    // returns before doing anything.
    const QPointer<VAnonymousGift> self(this);
    UserCmd_getAnonymousStatus()
        .then(this,
              [self](const KxServerResponse& reply) {
                  if (!self)
                      return;
                  if (reply.code != 1) {
                      qInfo() << "请求获取用户匿名送礼状态失败" << reply.code << reply.text;
                  } else if (!reply.pbMsg) {
                      // The null test has to precede hasField, which is called through pbMsg.
                      qInfo() << "请求获取用户匿名送礼状态失败(空)" << reply.code << reply.text;
                  } else if (!reply.pbMsg->hasField(QStringLiteral("data"))) {
                      qInfo() << "请求获取用户匿名送礼状态失败(字段)" << reply.code << reply.text;
                  } else {
                      const bool data = reply.pbMsg->boolValue(QStringLiteral("data"));
                      qInfo().noquote() << QStringLiteral("请求获取用户匿名送礼状态成功:%1").arg(int(data));
                      vGiftManager::getInstance()->setAnonymousSend(data);
                  }
              })
        .fail([] { qInfo() << "VAnonymousGift::requestAnonymousStatus 未知错误"; });
}

void VAnonymousGift::toggleAnonymous()
{
    if (m_busy)
        return;
    m_busy = true;
    // Fixed at the click and captured, so the reply applies the state that was asked for. While
    // "off" is shown this is true, and only a reply with code 1 passes true to the manager.
    const bool requested = !m_anonymous;
    const QPointer<VAnonymousGift> self(this);
    UserCmd_updateAnonymous(requested)
        .then(this,
              [self, requested](const KxServerResponse& reply) {
                  if (!self)
                      return;
                  if (reply.code == 1) {
                      qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态成功:%1").arg(int(requested));
                      vGiftManager::getInstance()->setAnonymousSend(requested);
                      return;
                  }
                  qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态失败:%1").arg(int(requested))
                                    << reply.code << reply.text;
                  emit VLiveSession::getInstance()->sigShowToast(reply.text);
              })
        .fail([] { qInfo() << "VAnonymousGift::toggleAnonymous 未知错误"; })
        .finally([self] {
            if (self)
                self->m_busy = false;
        });
}

// Shows the configured tip above the help label; without a configured text no tip opens.
void VAnonymousGift::sltTimerHover()
{
    const QString text = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_ANONYMOUS_TIP).value;
    if (text.isEmpty())
        return;
    // Set before the move, because a new text changes the height used below. With the label's
    // corner at (500, 400) and a tip 60 high, the tip goes to (463, 322), 18 pixels clear of the
    // label.
    m_tip.setTipText(text);
    const QPoint corner = ui->label_help->mapToGlobal(QPoint(0, 0));
    m_tip.move(corner.x() - 37, corner.y() - (m_tip.height() + 18));
    m_tip.show();
}

void VAnonymousGift::sltUpdateAnonymous(bool status)
{
    if (status) {
        m_anonymous = true;
        // While the cloak is on, "off" brings only a toast; m_anonymous and the look stay as they
        // were.
        applySwitchLook("#000000", ":/gift/gift/sendMicSelectBg.png");
    } else if (vUserInfoManager::getInstance()->isMyWarriorCloak()) {
        emit VLiveSession::getInstance()->sigShowToast(QStringLiteral("勇士斗篷状态下无法关闭匿名送礼"));
    } else {
        m_anonymous = false;
        applySwitchLook("#FFFFFF", ":/gift/gift/sendMicBg.png");
    }
}

bool VAnonymousGift::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->label_switch && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && rect().contains(mouse->pos()))
            toggleAnonymous();
    } else if (watched == ui->label_help && event->type() == QEvent::Enter) {
        // Leaving the label before the interval ends stops the timer in stopHover, so brushing
        // over it opens no tip.
        m_hoverTimer.start();
    } else if (watched == ui->label_help && event->type() == QEvent::Leave) {
        stopHover();
    }
    return QWidget::eventFilter(watched, event);
}

void VAnonymousGift::closeEvent(QCloseEvent* event)
{
    stopHover();
    m_busy = false;
    QWidget::closeEvent(event);
}

void VAnonymousGift::hideEvent(QHideEvent* event)
{
    // The tip is a separate window and would remain on screen after the panel hides, as would a
    // hover timer still running.
    stopHover();
    m_busy = false;
    QWidget::hideEvent(event);
}

// Both strings are read as Latin-1, so they must stay plain ASCII. The sheet is replaced whole,
// font included.
void VAnonymousGift::applySwitchLook(const char* colour, const char* image)
{
    ui->label_switch->setStyleSheet(
        QStringLiteral("font-size: 10px;\nfont-family: \"微软雅黑\";\ncolor: %1;\nborder-image: url(%2);\n")
            .arg(QLatin1String(colour), QLatin1String(image)));
}

void VAnonymousGift::stopHover()
{
    m_hoverTimer.stop();
    m_tip.close();
}
