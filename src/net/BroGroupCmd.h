#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QStringList>
#include <QtPromise>

// Brothers groups: group data, group chat, invitations, level-ups, summons and red envelopes.
// Each builder sends one "BroGroupCmd.<method>" request and returns the reply's promise.

QtPromise::QPromise<KxServerResponse> BroGroupCmd_agreeJoinBroGroup(const QString& uuid, const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupBaseData();
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatMemberList(const QString& broGroupId,
                                                                            const QStringList& userIdList);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupChatPage(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupContributingList(const QString& broGroupId, int level);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupInvitation(const QString& uuid, const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupMemberList(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getBroGroupRedPacketText();
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getEnvelopeSendLog();
// The argument userId is not sent.
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getFriendList(const QString& broGroupId, const QString& userId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getInRoomMemberList(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getMyBroGroupInfo(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineBroGroupList(const QString& roomId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getOnlineMemberList(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeDetail(const QString& redEnvelopeId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeInfo(const QString& redEnvelopeId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeReceiveLog();
// "redEnvelopeId" gets one element.
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeStatus(const QString& redEnvelopeId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getRedEnvelopeTypeList();
QtPromise::QPromise<KxServerResponse> BroGroupCmd_getUsedRedEnvelopeType();
QtPromise::QPromise<KxServerResponse> BroGroupCmd_inviteFriendJoinGroup(const QString& broGroupId,
                                                                        const QString& friendId, int memberType);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_openRedEnvelope(const QString& redEnvelopeId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendBroGroupGreeting(const QString& broGroupId);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_sendRedEnvelope(const QString& broGroupId, const QString& moral,
                                                                  const QString& bagId, int moneyAmount, int count);
QtPromise::QPromise<KxServerResponse> BroGroupCmd_summonBro(const QString& roomId);
