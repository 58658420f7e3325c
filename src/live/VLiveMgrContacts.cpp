/*
 * Keeps the friend, close-friend, stranger and group lists in step with the server and sends the
 * requests that change them. Friend and close-friend loads each sit behind a flag that is false
 * while the load runs; they clear their model, ask for a count and read pages of 30 in sequence.
 * Once both flags are true again, the one-to-one conversation ids are looked up in chunks, and
 * users in neither friend list become strangers. Single additions and removals edit the same
 * models, and signals tell listeners when to sort. User and group details are cached in their
 * managers before an id enters a model.
 */
#include "VLiveMgr.h"

#include "BroGroupInfo.h"
#include "ContactCmd.h"
#include "FriendCmd.h"
#include "GroupInfo.h"
#include "MyCmd.h"
#include "vFriendChatManager.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VLiveContactIds.h"
#include "VLiveRequest.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>

#include <algorithm>

namespace {
// Also the chunk size of the stranger lookups, so a change here affects both.
constexpr int kContactPageSize = 30;

// A successful reply without a message counts as 0, which loadContacts handles as an empty list
// and not as a failure.
int contactCount(const KxServerResponse& reply)
{
    vCheckCode(reply);
    return reply.pbMsg ? int(reply.pbMsg->intValue(QStringLiteral("friendCount"))) : 0;
}

// The index is an entry offset, not a page number: loadContactPages passes page * 30.
QtPromise::QPromise<KxServerResponse> contactPage(bool close, int index, int size)
{
    return close ? FriendCmd_getCloseFriendPageList(index, size) : FriendCmd_getFriendPageList(index, size);
}
} // namespace

// Friend requests.

QtPromise::QPromise<void> VLiveMgr::addFriend(const QString& friendId)
{
    const QString applied = QStringLiteral("已向对方申请加为好友");
    auto request = liveSend(QStringLiteral("MyCmd.addFriend"),
                            [friendId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("friendId"), friendId); });
    const auto read = [this, friendId, applied](const KxServerResponse& reply) {
        // Tested before checkBoxed, so the user sees the "applied" text for this code. The promise
        // still rejects.
        if (reply.code == kFriendAlreadyApplied) {
            showBox(applied);
            throw KxPromiseError(promiseErrorMessage(reply), reply.code);
        }
        checkBoxed(reply);
        // For a reserved id the reply's data is not looked at; the user sees the same text as for
        // an ordinary application.
        if (vUserInfoManager::isReservedId(friendId)) {
            showBox(applied);
            return;
        }
        // 1 shows the "applied" box, 2 emits the chat-text and list signals instead. Another
        // value, or a reply without a message, resolves without showing anything.
        const qint64 data = reply.pbMsg ? reply.pbMsg->intValue(QStringLiteral("data")) : 0;
        if (data == 1) {
            showBox(applied);
        } else if (data == 2) {
            emit sigToSendFriText(friendId);
            emit sigFinishGetFirList();
        }
    };
    return liveSettleByKind<void>(request, this, read, {});
}

QtPromise::QPromise<void> VLiveMgr::delFriend(const QString& friendId)
{
    auto request = liveSend(QStringLiteral("MyCmd.delFriend"),
                            [friendId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("friendId"), friendId); });
    return liveSettleByKind<void>(request, this,
                                  [this, friendId](const KxServerResponse& reply) {
                                      // The local traces go only after the server's code has been
                                      // checked; a failed request leaves the lists as they were.
                                      vCheckCode(reply);
                                      forgetFriend(friendId);
                                  },
                                  {});
}

QtPromise::QPromise<void> VLiveMgr::confirmAddFriend(const QString& friendId, bool passed)
{
    // Only an acceptance is stopped here, with no request sent. Declining goes to the server even
    // if the user is already in a list.
    if (passed && (friendModel->contains(friendId) || closeFriendModel->contains(friendId))) {
        const QString text = QStringLiteral("已经是好友了");
        showBox(text);
        return vRefusedText(text);
    }
    auto request = liveSend(QStringLiteral("MyCmd.confirmAddFriend"), [friendId, passed](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("friendId"), friendId);
        msg.setBool(QStringLiteral("passed"), passed);
    });
    const auto read = [this, friendId, passed](const KxServerResponse& reply) {
        checkBoxed(reply);
        // Declining changes no list. The list entry follows later, once addLoadedContact has the
        // user's details.
        if (passed)
            addToFriendList(friendId);
    };
    return liveSettleByKind<void>(request, this, read,
                                  { QStringLiteral("confirmAddFriend fail"), {}, VLiveFailures::Text::Passed });
}

