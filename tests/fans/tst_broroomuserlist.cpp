// The in-room member list of a brothers group against the local server: the
// escaped title and the level background, one row per member (a cloaked one
// unnamed with the fixed picture), only the latest group's rows, nobility
// marks from the cache or the server, and the avatar's left press opening
// the member's panel.
#include "BroGroupFixture.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "OnlineBroGroupInfo.h"
#include "RoomBorUserInfo.h"
#include "vBroRoomUserListWidget.h"
#include "vNobleManager.h"
#include "vUserImageInfoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// The avatar address follows from the id: user 10002 gets "avatar/10002". Nobility defaults to 0,
// which shows no mark, so only nobleMark has to pass it.
BroMemberEntry entryOf(const QString& userId, const QString& nick, bool cloak, int position, int noble = 0)
{
    BroMemberEntry entry;
    entry.userId = userId;
    entry.nickName = nick;
    entry.headUrl = QStringLiteral("avatar/") + userId;
    entry.warriorCloak = cloak;
    entry.position = position;
    entry.nobleId = noble;
    return entry;
}

// A row holding no widget of the expected type gives null. Callers that are not sure of the row
// check the result before using it.
vBroRoomUserListItem* rowAt(QWidget& list, int row)
{
    auto* view = child<QListWidget>(&list, "listWidget");
    return qobject_cast<vBroRoomUserListItem*>(view->itemWidget(view->item(row)));
}

// Tells only whether a picture was set, not whether the label can be seen; nobleMark therefore
// checks the hidden state as well.
bool hasPicture(QWidget* row, const char* name)
{
    const QLabel* label = child<QLabel>(row, name);
    return label && !label->pixmap(Qt::ReturnByValue).isNull();
}

} // namespace

class TstBroRoomUserList : public QObject
{
    Q_OBJECT

    // The live manager's ports the widgets ask; noble pictures by the shop's addresses.
    struct LiveWithNobles : CvLiveDouble
    {
        // Passes level and kind on unchanged to the noble manager, so the row downloads from the
        // address the real manager builds while the other ports stay those of the double.
        QString nobleImageUrl(int level, int kind) override
        {
            return vNobleManager::getInstance()->getNobleImageUrl(level, kind);
        }
    };
    std::unique_ptr<LiveWithNobles> m_live;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillsFromEitherRecord_data();
    void fillsFromEitherRecord();
    void latestGroupOnly();
    void nobleMark_data();
    void nobleMark();
    void avatarPressOpensPanel_data();
    void avatarPressOpensPanel();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
};

void TstBroRoomUserList::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBroRoomUserList::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    // Over the fixture's ports, and gone before them.
    m_live = std::make_unique<LiveWithNobles>();
    QVERIFY(m_fixture->loginAs(BroGroupFixture::kMember));
}

