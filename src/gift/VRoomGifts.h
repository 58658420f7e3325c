#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class VMoveAnimation;
class VRoomHost;
class VScrollAnimation;
class vFlashManager;
class vSupportTicketThanks;
struct MoveBannerItem;
struct ScrollBannerItem;
struct SendGiftBroadCast;
struct SendStampBroadCast;
struct stHeadStampBroadcast;

// One run of equal gifts: same sender, receiver, gift and group count.
struct GiftTimeRecord
{
    QString key;
    qint64 lastTime = 0; // seconds since 1970 of the run's last gift
    int count = 0; // running total of the run
};

// The room window's gift part: how a gift of the room is shown, the gift
// runs, the gift-box gifts waiting for the gift-box data and the head-stamp
// lines. The window keeps its members of these names as forwards.
class VRoomGifts : public QObject
{
    Q_OBJECT
public:
    explicit VRoomGifts(VRoomHost& host);
    ~VRoomGifts() override;

    // The window's children the part plays on; made by the window's construction.
    void setEffectLayer(vFlashManager* layer) { m_effectLayer = layer; }
    void setScrollBanner(VScrollAnimation* banner) { m_scrollBanner = banner; }
    void setMoveBanner(VMoveAnimation* banner) { m_moveBanner = banner; }

    // Seconds since 1970; a test sets its own clock (an empty one restores the system's).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // Chooses the display of one gift by its type.
    void sltSendGiftBroadCast(SendGiftBroadCast gift);
    void sltSendStampBroadCast(const SendStampBroadCast& stamp);
    // The running total of the gift's run.
    int recordGiftTime(const SendGiftBroadCast& gift);
    // A gift-box gift whose contents are played once the gift-box data is fresh.
    void queueGiftBoxCheck(const QString& giftId);
    void sltGiftBoxInfoUpdate();
    // The public web view's line of a head stamp.
    void sltHeadStampPublic(const stHeadStampBroadcast& info);

    // The display bodies of the gift push: type 0 (a server-wide gift: its
    // scrolling or moving banner; a lucky one also as a big win), type 1 (the
    // room's gift: lines, animation, gift box, run, listeners) and type 2.
    void handleGiftEffect(const SendGiftBroadCast& gift);
    void handleGiftBroadcast(const SendGiftBroadCast& gift);
    void showGiftMoveBanner(const SendGiftBroadCast& gift);
    // The public chat page's lucky-gift and template lines of a gift.
    void buildLuckyGiftLine(const SendGiftBroadCast& gift);
    void buildGiftLine(const SendGiftBroadCast& gift);
    // Queues the gift's animation on the effect layer (effect kinds 1 and 5 only).
    void playGiftAnimation(const QString& giftId);
    // Plays the contents of the gift box of giftId and drops the id from the queue.
    void matchGiftManagerEntries(const QString& giftId);

    // The scrolling banner of a server-wide gift and the moving banner of a gift.
    static ScrollBannerItem giftScrollBanner(const SendGiftBroadCast& gift);
    static MoveBannerItem giftMoveBanner(const SendGiftBroadCast& gift);
    // The record's further flag and integer, as the gift part uses them.
    static bool isHigher(const SendGiftBroadCast& gift);
    static int giftCombo(const SendGiftBroadCast& gift);
    // The gift keys of a web gift line, live or earlier: "giftName",
    // "giftUrl", "luckyGiftName" and "luckyGiftUrl" from the gift table.
    static QJsonObject webLineGiftKeys(const QString& giftId, const QString& luckyGiftId);
    // The support-ticket thanks, made on the first gift of the room that calls it.
    vSupportTicketThanks* supportThanks() const { return m_thanks.get(); }

    // The room is left: runs and waiting gift boxes are forgotten.
    void clearRoom();

    const QMap<QString, GiftTimeRecord>& giftTimes() const { return m_giftTimes; }
    const QList<QString>& giftBoxes() const { return m_giftBoxes; }

    // Gift-box gifts kept while the data refreshes; the oldest go first.
    static constexpr int kMaxGiftBoxes = 50;
    // A run goes on while each gift follows the last within this many seconds.
    static constexpr int kRunSeconds = 6;

private:
    qint64 now() const;
    void sendWebGiftLine(const SendGiftBroadCast& gift);
    void showThanks(const SendGiftBroadCast& gift);
    // Gift boxes queued in an earlier room are forgotten.
    void dropOtherRoomGiftBoxes();

    VRoomHost& m_host;
    vFlashManager* m_effectLayer = nullptr;
    VScrollAnimation* m_scrollBanner = nullptr;
    VMoveAnimation* m_moveBanner = nullptr;
    std::unique_ptr<vSupportTicketThanks> m_thanks;
    int m_giftBoxGeneration = 0;
    std::function<qint64()> m_clock;
    QMap<QString, GiftTimeRecord> m_giftTimes;
    QList<QString> m_giftBoxes;
};