// Only the server is told; the remark held in the user cache is not changed here.
QtPromise::QPromise<void> VLiveMgr::setFriendRemark(const QString& userId, const QString& friendRemark)
{
    auto request = liveSend(QStringLiteral("MyCmd.setFriendRemark"), [userId, friendRemark](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("friendRemark"), friendRemark);
    });
    return liveSettleByKind<void>(request, this, vCheckCode, { {}, {}, VLiveFailures::Text::Passed });
}

QtPromise::QPromise<void> VLiveMgr::AddCloseFriend(const QString& friendId)
{
    auto request = liveSend(QStringLiteral("CloseFriendCmd.AddCloseFriend"),
                            [friendId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("friendId"), friendId); });
    return request
        .then(this,
              [this, friendId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      const QString text = promiseErrorMessage(reply);
                      qDebug().noquote() << "添加标记：失败1 " << reply.code << " " << text;
                      showBox(text);
                      throw KxPromiseError(text, reply.code);
                  }
                  qDebug() << "添加标记：添加成功";
                  showBox(QStringLiteral("添加成功"));
                  // Only starts the load of the user's details. The model changes when that load
                  // succeeds, and addLoadedContact then emits the finish signal a second time.
                  addToCloseFriendList(friendId);
                  emit sigFinishGetCloseFirList();
              })
        .fail([this](const KxPromiseError& error) {
            // Receives refusals thrown above as well as failures of the request itself. The
            // refusal's text was boxed where it was thrown, so a box is added here only for a
            // network error.
            qDebug().noquote() << "添加标记：失败2 " << error.code() << " " << error.message();
            if (error.code() == KxResultCode::NetworkError)
                showBox(QStringLiteral("网络异常，建议稍后重试"));
            throw error;
        })
        .fail([]() { vPassFailure(); });
}

// Has the same local effect as delFriend: forgetFriend takes the user out of both friend lists and
// removes the conversation, not just the close-friend entry.
QtPromise::QPromise<void> VLiveMgr::DelCloseFriend(const QString& friendId)
{
    auto request = liveSend(QStringLiteral("CloseFriendCmd.DelCloseFriend"),
                            [friendId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("friendId"), friendId); });
    return liveSettleByKind<void>(request, this,
                                  [this, friendId](const KxServerResponse& reply) {
                                      vCheckCode(reply);
                                      forgetFriend(friendId);
                                  },
                                  {});
}

QtPromise::QPromise<void> VLiveMgr::setCloseFriendRemark(const QString& friendId, const QString& friendRemark)
{
    auto request = liveSend(QStringLiteral("CloseFriendCmd.AddCloseFriendRemark"),
                            [friendId, friendRemark](VProtoBufMessage& msg) {
                                msg.setString(QStringLiteral("friendId"), friendId);
                                msg.setString(QStringLiteral("friendRemark"), friendRemark);
                            });
    return liveSettleByKind<void>(request, this, vCheckCode, {});
}

QtPromise::QPromise<void> VLiveMgr::getBlackFriendList()
{
    // A failed request leaves no stale list behind.
    blackList.clear();
    auto request = liveSend(QStringLiteral("MyCmd.getBlackFriendList"));
    // A successful reply without a message leaves the list empty, as cleared above.
    const auto read = [this](const KxServerResponse& reply) {
        vCheckCode(reply);
        if (reply.pbMsg)
            blackList = reply.pbMsg->getRepeatedString(QStringLiteral("userIds"));
    };
    return liveSettleByKind<void>(request, this, read,
                                  { QStringLiteral("getBlackFriendList fail"), QStringLiteral("获取拉黑名单失败: ") });
}

