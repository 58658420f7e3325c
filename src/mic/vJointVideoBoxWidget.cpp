/*
 * Shows one box in one of three looks and reacts to a press on it. setBoxInfo stores the state,
 * updateDisplay turns it into a look by lookOf, and makeLook creates that look's widget when it is
 * first needed, after which m_looks keeps it. A press travels from eventFilter through sigClicked
 * to sltClicked, which asks the server to open the box or opens the activity page. The boxes share
 * a single prize popup.
 */
#include "vJointVideoBoxWidget.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "VGlobalConfig.h"
#include "vJointVideoLinks.h"
#include "vJointVideoWinningWidget.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>

namespace {

// The one prize popup; gone once it was closed.
QPointer<vJointVideoWinningWidget>& jointPrizePopup()
{
    // A QPointer turns null by itself when the popup is deleted, which is how showPrize knows that
    // it needs a new one.
    static QPointer<vJointVideoWinningWidget> popup;
    return popup;
}

// The box folder of an animation under "ui/flash/jointVideo/".
QString jointBoxFlashFolder(const QString& name)
{
    return QStringLiteral("%1flash/jointVideo/%2").arg(QStringLiteral("ui/"), name);
}

} // namespace

vJointVideoBoxWidget::vJointVideoBoxWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vJointVideoBoxWidget"));
    setFixedSize(42, 42);
    installEventFilter(this);
    connect(this, &vJointVideoBoxWidget::sigClicked, this, &vJointVideoBoxWidget::sltClicked);
}

vJointVideoBoxWidget::~vJointVideoBoxWidget() = default;

int vJointVideoBoxWidget::lookOf(int status, bool current, bool openPhase)
{
    if (status == 0)
        return current ? LookHighlighted : LookPlain;
    if (status == 1)
        return openPhase ? LookAnimated : LookHighlighted;
    return LookHighlighted;
}

QString vJointVideoBoxWidget::boxFlashName(int number)
{
    return number >= 1 && number <= 3 ? QStringLiteral("app_bx_lv%1").arg(number) : QString();
}

QString vJointVideoBoxWidget::boxImage(int number)
{
    return number >= 1 && number <= 3 ? QStringLiteral(":/pk/pk/jointvideo/app_bx_lv%1_00000.png").arg(number)
                                      : QString();
}

QString vJointVideoBoxWidget::boxHighlightImage(int number)
{
    return number >= 1 && number <= 3
        ? QStringLiteral(":/pk/pk/jointvideo/boxHighlight/app_bx_lv%1_00000.png").arg(number)
        : QString();
}

vJointVideoWinningWidget* vJointVideoBoxWidget::prizePopup()
{
    return jointPrizePopup().data();
}

void vJointVideoBoxWidget::setBoxInfo(const stConnectMicBoxItem& item, int number, bool current, bool openPhase)
{
    m_boxId = item.boxId;
    m_boxDiamond = item.boxDiamond;
    m_boxStatus = item.boxStatus;
    m_number = number;
    m_current = current;
    m_openPhase = openPhase;
    // Comes last, since the look depends on the status and both flags, and a new look's picture on
    // the number.
    updateDisplay();
}

void vJointVideoBoxWidget::updateDisplay()
{
    const int look = lookOf(m_boxStatus, m_current, m_openPhase);
    // The looks share one layout, where hidden widgets take no room; two visible ones would split
    // the 42 pixels between them.
    for (auto it = m_looks.cbegin(); it != m_looks.cend(); ++it) {
        if (it.key() != look)
            it.value()->hide();
    }
    m_look = look;
    QWidget* shown = m_looks.value(look);
    if (!shown) {
        shown = makeLook(look);
        m_looks.insert(look, shown);
    }
    shown->show();
    // Played on each update in this look, also when the animation was already the one shown.
    if (look == LookAnimated)
        playBoxFlash(shown);
}

QWidget* vJointVideoBoxWidget::makeLook(int look)
{
    if (!m_layout) {
        m_layout = new QHBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
    }
    QWidget* made = nullptr;
    if (look == LookAnimated) {
        made = new WidgetFlash(this);
    } else {
        auto* picture = new QLabel(this);
        picture->setStyleSheet(QStringLiteral("background-color:transparent;"));
        picture->setScaledContents(true);
        picture->setPixmap(QPixmap(look == LookHighlighted ? boxHighlightImage(m_number) : boxImage(m_number)));
        made = picture;
    }
    m_layout->addWidget(made);
    return made;
}

void vJointVideoBoxWidget::playBoxFlash(QWidget* flash)
{
    const QString name = boxFlashName(m_number);
    // The cast holds because updateDisplay passes only the LookAnimated widget, which makeLook
    // creates as a WidgetFlash. Box 2 plays "app_bx_lv2" from "ui/flash/jointVideo/app_bx_lv2".
    static_cast<WidgetFlash*>(flash)->playFlash(name, jointBoxFlashFolder(name), 0.5f, 0);
}

bool vJointVideoBoxWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a look reaches the box too: the looks leave it unhandled.
    if (watched == this && event->type() == QEvent::MouseButtonPress && dynamic_cast<QMouseEvent*>(event))
        emit sigClicked();
    // The base returns false, so the press goes on to its usual handling. The second press of a
    // double click has its own event type and emits nothing.
    return QWidget::eventFilter(watched, event);
}

void vJointVideoBoxWidget::sltClicked()
{
    if (m_boxStatus != 0) {
        openBox();
        return;
    }
    vJointVideoLinks::openTreasureBoxPage(m_number);
}

// A refusal by the server shows its text as a notice; success shows the prize first and then emits
// sigBoxOpened. m_boxStatus stays as it was: a new status comes in by setBoxInfo.
void vJointVideoBoxWidget::openBox()
{
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    ActivityCmd_openConnectMicBox(roomId, m_boxId)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      emit VLiveSession::getInstance()->sigPopupNotify(reply.text);
                      return;
                  }
                  const VProtoMsgPtr message = reply.pbMsg;
                  // A success without a message still shows the popup, with an empty id and name.
                  showPrize(message ? message->stringValue(QStringLiteral("awardId")) : QString(),
                            message ? message->stringValue(QStringLiteral("awardName")) : QString());
                  emit sigBoxOpened();
              })
        .fail([] {});
}

void vJointVideoBoxWidget::showPrize(const QString& awardId, const QString& awardName)
{
    QPointer<vJointVideoWinningWidget>& popup = jointPrizePopup();
    // Made without a parent, so it does not go away with the box that won it. A popup still open
    // just takes the new award.
    if (!popup)
        popup = new vJointVideoWinningWidget;
    popup->setAward(awardId, awardName);
    popup->show();
}
