#pragma once

#include "stVotingInfo.h"
#include "VGiftListMgr.h"
#include "VPublicConfigMgr.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace voteTest {

// Where the pictures of a run go (CV_SCREENSHOT_DIR, else the temporary folder).
inline QString shotFolder()
{
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// The widget's own picture as <name>.png; false when it is of one colour or cannot be saved.
inline bool saveShot(QWidget* widget, const QString& name)
{
    const QImage image = widget->grab().toImage();
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3) {
        for (int x = 0; x < image.width() && !varied; x += 3)
            varied = image.pixel(x, y) != first;
    }
    return varied && image.save(QDir(shotFolder()).filePath(name + QStringLiteral(".png")));
}

// A gift row of the gift table.
inline QJsonObject giftRow(const QString& id, const QString& name, int price, int maxGroup, int kind = 0,
                           qint64 endTime = 0)
{
    return { { QStringLiteral("id"), id },
             { QStringLiteral("name"), name },
             { QStringLiteral("price"), price },
             { QStringLiteral("kind"), kind },
             { QStringLiteral("maxGroup"), maxGroup },
             { QStringLiteral("endTime"), endTime },
             { QStringLiteral("image"), id + QStringLiteral(".png") } };
}

inline bool writeTable(const QString& path, int type, const QString& name, const QJsonArray& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject table { { QStringLiteral("type"), type },
                              { QStringLiteral("name"), name },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), rows } };
    return file.write(QJsonDocument(table).toJson()) > 0;
}

// The test gifts: T100 (10 a gift, up to 100), T5 (up to 5), T0 (no limit
// set), OLD (its sale window is over), PKG (a package good), FREE (the
// daily free gift of public configuration 191).
inline bool loadTestGifts(const QTemporaryDir& dir)
{
    const QJsonArray gifts { giftRow("T100", QStringLiteral("荧光棒"), 10, 100),
                             giftRow("T5", QStringLiteral("跑车"), 5200, 5),
                             giftRow("T0", QStringLiteral("小心心"), 0, 0),
                             giftRow("OLD", QStringLiteral("过期礼物"), 100, 99, 0, 1700000000),
                             giftRow("PKG", QStringLiteral("投票券"), 0, 99, 4),
                             giftRow("FREE", QStringLiteral("免费礼物"), 0, 1),
                             giftRow("PRANK", QStringLiteral("整蛊泡泡"), 100, 99, 1) };
    const QString giftPath = dir.filePath(QStringLiteral("GiftList.json"));
    const QString configPath = dir.filePath(QStringLiteral("PublicConfig.json"));
    const QJsonArray config { QJsonObject { { QStringLiteral("id"), QStringLiteral("191") },
                                            { QStringLiteral("value"), QStringLiteral("FREE") } } };
    return writeTable(giftPath, 24, QStringLiteral("GiftList"), gifts)
        && VGiftListMgr::getInstance()->loadGiftListTable(giftPath)
        && writeTable(configPath, 0, QStringLiteral("PublicConfig"), config)
        && VPublicConfigMgr::getInstance()->loadListTable(configPath);
}

inline stVoteOption option(const QString& id, const QString& content, qint64 tickets, int rank, qint64 mine = 0)
{
    stVoteOption made;
    made.optionId = id;
    made.content = content;
    made.optionTicket = tickets;
    made.rank = rank;
    made.userJoinTicket = mine;
    return made;
}

// A running vote of the kind with the options; its total and standings filled in.
inline stVotingInfo votingInfo(const QString& voteId, const QString& typeName, QList<stVoteOption> options)
{
    stVotingInfo info;
    info.voteId = voteId;
    info.typeName = typeName;
    info.bHasVoting = !typeName.isEmpty();
    info.subjectType = typeName.startsWith(QStringLiteral("主题")) ? 1 : 2;
    info.title = QStringLiteral("今晚唱哪首");
    info.options = options;
    for (const stVoteOption& entry : options) {
        info.totalTicket += entry.optionTicket;
        if (entry.optionTicket > info.topTicket) {
            info.secondTicket = info.topTicket;
            info.topTicket = entry.optionTicket;
        } else if (entry.optionTicket < info.topTicket && entry.optionTicket > info.secondTicket) {
            info.secondTicket = entry.optionTicket;
        }
    }
    return info;
}

} // namespace voteTest