QtPromise::QPromise<bool> VLiveMgr::addStrangerMsg(const QString& strangerId)
{
    // Rejects with a plain QString, not a KxPromiseError, so callers have to be ready for both
    // types.
    if (strangerId.isEmpty())
        return QtPromise::QPromise<bool>::reject(QStringLiteral("用户信息为空"));
    auto request = liveSend(QStringLiteral("MyCmd.addStrangerMsg"), [strangerId](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("strangerId"), strangerId);
    });
    return request
        .then(this,
              [](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  if (!reply.pbMsg)
                      throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
                  // A "no" from the server is a resolved false, not a rejection; rejections mean
                  // that the question was not answered.
                  return reply.pbMsg->boolValue(QStringLiteral("canSendMsg"));
              })
        .fail([strangerId]() -> bool {
            // Rethrows the failure being handled to find out its type. The two known types are
            // logged and passed on unchanged; anything else becomes a QString, so callers meet
            // only those two.
            try {
                throw;
            } catch (const KxPromiseError& e) {
                qInfo().noquote()
                    << QStringLiteral("发送陌生人消息失败===>%1 %2 %3").arg(strangerId).arg(e.code()).arg(e.message());
                throw;
            } catch (const QString& text) {
                qInfo().noquote() << QStringLiteral("发送陌生人消息失败===>%1 %2").arg(strangerId, text);
                throw;
            } catch (...) {
                qInfo().noquote() << QStringLiteral("发送陌生人消息失败===>%1 unknown error").arg(strangerId);
                throw QStringLiteral("未知错误");
            }
        });
}

QtPromise::QPromise<void> VLiveMgr::sendPrivateMsg(const QString& receiveId, const QString& msg)
{
    auto request = liveSend(QStringLiteral("MyCmd.sendPrivateMsg"), [receiveId, msg](VProtoBufMessage& message) {
        message.setString(QStringLiteral("receiveId"), receiveId);
        message.setString(QStringLiteral("msg"), msg);
    });
    const auto read = [this](const KxServerResponse& reply) {
        // Unlike vCheckCode in the neighbouring requests, this is the helper also used by
        // addFriend and confirmAddFriend, whose failures concern something the user just did.
        checkBoxed(reply);
        qInfo() << "发送私聊信息成功";
    };
    const QString failed = QStringLiteral("发送私聊信息失败");
    return liveSettleByKind<void>(request, this, read, { failed, failed + QLatin1Char(' ') });
}

QtPromise::QPromise<void> VLiveMgr::getUserInfo(const QString& userId)
{
    auto request = liveSend(QStringLiteral("MyCmd.getUserInfo"),
                            [userId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
    return liveSettleByKind<void>(request, this, vCheckCode,
                                  { QStringLiteral("getUserInfo fail"), QStringLiteral("获取用户基础信息失败: ") });
}

// Asks only about users in none of the three contact models. For ids 7, 7 and 9 with 9 a friend, a
// single 7 is requested.
QtPromise::QPromise<void> VLiveMgr::getUserOptList(const QStringList& userIds)
{
    QStringList ids = userIds;
    ids.removeDuplicates();
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [this](const QString& id) {
                                 return strangerModel->contains(id) || friendModel->contains(id)
                                     || closeFriendModel->contains(id) || isSystemImAccount(id);
                             }),
              ids.end());
    // Nothing unknown is left, so no request goes out. This lets callers pass an id on each
    // message sent or received without checking the lists first.
    if (ids.isEmpty())
        return QtPromise::QPromise<void>::resolve();
    return MyCmd_getUserOptList(ids, kStrangerInfoType)
        .then(this, [this](const KxServerResponse& reply) { readStrangerReply(reply); })
        .fail([ids]() {
            try {
                throw;
            } catch (const KxPromiseError& error) {
                qInfo().noquote()
                    << QStringLiteral("请求陌生人信息失败===>%1 %2").arg(error.code()).arg(error.message());
                throw;
            } catch (const QString& text) {
                qInfo().noquote() << QStringLiteral("请求陌生人信息失败===>%1").arg(text);
                throw;
            } catch (...) {
                qInfo().noquote()
                    << QStringLiteral("请求陌生人信息失败===>%1 unknown error").arg(ids.join(QLatin1Char(',')));
                throw QStringLiteral("未知错误");
            }
        });
}

void VLiveMgr::readStrangerReply(const KxServerResponse& reply)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code);
    // An empty list is a normal answer: it returns without the sort signal, since no row was
    // added.
    const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    if (list.isEmpty())
        return;
    for (const VProtoMsgPtr& entry : list) {
        if (entry)
            addStranger(entry);
    }
    // Emitted once after the whole reply instead of once per user.
    emit sigStrangerListSort();
}

