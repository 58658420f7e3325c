#pragma once

#include "VGiftInfo.h"

#include <QHash>
#include <QList>
#include <QObject>

class VTableRow;

// The gift table (table 24): gifts and goods in table order, their pictures
// ("res/cfg/gift/...", fetched by loadGiftImages) and animations (folders
// below "res/flashext/", fetched by the animation player). Times are server
// seconds.
class VGiftListMgr : public QObject
{
    Q_OBJECT

public:
    static VGiftListMgr* getInstance();

    VGiftInfo getGiftInfoById(const QString& giftId) const;
    QString getGiftNameById(const QString& giftId) const;
    QList<VGiftInfo> getGiftList() const { return m_list; }
    QHash<QString, VGiftInfo> getGiftMap() const;

    // Known and inside its sale window; with checkShown also not hidden
    // (display state 1).
    bool checkGiftValid(const QString& giftId, qint64 serverSeconds, bool checkShown = true) const;
    // Known and inside its sale window (package goods not expired).
    bool checkGiftTimeValid(const QString& giftId, qint64 serverSeconds) const;
    bool checkGiftFamilyEq(const QString& giftId, int family = 7) const;
    // False for unknown or out-of-date gifts.
    bool checkGiftValidForVote(const QString& giftId, qint64 serverSeconds) const;
    // Unknown or hidden ("礼物已下架").
    bool isGiftInvalid(const QString& giftId) const;
    bool checkShowTabEq(const QString& giftId, int tab) const;

    QString getGiftImagePathById(const QString& giftId) const;
    QString getGiftImageUrlById(const QString& giftId) const;
    // Local cache file of a picture address (relative or full); "" for "".
    QString getGiftImagePathByUrl(const QString& url) const;
    QString getGiftShowTabIconUrlById(const QString& giftId) const;
    QString getGiftShowTabIconPathById(const QString& giftId) const;
    QString getGiftAnimationUrlById(const QString& giftId) const;
    QString getGiftAnimationPathById(const QString& giftId) const;
    QString getGiftAnimationNameById(const QString& giftId) const;
    QString getGiftBGImageUrlById(const QString& giftId) const;
    QString getGiftBGAnimationPathById(const QString& giftId) const;
    QString getGiftBGAnimationUrlById(const QString& giftId) const;
    QString getGiftBGAndAnimationPathById(const QString& giftId) const;
    QString getGiftBGAndAnimationUrlById(const QString& giftId) const;

    bool loadGiftListTable(const QString& path);
    // Fetches the missing gift pictures, then emits sigDownloadImages().
    void loadGiftImages();
    // Prepares the animation folder; the player fetches each animation.
    void loadGiftAnimation();
    void clear();

signals:
    void sigDownloadImages();

private:
    explicit VGiftListMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    const VGiftInfo* find(const QString& giftId) const;
    static bool inWindow(const VGiftInfo& info, qint64 serverSeconds);
    static VGiftInfo fromRow(const VTableRow& row);

    QList<VGiftInfo> m_list;
    QHash<QString, int> m_index; // gift id -> position in m_list
};