void TstBroRoomUserList::cleanup()
{
    // m_live is declared before m_fixture, so implicit destruction would take the fixture first.
    // Resetting it by hand keeps the required order, the reverse of init.
    m_live.reset();
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

// The list accepts two record types whose fields have different names. Both rows carry the same
// data and must end in the same list, so a change to one overload alone shows up here.
void TstBroRoomUserList::fillsFromEitherRecord_data()
{
    QTest::addColumn<bool>("fromArrival");
    QTest::newRow("online strip's group") << false;
    QTest::newRow("arrival") << true;
}

void TstBroRoomUserList::fillsFromEitherRecord()
{
    QFETCH(bool, fromArrival);
    const QString name = QStringLiteral("<img src=\"x\">团");
    const QList<BroMemberEntry> members { entryOf(QStringLiteral("10002"), QStringLiteral("<b>leader</b>"), false, 1),
                                          entryOf(QStringLiteral("10003"), QStringLiteral("hidden"), true, 4) };
    QWidget room;
    room.resize(1000, 700);
    auto* list = new vBroRoomUserListWidget(&room);
    room.show();
    // A plain child made before its parent is shown would appear together with it. The list must
    // stay hidden until setGroupInfo gives it a group.
    QVERIFY(!list->isVisible());
    if (fromArrival) {
        RoomBorUserInfo arrival;
        arrival.groupName = name;
        arrival.level = 4;
        arrival.brotherList = members;
        list->setGroupInfo(arrival);
    } else {
        OnlineBroGroupInfo group;
        group.broGroupName = name;
        group.broId = BroGroupFixture::kGroup;
        group.level = 4;
        group.info = members;
        list->setGroupInfo(group);
    }
    QVERIFY(list->isVisible());
    // The list is centred in the room: a list of 330 by 530 in a room of 1000 by 700 lands at
    // (335, 85).
    QCOMPARE(list->pos(), QPoint((1000 - 330) / 2, (700 - 530) / 2));
    // The title is rich text because the group's name is coloured, so the name itself must be
    // escaped. Otherwise the image tag in it would be read as markup and not shown as text.
    QCOMPARE(child<QLabel>(list, "label_text")->text(),
             QStringLiteral("<font color=\"#FFF97E\">&lt;img src=&quot;x&quot;&gt;团</font>降临本直播间"));
    QVERIFY(child<QWidget>(list, "widget_bg")->styleSheet().contains(QStringLiteral("broRoomListBgLv4.png")));
    QCOMPARE(child<QListWidget>(list, "listWidget")->count(), 2);
    vBroRoomUserListItem* leader = rowAt(*list, 0);
    vBroRoomUserListItem* cloaked = rowAt(*list, 1);
    QVERIFY(leader && cloaked);
    // The nickname takes the other way: its label is plain text, so the string is kept exactly as
    // it came, without escaping.
    QCOMPARE(child<QLabel>(leader, "label_name")->text(), QStringLiteral("<b>leader</b>"));
    QCOMPARE(child<QLabel>(leader, "label_name")->textFormat(), Qt::PlainText);
    // The badge follows the member's position: the leader was given position 1, which selects the
    // picture ending in 1.
    QVERIFY(child<QLabel>(leader, "label_job")->styleSheet().contains(QStringLiteral("broMemberLevel1.png")));
    // The nickname "hidden" must not appear for a cloaked member. The fixed picture is there at
    // once, while the leader's avatar has to be downloaded and is polled further down.
    QCOMPARE(child<QLabel>(cloaked, "label_name")->text(), QStringLiteral("身披勇士斗篷的用户"));
    QVERIFY(hasPicture(cloaked, "label_logo"));
    QVERIFY(child<QLabel>(cloaked, "label_noble")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(leader, "label_logo"), BroGroupFixture::kWaitMs);

    QTest::mouseClick(child<QPushButton>(list, "pushButton_close"), Qt::LeftButton);
    QVERIFY(!list->isVisible());
}

// Fills one list three times, through both record types. The rows must be replaced and not added
// up: two rows, then one, then none. All the members are cloaked, so no avatar download takes
// part.
void TstBroRoomUserList::latestGroupOnly()
{
    vBroRoomUserListWidget list;
    OnlineBroGroupInfo first;
    first.broGroupName = QStringLiteral("A");
    first.info = { entryOf(QStringLiteral("1"), QStringLiteral("a1"), true, 8),
                   entryOf(QStringLiteral("2"), QStringLiteral("a2"), true, 8) };
    list.setGroupInfo(first);
    RoomBorUserInfo second;
    second.groupName = QStringLiteral("B");
    second.level = 2;
    second.brotherList = { entryOf(QStringLiteral("3"), QStringLiteral("b1"), true, 2) };
    list.setGroupInfo(second);
    auto* view = child<QListWidget>(&list, "listWidget");
    QCOMPARE(view->count(), 1);
    QCOMPARE(rowAt(list, 0)->member().userId, QStringLiteral("3"));
    QCOMPARE(list.groupName(), QStringLiteral("B"));
    // No member present: title and background over an empty list.
    list.setGroupInfo(RoomBorUserInfo());
    // An empty record is applied like any other one: the rows go, the coloured part of the title
    // becomes empty, and the list stays open.
    QCOMPARE(view->count(), 0);
    QCOMPARE(child<QLabel>(&list, "label_text")->text(), QStringLiteral("<font color=\"#FFF97E\"></font>降临本直播间"));
    QVERIFY(list.isVisible());
}

void TstBroRoomUserList::nobleMark_data()
{
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cached file, no download") << 3 << true << true;
    // This row uses another level than the cached one, so the file written for level 3 cannot
    // stand in for the download.
    QTest::newRow("fetched from the server") << 4 << false << true;
    QTest::newRow("no nobility") << 0 << false << false;
}

// The cache path and the address are of one kind: a picture fetched is stored
// where the next row looks.
void TstBroRoomUserList::nobleMark()
{
    QFETCH(int, nobleId);
    QFETCH(bool, cached);
    QFETCH(bool, shown);
    // The path is asked from the same function before the row exists. The test can therefore put a
    // file there beforehand, or look there afterwards for the one that was fetched.
    const QString path = vUserImageInfoManager::getNobleImagePath(nobleId, 3);
    if (cached) {
        // QImage::save does not create directories, so the folder must exist before the picture is
        // written.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage picture(52, 52, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path, "PNG"));
    }
    vBroRoomUserListItem row;
    // The member is cloaked and still gets the nobility mark, so the cloak hides the name and the
    // avatar but not the rank.
    row.setMemberInfo(entryOf(QStringLiteral("10002"), QStringLiteral("n"), true, 1, nobleId));
    // Checked without returning to the event loop, which a download would need. The picture can
    // thus only have come from the file.
    if (cached)
        QVERIFY(hasPicture(&row, "label_noble"));
    if (shown) {
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(&row, "label_noble"), BroGroupFixture::kWaitMs);
        QVERIFY(!child<QLabel>(&row, "label_noble")->isHidden());
        // For the fetched case this shows that the download was also written to disk, where a
        // later row finds it without a request.
        QVERIFY(QFileInfo::exists(path));
    } else {
        QVERIFY(child<QLabel>(&row, "label_noble")->isHidden());
    }
}