void VLiveMgr::addStranger(const VProtoMsgPtr& entry)
{
    const QString userId
        = entry->hasField(QStringLiteral("userId")) ? entry->stringValue(QStringLiteral("userId")) : QString();
    // Cached even for a user who will not be listed, and before the id enters the model, so that
    // the details are there when the row appears.
    vUserInfoManager::getInstance()->addMemberInfo(entry, true);
    // getUserOptList has already left out friends, but the user may have become one while the
    // request was running, so the lists are checked again.
    if (!userId.isEmpty() && !friendModel->contains(userId) && !closeFriendModel->contains(userId))
        strangerModel->addUser(userId);
}

// A friend is gone: remark, lists, chat window and conversation.
void VLiveMgr::forgetFriend(const QString& friendId)
{
    // A user missing from the cache has no remark to clear; the steps below run all the same.
    if (const auto info = vUserInfoManager::getInstance()->getUserInfo(friendId)) {
        info->setFriendRemark(QString());
        // The change signal is held back for a friend status of -1 or when the entry has
        // notifications turned off. The remark is cleared either way.
        if (info->getFriendStatus() != -1 && info->isNotifyEnabled())
            emit info->dataChanged(E_DataUpdate_Data);
    }
    // Removed from both models without asking which one holds the user.
    friendModel->removeUser(friendId);
    closeFriendModel->removeUser(friendId);
    vFriendChatManager::getInstance()->notifyUpdate();
    VImMgr::getInstance().removeConv(friendId);
}

// Contact lists.

// Closes an open gate (logging start); a closed one refuses (logging busy).
bool VLiveMgr::takeLoadGate(bool& gate, const char* busy, const char* start)
{
    // True means that no load is running, in spite of the flags' "Loaded" names.
    if (!gate) {
        qInfo() << busy;
        return false;
    }
    // Changes the caller's member through the reference. The caller's promise chain must set it
    // back to true on success and on failure, or later loads would all be refused.
    gate = false;
    qInfo() << start;
    return true;
}

void VLiveMgr::getFriendPageList()
{
    if (!takeLoadGate(friendsLoaded, "请求更新好友列表太频繁", "更新好友列表请求"))
        return;
    // Strangers are cleared along with the friends because they are defined as whoever is not one;
    // updateStrangerList fills them again after the load.
    strangerModel->clear();
    friendModel->clear();
    loadContacts(false);
}

void VLiveMgr::getCloseFriendPageList()
{
    // The same gate as takeLoadGate, but a refused call leaves no log line.
    if (!closeFriendsLoaded)
        return;
    closeFriendsLoaded = false;
    qInfo() << "更新亲密好友列表请求";
    closeFriendModel->clear();
    loadContacts(true);
}

// Count, then the pages one after the other, then the strangers.
void VLiveMgr::loadContacts(bool close)
{
    // Asks for a single entry, since only the reply's friendCount is used here.
    contactPage(close, 0, 1)
        .then(contactCount)
        .then(this,
              [this, close](int count) {
                  // With no contacts the finish signal is sent right away. The chain still runs
                  // on, so the gate opens and the strangers are refreshed.
                  if (count <= 0) {
                      emit(close ? sigFinishGetCloseFirList() : sigFinishGetFirList());
                      return QtPromise::QPromise<void>::resolve();
                  }
                  qInfo() << (close ? "开始获取亲密好友列表" : "开始获取好友列表") << count;
                  // Rounds up to whole pages: 60 contacts give 89 / 30 = 2, and 61 give 90 / 30 =
                  // 3.
                  return loadContactPages(close, 0, (count + kContactPageSize - 1) / kContactPageSize);
              })
        .then(this,
              [this, close]() {
                  qInfo() << (close ? "亲密好友列表更新完成" : "好友列表更新完成");
                  (close ? closeFriendsLoaded : friendsLoaded) = true;
                  // Called after the gate is open, because it returns unless both friend flags are
                  // true. Of two overlapping loads, the one that ends last therefore starts the
                  // stranger lookup.
                  updateStrangerList();
              })
        .fail(this, [this, close]() {
            // The gate opens on failure too, before the retry timer starts, so that a later load
            // is let in. The model keeps the pages read so far.
            const KxPromiseError error = vCurrentFailure();
            qInfo() << (close ? "更新亲密好友列表失败" : "更新好友列表失败") << error.message() << error.code();
            (close ? closeFriendsLoaded : friendsLoaded) = true;
            (close ? closeFriendRetryTimer : friendRetryTimer).start();
        });
}

