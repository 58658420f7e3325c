/*
 * Posts chat lines and gift broadcasts to the server's admin routes at set rates and counts what
 * becomes of them. The options in RateOptions must be added to the parser and parsed before
 * LoadDriver is built, because its constructor reads the values. From start() on, a timer compares
 * the number sent with the number due by the elapsed time and posts the shortfall. Replies arrive
 * through the same event loop and update the counters, so a loop has to keep running during the
 * load and after stop() until outstanding() is 0.
 */
#pragma once

#include "BenchSession.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

// The busy room's load for the benchmarks that drive the real client.
namespace BenchLoad {
using BenchSession::kAnchor;
using BenchSession::kRoomGroup;
inline const QString kChatSender = QStringLiteral("10003");
inline const QString kPlainGift = QStringLiteral("G02"); // 玫瑰, no animation
inline const QString kAnimatedGift = QStringLiteral("G09"); // 跑车, with its animation
// Gifts 5, 10, 15 and so on are animated; at the default 50 gifts a second that makes 10 animated
// ones a second.
constexpr int kAnimatedEvery = 5;

// The load's options: --chat-rate and --gift-rate.
struct RateOptions
{
    const QCommandLineOption chat { QStringLiteral("chat-rate"), QStringLiteral("chat lines a second"),
                                    QStringLiteral("n"), QStringLiteral("200") };
    const QCommandLineOption gift { QStringLiteral("gift-rate"), QStringLiteral("gift broadcasts a second"),
                                    QStringLiteral("n"), QStringLiteral("50") };
};

// The load: chat lines and gift broadcasts at their rates, by the admin routes.
class LoadDriver : public QObject
{
public:
    // A rate that is not a number parses as 0, which sends nothing of that kind.
    LoadDriver(const QString& base, const QByteArray& token, const QCommandLineParser& parser, const RateOptions& rates)
        : m_base(base)
        , m_token(token)
        , m_chatRate(parser.value(rates.chat).toDouble())
        , m_giftRate(parser.value(rates.gift).toDouble())
    {
        connect(&m_tick, &QTimer::timeout, this, &LoadDriver::tick);
    }

    void start()
    {
        m_clock.start();
        m_tick.start(10);
    }
    // Ends new posts only; requests in flight still finish and can still raise failures and
    // undelivered.
    void stop() { m_tick.stop(); }
    int outstanding() const { return m_outstanding; }

    // Counts requests issued, whatever their outcome; it also numbers the chat texts.
    int chatSent = 0;
    int giftsSent = 0;
    int failures = 0;
    int undelivered = 0; // pushes that reached no connection

private:
    void tick()
    {
        const double seconds = double(m_clock.elapsed()) / 1000.0;
        // The amount due comes from the total time, not from the tick, so a late timer is made up
        // for: at 200 a second a tick 100 ms late posts about 20 extra lines at once. Fractions
        // work too: 0.5 gives the first line after 2 s.
        while (chatSent < int(seconds * m_chatRate))
            postChat();
        while (giftsSent < int(seconds * m_giftRate))
            postGift();
    }

    void post(const QString& path, const QJsonObject& body, bool push)
    {
        QNetworkRequest request(QUrl(m_base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("X-Admin-Token", m_token);
        QNetworkReply* reply = m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        ++m_outstanding;
        connect(reply, &QNetworkReply::finished, this, [this, reply, push] {
            --m_outstanding;
            const QByteArray answer = reply->readAll();
            // A failed request counts as a failure only, never as undelivered as well. For a push,
            // an answer without a numeric "sent" reads as 0 and counts as undelivered.
            if (reply->error() != QNetworkReply::NoError)
                ++failures;
            else if (push && QJsonDocument::fromJson(answer).object().value(QStringLiteral("sent")).toInt() == 0)
                ++undelivered;
            // Deferred, because this runs inside the reply's own signal.
            reply->deleteLater();
        });
    }

    void postChat()
    {
        // Raised before posting: the texts start at 1, and the loop in tick() ends through it.
        ++chatSent;
        post(QStringLiteral("/admin/im"),
             { { QStringLiteral("from"), kChatSender },
               { QStringLiteral("to"), kRoomGroup },
               { QStringLiteral("text"), QStringLiteral("第%1句 热闹的直播间").arg(chatSent) } },
             false);
    }

    void postGift()
    {
        ++giftsSent;
        // The counter already includes this gift, so the fifth is the first animated one.
        const bool animated = giftsSent % kAnimatedEvery == 0;
        const int price = animated ? 5200 : 20;
        // Percent-encoding leaves plain ASCII, so the Latin-1 conversion loses nothing.
        const QJsonObject receiver { { QStringLiteral("toUserId"), kAnchor },
                                     { QStringLiteral("toNickName"),
                                       QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("演示主播"))) },
                                     { QStringLiteral("toFunlevel"), 1 },
                                     { QStringLiteral("toLiveLevel"), 5 } };
        const QJsonObject fields { { QStringLiteral("roomId"), kRoomGroup },
                                   { QStringLiteral("type"), 1 },
                                   { QStringLiteral("fromUserId"), kChatSender },
                                   { QStringLiteral("fromNickName"),
                                     QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("热闹观众"))) },
                                   { QStringLiteral("fromFunlevel"), 1 },
                                   { QStringLiteral("fromLiveLevel"), 1 },
                                   { QStringLiteral("giftId"), animated ? kAnimatedGift : kPlainGift },
                                   { QStringLiteral("giftNum"), 1 },
                                   { QStringLiteral("groupNum"), 1 },
                                   { QStringLiteral("totalGiftDiamond"), price },
                                   { QStringLiteral("income"), price },
                                   { QStringLiteral("receiverInfos"), QJsonArray { receiver } } };
        post(QStringLiteral("/admin/push"),
             { { QStringLiteral("name"), QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast") },
               { QStringLiteral("roomId"), kRoomGroup },
               { QStringLiteral("fields"), fields } },
             true);
    }

    QString m_base;
    QByteArray m_token;
    double m_chatRate;
    double m_giftRate;
    QNetworkAccessManager m_network;
    QTimer m_tick;
    QElapsedTimer m_clock;
    int m_outstanding = 0;
};
} // namespace BenchLoad
