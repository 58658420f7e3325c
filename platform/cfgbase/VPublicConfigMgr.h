#pragma once

#include "VPublicConfigInfo.h"

#include <QHash>
#include <QObject>

// Defines of the public configuration table used by name in the client.
enum EPublicConfitType
{
    PUBLIC_FREE_GIFT_COOLDOWN = 190,
    PUBLIC_FREE_GIFT_ID = 191,
    PUBLIC_KILL_MOMENT_SECONDS = 301,
    PUBLIC_ROOM_VOTE = 304,
    PUBLIC_PAY_CHANNELS = 310,
    PUBLIC_ANONYMOUS_TIP = 331,
    PUBLIC_STAMP_RED_DOT = 364,
    PUBLIC_ADVANCED_GIFT_TAB = 372,
    PUBLIC_BONUS_BUTTON = 375,
    PUBLIC_SNOW_GIFTS = 379,
    PUBLIC_HEADLINE_GIFTS = 383,
    PUBLIC_BONUS_SKIN = 386,
    PUBLIC_CLOSE_ROOM_TASK = 388,
    PUBLIC_TRIGGER_TEXT = 389,
    PUBLIC_TRIGGER_TEXT_CHAT = 390,
    PUBLIC_PK_INVITE_NOTICE = 413,
    PUBLIC_ANCHOR_LEVEL_FLASH = 414,
    PUBLIC_RECHARGE_LEVEL_PACK = 433,
    PUBLIC_BROTHER_ENVELOPE_MAX = 442,
    PUBLIC_SPEAK_INTERVALS = 449,
    PUBLIC_HEAT_CARD = 482,
    PUBLIC_REVENUE_CORNER = 486,
    PUBLIC_GREY_MODE = 514,
    PUBLIC_NOT_CLICK_AVATAR = 533,
    PUBLIC_SKIN_FRAME_OFF = 535,
    PUBLIC_TIPS_GIFTS = 536,
};

// Public configuration (table 0): entries by define or id (one key space).
class VPublicConfigMgr : public QObject
{
    Q_OBJECT

public:
    static VPublicConfigMgr* getInstance();

    VPublicConfigInfo getInfoByDefine(int define) const;
    VPublicConfigInfo getInfoById(const QString& id) const;
    // Whether the entry's comma-separated value names the item exactly.
    bool listsItem(int define, const QString& item) const;
    int count() const { return m_entries.size(); }

    bool loadListTable(const QString& path);
    void clear();

signals:
    void sigUpdateFinished();

private:
    explicit VPublicConfigMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QHash<QString, VPublicConfigInfo> m_entries;
};
