// The online list of a room: the debounced sort over 5,000 members (online
// order through the room cache, announced to the view) and a repaint of the
// view, each against the same work on a plain string list; then the cost of
// one added member with 1,000 and 10,000 members listed against 100, which
// stays flat.

#include "BenchRounds.h"
#include "sortOnlineUserIds.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QLoggingCategory>
#include <QStringListModel>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {
const QString kBenchRoom = QStringLiteral("880001");
constexpr int kMembers = 5000;
constexpr int kAddedPerStep = 200;

QVector<QString> memberIds(int first, int count)
{
    QVector<QString> ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(200000 + first + i);
    return ids;
}

// ns per member for adding kAddedPerStep members to a room of listed members.
double addCostAt(int listed)
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->clearAllRoomInfo();
    for (const QString& id : memberIds(0, listed))
        rooms->addOnlineUser(kBenchRoom, id);
    const QVector<QString> added = memberIds(listed, kAddedPerStep);
    QElapsedTimer timer;
    timer.start();
    for (const QString& id : added) {
        rooms->addOnlineUser(kBenchRoom, id);
        rooms->getRoomUserInfo(kBenchRoom, id)->score = id.toLongLong() % 97;
    }
    return double(timer.nsecsElapsed()) / kAddedPerStep;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    VLiveMgr::install(); // the room cache reaches the session through it, as at start-up
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kBenchRoom);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    VLiveMgr::getInstance()->roomType = 1;

    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    std::mt19937 random(7);
    QVector<QString> shuffled = memberIds(0, kMembers);
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    QHash<QString, qint64> scores;
    for (const QString& id : shuffled) {
        rooms->addOnlineUser(kBenchRoom, id);
        scores.insert(id, qint64(random() % 1000));
        rooms->getRoomUserInfo(kBenchRoom, id)->score = scores.value(id);
    }
    vUserListModel* model = rooms->getPersonalOnlineModel();
    QListView view;
    view.setModel(model);
    view.resize(240, 600);
    view.show();

    QStringListModel plain;
    QStringList plainIds;
    for (const QString& id : shuffled)
        plainIds << id;
    plain.setStringList(plainIds);
    QListView plainView;
    plainView.setModel(&plain);
    plainView.resize(240, 600);
    plainView.show();
    QCoreApplication::processEvents();

    const auto ours = [&] {
        model->getUserIds() = shuffled;
        rooms->sltSortOnline();
    };
    // The room cache sorts two lists: the online list and the list without the own user.
    const auto baseline = [&] {
        for (int list = 0; list < 2; ++list) {
            QVector<QString> ids = shuffled;
            std::stable_sort(ids.begin(), ids.end(), [&scores](const QString& a, const QString& b) {
                return scores.value(a) > scores.value(b);
            });
            plainIds = QStringList(ids.begin(), ids.end());
        }
    };
    BenchRounds(7, 5).run("sort 5000 online members", ours, baseline);
    BenchRounds(7, 20).run(
        "repaint 5000 online members", [&] { view.viewport()->grab(); }, [&] { plainView.viewport()->grab(); });

    addCostAt(100); // warm-up
    const int rounds = BenchRounds(7, 1).rounds();
    for (const int listed : { 1000, 10000 }) {
        QVector<double> ours;
        QVector<double> baseline;
        for (int round = 0; round < rounds; ++round) {
            baseline << addCostAt(100);
            ours << addCostAt(listed);
        }
        const QByteArray name = "add member at " + QByteArray::number(listed) + " vs 100";
        BenchRounds::printRow(name.constData(), ours, baseline, "ns");
    }
    return 0;
}
