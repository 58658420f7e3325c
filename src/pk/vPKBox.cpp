#include "vPKBox.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QtPromise>

namespace {

constexpr int kPkBoxTickMs = 1000;
constexpr int kPkBoxResultMs = 10000;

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

} // namespace

vPKBox::vPKBox(QWidget* parent)
    : QWidget(parent)
    , m_timer(this)
    , m_badge(new QLabel(this))
    , m_result(std::make_unique<QLabel>())
    , m_resultTimer(this)
{
    setObjectName(QStringLiteral("vPKBox"));
    setFixedSize(50, 50);
    setCursor(Qt::PointingHandCursor);
    m_badge->setObjectName(QStringLiteral("label_num"));
    m_badge->setGeometry(32, 0, 16, 16);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setText(QStringLiteral("0"));
    m_badge->hide();
    m_timer.setInterval(kPkBoxTickMs);
    connect(&m_timer, &QTimer::timeout, this, &vPKBox::sltTimeOut);
    m_result->setObjectName(QStringLiteral("vPKBoxResult"));
    m_result->setWindowTitle(QStringLiteral("宝箱"));
    m_result->setWindowFlags(m_result->windowFlags() | Qt::FramelessWindowHint);
    m_result->setTextFormat(Qt::RichText);
    m_resultTimer.setSingleShot(true);
    m_resultTimer.setInterval(kPkBoxResultMs);
    QLabel* result = m_result.get();
    connect(&m_resultTimer, &QTimer::timeout, result, &QWidget::close);
    hide();
}

vPKBox::~vPKBox() = default;

QWidget* vPKBox::resultWindow() const { return m_result.get(); }

void vPKBox::requestBoxInfo(const QString& liveGroupId)
{
    if (liveGroupId.isEmpty())
        return;
    LiveRoomCmd_getLivePkBox(liveGroupId)
        .then(this,
              [this, liveGroupId](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (liveGroupId != pkBoxRoomId()) {
                      qInfo() << "vPKBox::requestBoxInfo reply of another room dropped" << liveGroupId;
                      return;
                  }
                  updateBoxInfo(reply.pbMsg);
              })
        .fail(this, [](const KxPromiseError& error) { emit vSignalsMgr::getInstance()->sigLiveToast(error.message()); })
        .fail(this, [] { qInfo() << "vPKBox::requestBoxInfo 未知错误"; });
}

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

void vPKBox::showOpenResult(VProtoMsgPtr msg)
{
    if (!msg)
        return;
    m_openResult.boxLevel = int(msg->intValue(QStringLiteral("boxLevel"), 0));
    m_openResult.boxName = msg->stringValue(QStringLiteral("boxName"));
    m_openResult.giftId = msg->stringValue(QStringLiteral("giftId"));
    m_openResult.giftName = msg->stringValue(QStringLiteral("giftName"));
    m_openResult.nickname = msg->stringValue(QStringLiteral("nickname"));
    m_result->setText(openResultText());
    m_result->raise();
    m_result->show();
    m_resultTimer.start();
}

QString vPKBox::openResultText() const
{
    const QString name = m_result->fontMetrics().elidedText(m_openResult.nickname, Qt::ElideRight, 70);
    return QStringLiteral("恭喜 <font color=#FFE254>%1</font> 成功开启%2！")
               .arg(name.toHtmlEscaped(), m_openResult.boxName.toHtmlEscaped())
        + QStringLiteral("<br>%1").arg(m_openResult.giftName.toHtmlEscaped());
}

void vPKBox::hideBox()
{
    hide();
    m_timer.stop();
    m_boxes.clear();
}

void vPKBox::openBox()
{
    if (m_boxes.isEmpty())
        return;
    const PkBoxInfo box = m_boxes.first();
    qInfo() << "请求打开pk宝箱" << box.boxLogId;
    LiveRoomCmd_openLivePkBox(box.pkId, box.boxLogId, box.roomId, box.boxLevel)
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (!m_boxes.isEmpty())
                      m_boxes.removeFirst();
                  refreshBox();
              })
        .fail(this, [](const KxPromiseError& error) { emit vSignalsMgr::getInstance()->sigLiveToast(error.message()); })
        .fail(this, [] { qInfo() << "vPKBox::openBox 未知错误"; });
}

void vPKBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        openBox();
    QWidget::mouseReleaseEvent(event);
}

QString vPKBox::badgeText() const
{
    return m_boxes.size() <= 99 ? QString::number(m_boxes.size()) : QStringLiteral("99+");
}

void vPKBox::refreshBox()
{
    m_badge->setText(badgeText());
    m_badge->setVisible(m_boxes.size() > 1);
    if (m_boxes.isEmpty()) {
        hideBox();
        return;
    }
    const PkBoxInfo& box = m_boxes.first();
    qInfo() << "显示pk宝箱信息" << box.pkId << box.boxLogId << box.boxLevel << box.roomId << box.countDown;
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
