// Gift boxes, week-star and trump titles, the level-locked list and gift lists by type.
#include "vGiftManager.h"

#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "ResourceCmd.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

namespace {

// Gift id to title flag of a "weekStarGifts" or "trumpGifts" field; a later
// entry of the same id wins.
QHash<QString, bool> catalogueTitleMap(VProtoBufMessage& message, const QString& field)
{
    QHash<QString, bool> titles;
    for (const VProtoMsgPtr& gift : message.getMutableRepeatedPtrField(field)) {
        if (gift)
            titles.insert(gift->stringValue(QStringLiteral("giftId")),
                          gift->boolValue(QStringLiteral("isTitle"), true));
    }
    return titles;
}

// Null entries of the inner list are dropped, so the box can hold fewer gifts than the reply has
// entries.
GiftBoxInfo catalogueGiftBoxOf(VProtoBufMessage& info)
{
    GiftBoxInfo box;
    box.giftName = info.stringValue(QStringLiteral("giftName"));
    box.giftId = info.stringValue(QStringLiteral("giftId"));
    box.price = qint32(info.intValue(QStringLiteral("price")));
    for (const VProtoMsgPtr& gift : info.getMutableRepeatedPtrField(QStringLiteral("giftBoxGiftInfos")))
        if (gift)
            box.giftBoxGiftInfos.append(
                { gift->stringValue(QStringLiteral("giftName")), gift->stringValue(QStringLiteral("giftId")) });
    return box;
}

AuthorityGiftInfo catalogueAuthorityGiftOf(const VProtoBufMessage& entry)
{
    AuthorityGiftInfo info;
    info.giftId = entry.stringValue(QStringLiteral("giftId"));
    info.isLock = entry.boolValue(QStringLiteral("isLock"));
    info.levelType = qint32(entry.intValue(QStringLiteral("levelType")));
    info.levelLimit = qint32(entry.intValue(QStringLiteral("levelLimit")));
    info.giftRadio = entry.doubleValue(QStringLiteral("giftRadio"));
    info.releaseLockNobleId = qint32(entry.intValue(QStringLiteral("releaseLockNobleId")));
    info.tagName = entry.stringValue(QStringLiteral("tagName"));
    return info;
}

// A failed catalogue load shows the server's text, anything else "未知错误" and a log line.
QtPromise::QPromise<void> catalogueShowFailure(const QtPromise::QPromise<void>& load, const QObject* context,
                                               const QString& name)
{
    // The typed handler must come first. A rejection goes to the first handler that accepts its
    // type, so the one without an argument sees only what is left. In the reverse order it would
    // take every error, and the server's text would not be shown.
    return load
        .fail(context,
              [](const KxPromiseError& error) { emit VLiveSession::getInstance()->sigPopupNotify(error.message()); })
        .fail(context, [name] {
            emit VLiveSession::getInstance()->sigPopupNotify(QStringLiteral("未知错误"));
            qInfo().noquote() << name << "未知错误";
        });
}

} // namespace

// The last handler logs a failure and ends it, so the returned promise resolves either way and a
// caller cannot tell from it whether the titles were loaded.
QtPromise::QPromise<void> vGiftManager::updateWeekStarTag()
{
    return BagCmd_getWeekStarGiftList()
        .then(this, [this](const KxServerResponse& reply) { takeWeekStarReply(reply); })
        .fail(this, [] { qInfo().noquote() << "vGiftManager::updateWeekStarTag unknow error"; });
}

// An empty list keeps the titles; an equal one changes nothing.
void vGiftManager::takeWeekStarReply(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg || reply.pbMsg->getFieldSize(QStringLiteral("weekStarGifts")) == 0)
        return;
    QHash<QString, bool> weekStar = catalogueTitleMap(*reply.pbMsg, QStringLiteral("weekStarGifts"));
    // QHash compares contents without regard to order, so the same titles in another order raise
    // no signal.
    if (weekStar == m_weekStar)
        return;
    // Swapped in before the emit, so a slot that asks isWeekStarGift gets the new answer.
    m_weekStar.swap(weekStar);
    emit sigUpdateWeekStarTag();
}

// A reply without a message leaves everything as it was and announces nothing.
void vGiftManager::takeGiftBoxReply(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        return;
    // The new list is built apart and swapped in whole before the signal, so slots of
    // sigGiftBoxInfoUpdate find the complete new boxes.
    QVector<GiftBoxInfo> boxes;
    for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftBoxInfos")))
        if (info)
            boxes.append(catalogueGiftBoxOf(*info));
    // A reply without this field keeps the tab flag of an earlier load.
    if (reply.pbMsg->hasField(QStringLiteral("showTab")))
        m_giftBoxTab = reply.pbMsg->boolValue(QStringLiteral("showTab"), true);
    // Starts or restarts the age that isGiftBoxInfoStale reads. A reply without a message has
    // returned by now, so the old age runs on.
    m_giftBoxLoaded.start();
    m_giftBoxes.swap(boxes);
    emit sigGiftBoxInfoUpdate();
}

