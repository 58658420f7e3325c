/*
 * Keeps the room's pending treasure boxes and shows the first of them as a clickable animated
 * icon. Box messages replace the whole list through updateBoxInfo, and refreshBox then brings
 * badge, animation, visibility and timer into line with it. The one-second timer counts down and
 * asks the server for the list again, whose reply starts the cycle anew. A left click opens the
 * first box, and the reply to that removes it from the list. What the box gave arrives separately
 * through showOpenResult and appears in a window of its own.
 */
#include "vPKBox.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "ui_vPKBox.h"
#include "VGlobalConfig.h"
#include "vPKBoxResult.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QMouseEvent>
#include <QtPromise>

namespace {

constexpr int kPkBoxTickMs = 1000;
constexpr float kPkBoxFlashScale = 0.33f;

QString pkBoxRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

PkBoxInfo pkBoxOf(const VProtoBufMessage& entry)
{
    PkBoxInfo box;
    box.pkId = entry.stringValue(QStringLiteral("pkId"));
    box.boxLogId = entry.stringValue(QStringLiteral("boxLogId"));
    box.roomId = entry.stringValue(QStringLiteral("roomId"));
    box.countDown = int(entry.intValue(QStringLiteral("countDown"), 0));
    box.boxLevel = int(entry.intValue(QStringLiteral("boxLevel"), 0));
    return box;
}

void toastPkBoxFailure(const KxPromiseError& error)
{
    emit vSignalsMgr::getInstance()->sigLiveToast(error.message());
}

} // namespace

// The result window gets no parent, so it is a top-level window that does not hide with this icon;
// the unique_ptr owns it.
vPKBox::vPKBox(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vPKBox>())
    , m_timer(this)
    , m_result(std::make_unique<vPKBoxResult>())
{
    ui->setupUi(this);
    ui->label_num->hide();
    m_timer.setInterval(kPkBoxTickMs);
    connect(&m_timer, &QTimer::timeout, this, &vPKBox::sltTimeOut);
    hide();
}

vPKBox::~vPKBox() = default;

QWidget* vPKBox::resultWindow() const
{
    return m_result.get();
}

QString vPKBox::openResultText() const
{
    return m_result->text();
}

QString vPKBox::boxFlashName(int boxLevel)
{
    switch (boxLevel) {
    case 1:
        return QStringLiteral("yypkysbx");
    case 2:
        return QStringLiteral("yypkzzbx");
    case 3:
        return QStringLiteral("yypkwzbx");
    default:
        return QString();
    }
}

// The room is compared again when the reply comes, so an answer for a room left in the meantime
// cannot replace the current room's boxes.
void vPKBox::requestBoxInfo(const QString& liveGroupId)
{
    if (liveGroupId.isEmpty())
        return;
    LiveRoomCmd_getLivePkBox(liveGroupId)
        .then(this,
              [this, liveGroupId](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (liveGroupId == pkBoxRoomId())
                      updateBoxInfo(reply.pbMsg);
              })
        .fail(this, &toastPkBoxFailure);
}

// The countdown follows the first box only. With no boxes it is 0 and refreshBox hides the icon.
void vPKBox::updateBoxInfo(VProtoMsgPtr msg)
{
    m_boxes.clear();
    m_countDown = 0;
    if (msg) {
        for (const VProtoMsgPtr& entry : msg->getMutableRepeatedPtrField(QStringLiteral("box"))) {
            if (entry)
                m_boxes << pkBoxOf(*entry);
        }
    }
    if (!m_boxes.isEmpty())
        m_countDown = m_boxes.first().countDown;
    refreshBox();
}

// Leaves the pending list alone; an opened box is taken out by the reply in openBox.
void vPKBox::showOpenResult(VProtoMsgPtr msg)
{
    if (!msg)
        return;
    m_openResult.boxLevel = int(msg->intValue(QStringLiteral("boxLevel"), 0));
    m_openResult.boxName = msg->stringValue(QStringLiteral("boxName"));
    m_openResult.giftId = msg->stringValue(QStringLiteral("giftId"));
    m_openResult.giftName = msg->stringValue(QStringLiteral("giftName"));
    m_openResult.nickname = msg->stringValue(QStringLiteral("nickname"));
    m_result->showResult(m_openResult);
}

void vPKBox::hideBox()
{
    hide();
    m_timer.stop();
    m_boxes.clear();
}

// The reply removes the box that was opened, wherever a newer list put it.
void vPKBox::openBox()
{
    if (m_boxes.isEmpty())
        return;
    // A copy, since m_boxes may be replaced before the reply arrives. The reply therefore looks
    // the box up by its log id, and if a newer list no longer holds it, nothing is removed.
    const PkBoxInfo box = m_boxes.first();
    qInfo() << "请求打开pk宝箱" << box.boxLogId;
    LiveRoomCmd_openLivePkBox(box.pkId, box.boxLogId, box.roomId, box.boxLevel)
        .then(this,
              [this, logId = box.boxLogId](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  for (int i = 0; i < m_boxes.size(); ++i) {
                      if (m_boxes.at(i).boxLogId == logId) {
                          m_boxes.removeAt(i);
                          break;
                      }
                  }
                  refreshBox();
              })
        .fail(this, &toastPkBoxFailure)
        .fail(this, [] { qInfo() << "vPKBox::openBox 未知错误"; });
}

void vPKBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openBox();
    QWidget::mouseReleaseEvent(event);
}

// 99 boxes give "99" and 100 give "99+".
QString vPKBox::badgeText() const
{
    return m_boxes.size() <= 99 ? QString::number(m_boxes.size()) : QStringLiteral("99+");
}

void vPKBox::playBoxFlash()
{
    if (m_boxes.isEmpty())
        return;
    const PkBoxInfo& box = m_boxes.first();
    qInfo() << "显示pk宝箱信息" << box.pkId << box.boxLogId << box.boxLevel << box.roomId << box.countDown;
    ui->widget_flash->playConfigFlash(boxFlashName(box.boxLevel), kPkBoxFlashScale);
}

// Call this after each change of m_boxes. The badge shows only from two boxes on, and start() on a
// running timer begins a new full second without changing m_countDown.
void vPKBox::refreshBox()
{
    ui->label_num->setText(badgeText());
    ui->label_num->setVisible(m_boxes.size() > 1);
    playBoxFlash();
    if (m_boxes.isEmpty()) {
        hideBox();
        return;
    }
    show();
    m_timer.start();
}

// At 0 and every ten seconds below it the boxes are asked again.
void vPKBox::sltTimeOut()
{
    --m_countDown;
    if (m_countDown > 0 || m_countDown % 10 != 0)
        return;
    requestBoxInfo(pkBoxRoomId());
}