// Calls itself from the previous page's handler, so a page is requested only after the one before
// it was read. A failing page ends the chain and rejects the whole load.
QtPromise::QPromise<void> VLiveMgr::loadContactPages(bool close, int page, int pages)
{
    if (page >= pages)
        return QtPromise::QPromise<void>::resolve();
    // Page 2, the third one, starts at entry 60.
    return contactPage(close, page * kContactPageSize, kContactPageSize)
        .then(this,
              [this, close](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // Code 1 without a message: a page of nobody, no failure.
                  if (reply.pbMsg)
                      readContactPage(close, *reply.pbMsg);
              })
        .then(this, [this, close, page, pages]() { return loadContactPages(close, page + 1, pages); });
}

void VLiveMgr::readContactPage(bool close, VProtoBufMessage& reply)
{
    // The model this load fills; the other one is consulted so that a user ends up in only one of
    // them.
    vUserListModel* own = close ? closeFriendModel.get() : friendModel.get();
    for (const VProtoMsgPtr& entry : reply.getMutableRepeatedPtrField(QStringLiteral("list"))) {
        const QString id = entry->stringValue(QStringLiteral("friendId"));
        if (id.isEmpty() || vUserInfoManager::isReservedId(id))
            continue;
        // Cached before the id enters a model, so that the row has its details.
        vUserInfoManager::getInstance()->addFriendInfo(entry);
        // A friend is no longer a stranger, whichever of the two lists is being read.
        strangerModel->removeUser(id);
        if (close)
            friendModel->removeUser(id);
        // A close friend is listed only as such: the close load has just taken the id out of the
        // friend model, and the friend load skips an id that is already close. The result is the
        // same whichever load comes first. The test also drops an id that two pages both contain.
        if (!friendModel->contains(id) && !closeFriendModel->contains(id))
            own->addUser(id);
    }
    // Sent after each page, so a long list is sorted as it grows.
    emit(close ? sigCloseFriendListSort() : sigFriendListSort());
}

void VLiveMgr::getMyGroupInfoForContact()
{
    if (!takeLoadGate(groupsLoaded, "请求更新群聊列表太频繁", "更新群聊列表请求"))
        return;
    // Cleared only once the gate is taken; a refused call must not empty a list that a running
    // load is filling.
    groupModel->clear();
    ContactCmd_getMyGroupInfoForContact()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // Code 1 without a message: no groups, no failure.
                  if (reply.pbMsg) {
                      for (const VProtoMsgPtr& group :
                           reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("groups")))
                          addContactGroup(*group);
                  }
                  groupsLoaded = true;
              })
        .fail(this, [this]() {
            const KxPromiseError error = vCurrentFailure();
            qInfo() << "更新群聊列表失败" << error.message() << error.code();
            // Opened before the timer starts, as in loadContacts, so that a new load isn't turned
            // away.
            groupsLoaded = true;
            groupRetryTimer.start();
        });
}

void VLiveMgr::addContactGroup(const VProtoBufMessage& group)
{
    const QString roomId = group.stringValue(QStringLiteral("roomId"));
    // The form of the room id decides which manager entry is written: one kind carries a unionId,
    // the other a nameplate. The rest is read the same way for both.
    if (VGroupMgr::isGroupId(roomId)) {
        GroupInfo info;
        info.roomId = roomId;
        info.roomName = group.stringValue(QStringLiteral("roomName"));
        info.unionId = group.stringValue(QStringLiteral("unionId"));
        info.headUrls = group.getRepeatedString(QStringLiteral("headUrls"));
        VGroupMgr::getInstance()->updateGroup(info);
    } else {
        BroGroupInfo info;
        info.roomId = roomId;
        info.roomName = group.stringValue(QStringLiteral("roomName"));
        info.nameplate = group.stringValue(QStringLiteral("nameplate"));
        info.headUrls = group.getRepeatedString(QStringLiteral("headUrls"));
        VGroupMgr::getInstance()->updateBroGroup(info);
    }
    // Both kinds share one model. The id is added after the manager has the details.
    groupModel->addUser(roomId);
}

