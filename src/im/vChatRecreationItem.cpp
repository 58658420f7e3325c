/*
 * Turns a message's JSON into either a running animation or a still picture of its result. setData
 * stores the id and result, fetches a missing animation, and hands over to showMessage, which asks
 * vChatRecreationData whether the message was already played. Both outcomes go through
 * loadAnimation first and then resultFrame, since the frame is taken from the loaded animation.
 * Played marks are shared by the cards through one vChatRecreationData instance, which keeps new
 * marks in memory and writes them out together when its timer fires.
 */
#include "vChatRecreationItem.h"

#include "vChatUserIni.h"
#include "VInstanceOwner.h"
#include "VRecreationMgr.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr float kRecreationScale = 0.5f;
const char kRecreationFile[] = "recreation.ini";
} // namespace

vChatRecreationItem::vChatRecreationItem(quint64 msgId, QWidget* parent)
    : QWidget(parent)
    , m_msgId(msgId)
{
    setObjectName(QStringLiteral("vChatRecreationItem"));
    setFixedSize(60, 60);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    layout->addWidget(m_frame);
    // The picture and the animation sit outside the layout and overlap inside the frame. The
    // picture is inset by 5 px on each side: 5 + 50 + 5 fills the 60 px card.
    m_image = new QLabel(m_frame);
    m_image->setObjectName(QStringLiteral("label_image"));
    m_image->setGeometry(5, 5, 50, 50);
    m_image->setLineWidth(0);
    m_image->setScaledContents(true);
    m_flash = new WidgetFlash(m_frame);
    m_flash->setObjectName(QStringLiteral("widget_flash"));
    m_flash->setGeometry(0, 0, 60, 60);
    // Both start hidden. showResult and playAnimation reveal their own widget, so a card whose
    // data fails to parse stays blank.
    m_image->hide();
    m_flash->hide();
}

void vChatRecreationItem::setData(QString json)
{
    if (json.isEmpty()) {
        qInfo() << "聊天魔法表情数据空";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "聊天魔法表情解析失败" << error.errorString();
        return;
    }
    const QJsonObject data = document.object();
    m_recreationId = data.value(QStringLiteral("recreationId")).toString();
    const QJsonArray results = data.value(QStringLiteral("results")).toArray();
    // Further entries are ignored. With no results m_result keeps its former value, which is -1 on
    // a fresh card.
    if (!results.isEmpty())
        m_result = results.first().toVariant().toInt();
    const VRecreationMgr* table = VRecreationMgr::getInstance();
    const QString path = table->getRecreationAnimationPathById(m_recreationId);
    const QString url = table->getRecreationAnimationUrlById(m_recreationId);
    // There is nothing to fetch when the folder exists or when the path or url is unknown. An
    // unknown path still goes on to loadAnimation, which logs the failure.
    if (path.isEmpty() || QDir(path).exists() || url.isEmpty()) {
        showMessage();
        return;
    }
    // A missing animation is fetched first; the view drops the answer once
    // the card is gone.
    m_flash->reload(
        table->getRecreationAnimationNameById(m_recreationId), path, url,
        [this](bool playable) {
            if (playable)
                showMessage();
        },
        kRecreationScale);
}

void vChatRecreationItem::showMessage()
{
    if (vChatRecreationData::getInstance()->isPlayed(m_msgId))
        showResult();
    else
        playAnimation();
}

bool vChatRecreationItem::loadAnimation()
{
    if (m_recreationId.isEmpty()) {
        qInfo() << "聊天魔法表情id空" << m_msgId;
        return false;
    }
    const VRecreationMgr* table = VRecreationMgr::getInstance();
    const QString path = table->getRecreationAnimationPathById(m_recreationId);
    const QString name = table->getRecreationAnimationNameById(m_recreationId);
    // This overload gets no url and answers at once, unlike the callback form in setData. It runs
    // again after a fetch, because playing and showing the still both start here.
    if (!m_flash->reload(name, path, kRecreationScale)) {
        qInfo() << "聊天魔法表情加载失败" << m_msgId << name << path;
        return false;
    }
    return true;
}

bool vChatRecreationItem::resultFrame(int* frame) const
{
    const QStringList parts
        = VRecreationMgr::getInstance()->getRecreationPlayType(m_recreationId).split(QLatin1Char(','));
    // The third comma-separated field is the base frame and the result is added to it: "1,2,10"
    // with result 4 gives 14. With fewer fields *frame is left untouched, so callers must check
    // the return value.
    if (parts.size() < 3)
        return false;
    *frame = parts.at(2).toInt(nullptr, 10) + m_result;
    return true;
}

void vChatRecreationItem::playAnimation()
{
    if (!loadAnimation())
        return;
    int frame = 0;
    // The stop frame is handed over before play starts. Without a base frame, no stop frame is set
    // here and the animation still plays.
    if (resultFrame(&frame))
        m_flash->stopWithIndex(frame);
    const QString name = VRecreationMgr::getInstance()->getRecreationAnimationNameById(m_recreationId);
    if (m_flash->play(name)) {
        m_flash->show();
        // Marked only after play succeeded, so a message whose animation failed is tried again on
        // its next showing.
        vChatRecreationData::getInstance()->markPlayed(m_msgId);
    } else {
        qInfo() << "聊天魔法表情播放失败" << m_msgId << name
                << VRecreationMgr::getInstance()->getRecreationAnimationPathById(m_recreationId);
    }
}

void vChatRecreationItem::showResult()
{
    if (!loadAnimation())
        return;
    int frame = 0;
    if (!resultFrame(&frame))
        return;
    m_image->setPixmap(QPixmap(m_flash->getImageFileName(frame)));
    m_image->show();
}

vChatRecreationData* vChatRecreationData::getInstance()
{
    return VInstanceOwner::instance<vChatRecreationData>();
}

vChatRecreationData::vChatRecreationData()
{
    // Starting a running single-shot timer restarts it, so a burst of marks ends in one write.
    // Marks at 0, 400 and 900 ms are saved at 1900 ms.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &vChatRecreationData::savePlayed);
}

bool vChatRecreationData::isPlayed(quint64 msgId) const
{
    // A fresh mark is not in the file until the timer fires, so memory is asked first.
    if (m_pending.contains(msgId))
        return true;
    return vChatUserIni::value(QString::fromLatin1(kRecreationFile), QString::number(msgId), false).toBool();
}

void vChatRecreationData::markPlayed(quint64 msgId)
{
    m_pending.insert(msgId);
    m_timer.start();
}

void vChatRecreationData::savePlayed()
{
    for (quint64 id : qAsConst(m_pending))
        vChatUserIni::setValue(QString::fromLatin1(kRecreationFile), QString::number(id), true);
    // Cleared after the writes, so a mark is always found in memory or in the settings. A direct
    // call before the timeout leaves the timer to fire on an empty set, which writes nothing.
    m_pending.clear();
}
