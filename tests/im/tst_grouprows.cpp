// The group conversation rows painted against the local server's groups
// (unread badge, forbid mark, card and time), their double click, and the
// preview and time texts of the friend chat manager.
#include "../fans/GroupMgrFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "vFriendChatManager.h"
#include "vGroupChatDelegate.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VLiveSession.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

// QtTest calls init() and cleanup() around every data row too, so the seven rows of unreadBadge
// mean seven fresh fixtures. Rows are painted into an image in memory and judged by single pixels,
// which ties the numbers in the tests to the delegate's layout at 300 x 56.
class TstGroupRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unreadBadge_data();
    void unreadBadge();
    void unionRowHasNoTime();
    void unknownRowOnlyPanel();
    void doubleClickOpens();
    void briefText_data();
    void briefText();
    void msgTime_data();
    void msgTime();
    void demoPicture();

private:
    QImage paintRow(const QString& id) const;
    static void setUnread(const QString& id, quint64 count);

    std::unique_ptr<GroupMgrFixture> m_fixture;
};

namespace {

const QString kUnion = QStringLiteral("G3001");
const QString kBro = QStringLiteral("B4001");
const QSize kRow(300, 56);

// The tolerance is 24 per channel, exclusive, and alpha is ignored. A wanted red of 255 accepts
// 232 and up, which lets slightly blended pixels pass while the grey and the red badge stay
// distinct.
bool isColour(const QColor& c, const QColor& want)
{
    return qAbs(c.red() - want.red()) < 24 && qAbs(c.green() - want.green()) < 24 && qAbs(c.blue() - want.blue()) < 24;
}

// Pixels of rect that are not the black background.
int litPixels(const QImage& image, const QRect& rect)
{
    // QRect::bottom() and right() are inclusive, hence the <= in both loops: QRect(240, 12, 58,
    // 14) covers x 240 to 297 and y 12 to 25. A pixel counts when its strongest channel exceeds
    // 60, so a dark panel colour still passes as background.
    int lit = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            lit += image.pixelColor(x, y).value() > 60 ? 1 : 0;
    }
    return lit;
}

// An empty text adds no item at all, which lets briefText() start from a bare message and append
// its own image and face items.
QSharedPointer<VImMsg> textMessage(const QString& text, int convType, bool own, const QString& sender)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(convType == 2 ? kBro : QStringLiteral("10002"));
    msg->setConvType(convType);
    msg->setOwn(own);
    msg->setSenderId(sender);
    if (!text.isEmpty())
        msg->addTextItem(text);
    return msg;
}

} // namespace

// The fixture is created before the first QVERIFY, so it exists even when starting or loading the
// groups fails. A failure here makes QtTest skip the test function.
void TstGroupRows::init()
{
    cv::resourcesAnchor();
    m_fixture = std::make_unique<GroupMgrFixture>();
    QVERIFY(m_fixture->startGroups());
    QVERIFY(m_fixture->loadGroups());
}

void TstGroupRows::cleanup()
{
    m_fixture->stopGroups();
    m_fixture.reset();
}

// The id is the item's text and the one thing the model holds, so whatever else appears in the
// picture was looked up by the delegate through that id. The option carries just a rectangle,
// without selected or hover state.
QImage TstGroupRows::paintRow(const QString& id) const
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(id));
    QImage image(kRow, QImage::Format_ARGB32);
    // A new QImage has undefined content. The black fill gives litPixels() its background.
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), kRow);
    vGroupChatDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    // The return value is formed before the locals are destroyed, so the painter is ended by hand
    // to finish drawing first.
    painter.end();
    return image;
}

// The count lives in the conversation's message model, so a conversation that has none gets a
// message first. That message also supplies the time which unreadBadge() looks for, even at count
// 0. A failing QVERIFY leaves this helper alone; the calling test runs on.
void TstGroupRows::setUnread(const QString& id, quint64 count)
{
    if (!VImMgr::getInstance().getImMsgModelById(id)) {
        auto msg = QSharedPointer<VImMsg>::create();
        msg->setConvId(id);
        msg->setConvType(2);
        msg->addTextItem(QStringLiteral("大家好"));
        VImMgr::getInstance().sendFakeMsg(msg);
    }
    const QSharedPointer<VImMsgModel> model = VImMgr::getInstance().getImMsgModelById(id);
    QVERIFY(model);
    // Set after the message was sent, so the wanted number replaces whatever count sending left
    // behind.
    model->setUnReadNum(count);
}