// The second column is both the number of signals expected and the choice between a panel and
// none. The button travels as an int and is cast back for the press.
void TstBroRoomUserList::avatarPressOpensPanel_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("presses");
    QTest::newRow("left press, cloaked member by id") << int(Qt::LeftButton) << 1;
    QTest::newRow("right press does nothing") << int(Qt::RightButton) << 0;
}

void TstBroRoomUserList::avatarPressOpensPanel()
{
    QFETCH(int, button);
    QFETCH(int, presses);
    // Drops the calls recorded during login and setup, so the list holds only what this row and
    // its press cause.
    m_live->calls.clear();
    vBroRoomUserListItem row;
    row.setMemberInfo(entryOf(QStringLiteral("10003"), QStringLiteral("n"), true, 4));
    row.show();
    QSignalSpy pressed(&row, &vBroRoomUserListItem::sigLogoClicked);
    // Only a press is sent, without a release, since the panel opens on the press itself.
    QTest::mousePress(child<QLabel>(&row, "label_logo"), Qt::MouseButton(button));
    QCOMPARE(pressed.size(), presses);
    const QStringList cards = m_live->calls.filter(QStringLiteral("showUserInfoPanel"));
    // The double records a call as its name followed by the arguments. The panel is asked for by
    // the real id 10003 even though the row hides that member's name.
    if (presses)
        QCOMPARE(cards, QStringList { QStringLiteral("showUserInfoPanel 10003, true") });
    else
        QVERIFY(cards.isEmpty());
}

CV_TEST_MAIN(TstBroRoomUserList)
#include "tst_broroomuserlist.moc"