bool vGiftManager::isWeekStarGift(const QString& giftId) const
{
    return !giftId.isEmpty() && m_weekStar.contains(giftId);
}

bool vGiftManager::isWeekStarTitle(const QString& giftId) const
{
    return isWeekStarGift(giftId) && m_weekStar.value(giftId);
}

bool vGiftManager::isTrumpGift(const QString& giftId) const
{
    return m_trump.contains(giftId);
}

bool vGiftManager::isTrumpTitle(const QString& giftId) const
{
    // QHash::value gives false for an unknown id, so no lookup is needed first.
    return m_trump.value(giftId);
}

bool vGiftManager::isGiftBoxInfoStale() const
{
    // The timer is invalid until its first start, so boxes that were never loaded count as stale.
    // With the default maximum of 60000 ms, an age of exactly 60000 is still fresh and 60001 is
    // not.
    return !m_giftBoxLoaded.isValid() || m_giftBoxLoaded.elapsed() > m_giftBoxMaxAgeMs;
}

void vGiftManager::updateGiftBoxs()
{
    const QtPromise::QPromise<void> load
        = MyCmd_getGiftBoxTabInfo().then(this, [this](const KxServerResponse& reply) { takeGiftBoxReply(reply); });
    // The result is dropped because no caller waits for this load; a failure ends in the popup.
    catalogueShowFailure(load, this, QStringLiteral("vGiftManager::updateGiftBoxs"));
}

// Returns a copy, so a later reload of the boxes does not change what the caller holds.
GiftBoxInfo vGiftManager::getGiftBoxInfo(const QString& giftId) const
{
    for (const GiftBoxInfo& box : m_giftBoxes)
        if (box.giftId == giftId)
            return box;
    return GiftBoxInfo();
}

// Unlike the week-star titles, an empty list clears the trump titles; failures leave no trace.
void vGiftManager::updateTrumpTag()
{
    BagCmd_getTrumpGiftList()
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The code is compared here rather than through vCheckCode, so a refused reply
                  // ends quietly and the old titles stay.
                  if (reply.code != KxResultCode::Success || !reply.pbMsg)
                      return;
                  QHash<QString, bool> trump = catalogueTitleMap(*reply.pbMsg, QStringLiteral("trumpGifts"));
                  if (trump == m_trump)
                      return;
                  m_trump.swap(trump);
                  emit sigUpdateTrumpTag();
              })
        .fail([] {});
}

// One load at a time: a call while one runs resolves at once and sends nothing.
QtPromise::QPromise<void> vGiftManager::loadAuthorityGiftList()
{
    if (m_authorityLoading)
        return QtPromise::resolve();
    // Set before the request goes out, so a call made meanwhile returns early. The finally step
    // clears it after success and failure alike; otherwise one failed load would block all later
    // ones.
    m_authorityLoading = true;
    // The finally handler below has no context object and may run after the manager is gone, so it
    // reaches the flag through this guarded pointer.
    const QPointer<vGiftManager> self(this);
    return ResourceCmd_getAuthorityGiftList()
        .then(this,
              [this](const KxServerResponse& reply) {
                  // A refused reply keeps the old list. A successful one clears it even when it
                  // carries no message, and the list is then empty.
                  if (reply.code != KxResultCode::Success)
                      return;
                  m_authorityGifts.clear();
                  if (!reply.pbMsg)
                      return;
                  for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
                      if (entry)
                          m_authorityGifts.append(catalogueAuthorityGiftOf(*entry));
              })
        .finally([self] {
            if (self)
                self->m_authorityLoading = false;
        });
}

void vGiftManager::loadGiftListByType(int type)
{
    const QtPromise::QPromise<void> load
        = MyCmd_getGiftListByType(type).then(this, [this, type](const KxServerResponse& reply) {
              // A missing message is treated like an empty list, and neither emits anything.
              const QList<VProtoMsgPtr> gifts = reply.pbMsg
                  ? reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("giftLists"))
                  : QList<VProtoMsgPtr>();
              if (gifts.isEmpty())
                  return;
              // Of three gifts with one not to be shown, two ids go out. If none is to be shown,
              // the signal still goes out with an empty list, unlike for a reply without gifts.
              QStringList giftIds;
              for (const VProtoMsgPtr& gift : gifts)
                  if (gift && gift->boolValue(QStringLiteral("showUp"), true))
                      giftIds << gift->stringValue(QStringLiteral("giftId"));
              // The requested type goes along so that receivers can tell which request the ids
              // answer.
              emit sigGiftUpdateByType(giftIds, type);
          });
    catalogueShowFailure(load, this, QStringLiteral("vGiftManager::loadGiftListByType"));
}