void TstGroupRows::unreadBadge_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("muted");
    // Where the badge covers: the circle (x 36-50), the two-digit box from
    // x 31, the "99+" box from x 24.
    QTest::addColumn<bool>("circleOrBox");
    QTest::addColumn<bool>("fromX31");
    QTest::addColumn<bool>("fromX24");
    QTest::newRow("0") << 0 << false << false << false << false;
    QTest::newRow("1") << 1 << false << true << false << false;
    // Ten is still expected in the plain circle. The two-digit box begins at 11, and 100 is the
    // first count with the widest box.
    QTest::newRow("10") << 10 << false << true << false << false;
    QTest::newRow("11") << 11 << false << true << true << false;
    QTest::newRow("99") << 99 << false << true << true << false;
    QTest::newRow("100") << 100 << false << true << true << true;
    QTest::newRow("5, message flag set") << 5 << true << true << false << false;
}

void TstGroupRows::unreadBadge()
{
    QFETCH(int, count);
    QFETCH(bool, muted);
    QFETCH(bool, circleOrBox);
    QFETCH(bool, fromX31);
    QFETCH(bool, fromX24);
    // The stored record is read first and written back with one flag changed, so its other fields
    // keep their values. This has to happen before the row is painted.
    if (muted) {
        BroGroupInfo group;
        group.roomId = kBro;
        QVERIFY(VGroupMgr::getInstance()->getBroGroupInfo(group));
        group.msgFlag = true;
        VGroupMgr::getInstance()->updateBroGroup(group);
    }
    setUnread(kBro, quint64(count));
    const QImage row = paintRow(kBro);
    const QColor badge = muted ? QColor(141, 138, 138) : QColor(Qt::red);
    // The three probes sit in the three zones: x 43 in the circle, x 33 between 31 and 36, x 26
    // between 24 and 31. A count of 11 colours the first two and leaves the third alone.
    QCOMPARE(isColour(row.pixelColor(43, 8), badge), circleOrBox);
    QCOMPARE(isColour(row.pixelColor(33, 14), badge), fromX31);
    QCOMPARE(isColour(row.pixelColor(26, 14), badge), fromX24);
    // The forbid mark on the avatar's lower right.
    const QImage forbid = QImage(QStringLiteral(":/BroGroup/BroGroup/forbid.png"));
    // The mark's top left corner is expected at (36, 32), so its own pixel (7, 7) lands on (43,
    // 39) of the row. For unmuted rows the two colours must differ, which relies on the avatar not
    // having the mark's colour there.
    QCOMPARE(isColour(row.pixelColor(36 + 7, 32 + 7), forbid.pixelColor(7, 7)), muted);
    // The brothers card behind the row and the time of the newest message.
    QVERIFY(litPixels(row, QRect(240, 12, 58, 14)) > 0);
}

void TstGroupRows::unionRowHasNoTime()
{
    const QImage row = paintRow(kUnion);
    // This test sends the union no message. The strip checked is x 240 to 299 over the full
    // height.
    QCOMPARE(litPixels(row, QRect(240, 0, 60, 56)), 0);
    QVERIFY(litPixels(row, QRect(56, 12, 160, 14)) > 0);
    // The composite avatar of the two members.
    QVERIFY(litPixels(row, QRect(14, 10, 36, 36)) > 0);
}

void TstGroupRows::unknownRowOnlyPanel()
{
    const QImage row = paintRow(QStringLiteral("B9999"));
    // Zero lit pixels still allows a drawn panel, as long as none of its channels exceeds 60.
    QCOMPARE(litPixels(row, QRect(QPoint(0, 0), kRow)), 0);
}

// The press must be remembered without opening anything, and the double click opens. Both calls
// return false, which leaves the event to the view's own handling. The option's rectangle stays
// empty, so the outcome cannot depend on the click lying inside the row.
void TstGroupRows::doubleClickOpens()
{
    CvLogCapture log;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(kBro));
    vGroupChatDelegate delegate;
    QStyleOptionViewItem option;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!delegate.editorEvent(&press, &model, option, model.index(0, 0)));
    QCOMPARE(delegate.lastSeenId(), kBro);
    QVERIFY(!log.joined().contains(QStringLiteral("create chat widget")));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(!delegate.editorEvent(&twice, &model, option, model.index(0, 0)));
    QVERIFY2(log.joined().contains(QStringLiteral("create chat widget \"B4001\"")), qPrintable(log.joined()));
}

void TstGroupRows::briefText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("convType");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("withSender");
    QTest::addColumn<QString>("brief");
    QTest::newRow("group, own") << QStringLiteral("你好") << 2 << true << true << QStringLiteral("我:你好");
    // Line breaks turn into spaces, the two leading spaces shrink to one and the trailing one
    // disappears, which explains the blank after the colon.
    QTest::newRow("group, other") << QStringLiteral("  大家\n好 ") << 2 << false << true
                                  << QStringLiteral("演示主播: 大家 好");
    QTest::newRow("group, no sender asked") << QStringLiteral("你好") << 2 << false << false << QStringLiteral("你好");
    QTest::newRow("one-to-one") << QStringLiteral("你好") << 1 << false << true << QStringLiteral("演示主播:你好");
}