void VLiveMgr::updateStrangerList()
{
    // Waits for both friend lists, since a half-loaded one would make friends look like strangers.
    if (!friendsLoaded || !closeFriendsLoaded)
        return;
    // Type 1 stands for one-to-one conversations; group conversations have no single user to look
    // up.
    QStringList ids = VImMgr::getInstance().getConvIds(1).values();
    ids.removeDuplicates();
    if (ids.isEmpty())
        return;
    // Taken after the other early returns, because a return behind it would leave the gate closed.
    if (!takeLoadGate(strangersLoaded, "请求更新陌生人列表太频繁", "更新陌生人列表请求"))
        return;
    qInfo() << "开始更新陌生人资料" << ids.size();
    loadStrangerChunks(ids, 0)
        .then(this, []() { qInfo() << "陌生人列表更新完成"; })
        .fail([]() {
            // Logs and swallows the failure: the lookup has no caller to report to, and no retry
            // timer is started for it here.
            try {
                throw;
            } catch (const KxPromiseError& error) {
                qInfo().noquote() << "更新陌生人列表失败" << error.message() << error.code();
            } catch (...) {
                qInfo() << "更新陌生人列表失败";
            }
        })
        .finally([live = QPointer<VLiveMgr>(this)]() {
            // The finally handler is not bound to the manager's lifetime, so the guarded pointer
            // is tested before the gate is opened. It runs after success and failure alike.
            if (live)
                live->strangersLoaded = true;
        });
}

// One chunk of 30 after the other; a failed chunk ends the chain.
QtPromise::QPromise<void> VLiveMgr::loadStrangerChunks(const QStringList& ids, int from)
{
    // For 65 ids the chunks start at 0, 30 and 60, the last one holding 5; the next start, 90, is
    // past the end and resolves the chain.
    if (from >= ids.size())
        return QtPromise::QPromise<void>::resolve();
    // A chunk whose users are all known resolves without a request, and the next one follows.
    return getUserOptList(ids.mid(from, kContactPageSize))
        .fail([]() {
            // Rethrown only to log the text where there is one; each branch passes the failure on,
            // so the chunks after it are not requested.
            try {
                throw;
            } catch (const QString& text) {
                qInfo().noquote() << "陌生人分页获取失败" << text;
                throw;
            } catch (...) {
                qInfo() << "陌生人分页获取失败";
                throw;
            }
        })
        .then(this, [this, ids, from]() { return loadStrangerChunks(ids, from + kContactPageSize); });
}

void VLiveMgr::addToFriendList(const QString& userId)
{
    addLoadedContact(userId, false);
}

void VLiveMgr::addToCloseFriendList(const QString& userId)
{
    addLoadedContact(userId, true);
}

// The user is loaded into the cache first; the lists change only when that
// load succeeded.
void VLiveMgr::addLoadedContact(const QString& userId, bool close)
{
    if (userId.isEmpty() || vUserInfoManager::isReservedId(userId))
        return;
    // Runs when the user's details are in. Until then neither the models nor the signals change.
    const auto add = [this, userId, close]() {
        strangerModel->removeUser(userId);
        if (close) {
            // Becoming a close friend moves the user: the entry leaves the friend list as it joins
            // the other.
            friendModel->removeUser(userId);
            closeFriendModel->addUser(userId);
            emit sigCloseFriendListSort();
            emit sigFinishGetCloseFirList();
        } else {
            // A user who is already close stays there and is not listed twice. The signals go out
            // in either case.
            if (!closeFriendModel->contains(userId))
                friendModel->addUser(userId);
            emit sigFriendListSort();
            emit sigFinishGetFirList();
        }
    };
    // Bound to the manager, so the models are not touched after it is destroyed. A failed load is
    // dropped silently and leaves the lists as they are.
    vUserInfoManager::getInstance()->requestUserInfo(userId, true, false).then(this, add).fail([] {});
}

// A member's online state changed: the lists holding it sort again.
void VLiveMgr::onUserInfoDataChanged(const QString& userId, E_DataUpdateType type)
{
    // Other kinds of change return here, so they cause no sorting.
    if (userId.isEmpty() || type != E_DataUpdate_Online)
        return;
    // The three tests are independent, and only lists that hold the user get a sort signal.
    if (friendModel->contains(userId))
        emit sigFriendListSort();
    if (closeFriendModel->contains(userId))
        emit sigCloseFriendListSort();
    if (strangerModel->contains(userId))
        emit sigStrangerListSort();
}
