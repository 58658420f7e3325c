#include "CvTestMain.h"
#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VLiveMgr.h"
#include "VLiveRequest.h"

#include <QTest>

// Every request member of the live manager settles: code 1 resolves, an
// error code and a closed connection reject.
class TstLiveRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void settles_data();
    void percentDecoding_data();
    void percentDecoding();
};

namespace {
VLiveMgr* quietLiveMgr()
{
    VLiveMgr* mgr = VLiveMgr::getInstance();
    mgr->setNoticeHook([](const QString&, const QString&) {});
    return mgr;
}

template <class T> QtPromise::QPromise<void> asVoid(const QtPromise::QPromise<T>& promise)
{
    return promise.then([](const T&) {});
}

ShellRequest liveRow(const char* command, std::function<QtPromise::QPromise<void>(VLiveMgr*)> call)
{
    return { QLatin1String(command), [call] { return call(quietLiveMgr()); } };
}
} // namespace

void TstLiveRequests::settles_data()
{
    const QString id = QStringLiteral("10002");
    const QString room = QStringLiteral("LP10002");
    addShellRows({
        { liveRow("MyCmd.addFriend", [id](VLiveMgr* m) { return m->addFriend(id); }), false },
        { liveRow("MyCmd.delFriend", [id](VLiveMgr* m) { return m->delFriend(id); }), false },
        { liveRow("MyCmd.confirmAddFriend", [id](VLiveMgr* m) { return m->confirmAddFriend(id, false); }), false },
        { liveRow("MyCmd.setFriendRemark", [id](VLiveMgr* m) { return m->setFriendRemark(id, "r"); }), false },
        { liveRow("CloseFriendCmd.AddCloseFriend", [id](VLiveMgr* m) { return m->AddCloseFriend(id); }), false },
        { liveRow("CloseFriendCmd.DelCloseFriend", [id](VLiveMgr* m) { return m->DelCloseFriend(id); }), false },
        { liveRow("CloseFriendCmd.AddCloseFriendRemark",
                  [id](VLiveMgr* m) { return m->setCloseFriendRemark(id, "r"); }),
          false },
        { liveRow("MyCmd.getBlackFriendList", [](VLiveMgr* m) { return m->getBlackFriendList(); }), false },
        { liveRow("MyCmd.addStrangerMsg", [id](VLiveMgr* m) { return asVoid(m->addStrangerMsg(id)); }), false },
        { liveRow("MyCmd.sendPrivateMsg", [id](VLiveMgr* m) { return m->sendPrivateMsg(id, "hi"); }), false },
        { liveRow("MyCmd.getUserInfo", [id](VLiveMgr* m) { return m->getUserInfo(id); }), false },
        { liveRow("MyCmd.getUserOptList", [](VLiveMgr* m) { return m->getUserOptList({ "20001" }); }), false },
        { liveRow("LiveRoomCmd.addFollow", [id](VLiveMgr* m) { return m->addFollow(id, true); }), false },
        { liveRow("LiveRoomCmd.getMyFollowListInfo",
                  [id](VLiveMgr* m) { return m->getMyFollowListInfo(id, "", 1, 20); }),
          false },
        { liveRow("CenterCmd.getRecommendUserInfoList",
                  [](VLiveMgr* m) { return m->getRecommendUserInfoList("", "demo", 0, 10, true); }),
          false },
        { liveRow("CenterCmd.getLiveRoomRankList",
                  [room](VLiveMgr* m) { return m->getLiveRoomRankList(room, 1, 0, 10); }),
          false },
        { liveRow("RoomCmd.getNobleList", [room](VLiveMgr* m) { return m->getNobleList(room, 0); }), false },
        { liveRow("RoomCmd.getLiveRoomSpeakSpend",
                  [room](VLiveMgr* m) { return asVoid(m->getLiveRoomSpeakSpend(room)); }),
          false },
        { liveRow("LiveRoomCmd.getLiveRoomIsOpenMic",
                  [room](VLiveMgr* m) { return asVoid(m->getLiveRoomIsOpenMic(room)); }),
          false },
        { liveRow("LiveRoomCmd.getLiveRoomLiveList", [room](VLiveMgr* m) { return m->getLiveRoomLiveList(room); }),
          false },
        { liveRow("LiveRoomCmd.getLiveUserInfo",
                  [id, room](VLiveMgr* m) { return asVoid(m->getUserForbidTime(id, room)); }),
          false },
    });
}

void TstLiveRequests::percentDecoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("plain") << QStringLiteral("小红 100%") << QStringLiteral("小红 100%");
    QTest::newRow("encoded") << QStringLiteral("%E5%B0%8F%E7%BA%A2") << QStringLiteral("小红");
    QTest::newRow("letters beside codes") << QStringLiteral("恭喜%E4%BD%A0") << QStringLiteral("恭喜你");
    QTest::newRow("not UTF-8") << QStringLiteral("%FF%FE") << QStringLiteral("%FF%FE");
}

// Server texts may carry percent codes beside letters that are not encoded.
void TstLiveRequests::percentDecoding()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(livePercentDecoded(text), decoded);
}

CV_TEST_MAIN(TstLiveRequests)
#include "tst_liverequests.moc"