void TstGroupRows::briefText()
{
    QFETCH(QString, text);
    QFETCH(int, convType);
    QFETCH(bool, own);
    QFETCH(bool, withSender);
    QFETCH(QString, brief);
    const QString sender = QStringLiteral("10002");
    const auto named = [&sender] {
        const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(sender);
        return user && !user->getNickName().isEmpty();
    };
    // The nickname arrives from the server some time after login. Without this wait the prefix
    // could be built before the name is known.
    QTRY_VERIFY_WITH_TIMEOUT(named(), BroGroupFixture::kWaitMs);
    QCOMPARE(vFriendChatManager::getBriefText(textMessage(text, convType, own, sender), withSender), brief);
    QCOMPARE(vFriendChatManager::getBriefText(QSharedPointer<VImMsg>(), true), QString());
    auto mixed = textMessage(QString(), 1, false, sender);
    mixed->addImageItem(QStringLiteral("a.png"));
    mixed->addFaceItem(3);
    QCOMPARE(vFriendChatManager::getBriefText(mixed, false), QStringLiteral("[图片][表情]"));
    QCOMPARE(vFriendChatManager::getBriefText(mixed, true), QStringLiteral("演示主播:[图片][表情]"));
}

void TstGroupRows::msgTime_data()
{
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("label");
    const QDateTime now(QDate(2026, 6, 20), QTime(15, 30));
    QTest::newRow("same day") << QDateTime(QDate(2026, 6, 20), QTime(0, 5)) << QStringLiteral("00:05");
    // Days are counted by calendar date, not by 24 hours: 23:59 to 15:30 is less than 16 hours,
    // yet it reads as one day ago.
    QTest::newRow("yesterday late") << QDateTime(QDate(2026, 6, 19), QTime(23, 59)) << QStringLiteral("1天前");
    QTest::newRow("7 days") << QDateTime(QDate(2026, 6, 13), QTime(9, 0)) << QStringLiteral("7天前");
    // Seven days back is the last relative label; from the eighth the date is shown, with the year
    // added when it differs from the clock's year.
    QTest::newRow("8 days, same year") << QDateTime(QDate(2026, 6, 12), QTime(9, 0)) << QStringLiteral("06-12");
    QTest::newRow("other year") << QDateTime(QDate(2025, 12, 31), QTime(9, 0)) << QStringLiteral("2025-12-31");
}

void TstGroupRows::msgTime()
{
    QFETCH(QDateTime, at);
    QFETCH(QString, label);
    // Pinning the server clock makes the labels independent of the day the test runs. The clock
    // takes milliseconds, formatMsgTime() seconds; both come from local times, so the time zone
    // cancels out.
    VLiveSession::getInstance()->updateServerClock(QDateTime(QDate(2026, 6, 20), QTime(15, 30)).toMSecsSinceEpoch());
    QCOMPARE(vFriendChatManager::formatMsgTime(at.toSecsSinceEpoch()), label);
    // A message without a time reads as one of now.
    QCOMPARE(vFriendChatManager::formatMsgTime(0), QStringLiteral("15:30"));
}

// With CV_UI_DEMO set: a union and a brothers conversation in a list.
void TstGroupRows::demoPicture()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    // The head pictures the manager fetched into the cache.
    const auto headsThere = [] {
        GroupInfo group;
        group.roomId = kUnion;
        BroGroupInfo bro;
        bro.roomId = kBro;
        if (!VGroupMgr::getInstance()->getGroupInfo(group) || !VGroupMgr::getInstance()->getBroGroupInfo(bro))
            return false;
        for (const QString& url : group.headUrls) {
            if (!QFileInfo::exists(vUserImageInfoManager::getUnionLogoPath(group.unionId, url)))
                return false;
        }
        for (const QString& url : bro.headUrls) {
            // For a brothers group the room id takes the place that the union id has above.
            if (!QFileInfo::exists(vUserImageInfoManager::getUnionLogoPath(bro.roomId, url)))
                return false;
        }
        return true;
    };
    // Heads are fetched in the background, so a picture taken too early would lack them.
    QTRY_VERIFY_WITH_TIMEOUT(headsThere(), BroGroupFixture::kWaitMs);
    setUnread(kBro, 12);
    setUnread(kUnion, 3);
    QStandardItemModel model;
    for (const QString& id : { kUnion, kBro }) {
        auto* item = new QStandardItem(id);
        item->setSizeHint(QSize(300, 56));
        model.appendRow(item);
    }
    QListView list;
    list.setStyleSheet(QStringLiteral("QListView { background: #23243a; border: none; }"));
    list.setModel(&model);
    // A view does not own its delegate, so the list is made its parent. The list is also declared
    // after the model and therefore destroyed before it.
    auto* delegate = new vGroupChatDelegate(&list);
    list.setItemDelegate(delegate);
    list.resize(300, 116);
    QVERIFY(UiDemo::save(&list, QStringLiteral("vGroupChatDelegate"), 2));
}

CV_TEST_MAIN(TstGroupRows)
#include "tst_grouprows.moc"
