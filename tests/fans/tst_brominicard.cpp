// The online brothers-group strip and its cards against the local server:
// the groups of the users present in a room, rebuilt only when the members
// change, replies for a room left meanwhile dropped, and the card's avatars,
// level logo, overflow mark and click.
#include "BroGroupFixture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "OnlineBroGroupInfo.h"
#include "vBroMiniCardItem.h"
#include "vBroMiniCardWidget.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The two rooms give opposite replies: kRoom starts with present members of one group and so
// yields one card, while kEmptyRoom yields none. The tests tell from this difference which request
// a result belongs to.
const QString kRoom = QStringLiteral("880001");
const QString kEmptyRoom = QStringLiteral("880002");
// The server counts requests under this name; the count shows whether a call of
// requestOnlineBroGroups really went out.
const QString kOnlineCommand = QStringLiteral("BroGroupCmd.getOnlineBroGroupList");

// Builds a member from a number alone: memberNo(3, true) has the id "u3" and the nickname "n3".
// The avatar address and the position keep their defaults, so a card made from such members has no
// address to load a picture from.
BroMemberEntry memberNo(int number, bool cloak)
{
    BroMemberEntry member;
    member.userId = QStringLiteral("u%1").arg(number);
    member.nickName = QStringLiteral("n%1").arg(number);
    member.warriorCloak = cloak;
    return member;
}

// Card labels are numbered from 1. A label that is missing counts as one without a picture, so a
// caller may ask for a number the card does not have.
bool hasAvatar(QWidget* card, int number)
{
    const QLabel* label = card->findChild<QLabel*>(QStringLiteral("label_%1").arg(number));
    return label && !label->pixmap(Qt::ReturnByValue).isNull();
}

} // namespace

// QTest runs init and cleanup around every test function and every data row, so each one starts
// with its own server, a fresh login and request counts of zero.
class TstBroMiniCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void groupsOfRoom();
    void unchangedReplyKeepsCards();
    void emptyReplyAfterCards();
    void staleRoomDropped();
    void emptyRoomIdSendsNothing();
    void cardOverflow_data();
    void cardOverflow();
    void cardWithoutIdIgnoresClick();

private:
    // Held by pointer so that cleanup can destroy the fixture at a fixed moment, before the shared
    // instances are reset.
    std::unique_ptr<BroGroupFixture> m_fixture;
};

void TstBroMiniCard::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBroMiniCard::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginAs(BroGroupFixture::kMember));
}

void TstBroMiniCard::cleanup()
{
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

// 880001 holds B4001's 10002, 10001 and the cloaked 10003: one card, its
// level logo from the group's data, three avatars and a click with the record.
void TstBroMiniCard::groupsOfRoom()
{
    vBroMiniCardWidget strip;
    // Before the first reply the title has a space in front of the bracket; the texts written by a
    // reply have none. The untouched title can thus be told from the one an empty reply writes, as
    // in emptyReplyAfterCards.
    QCOMPARE(child<QLabel>(&strip, "label_title")->text(), QStringLiteral("兄弟团 (0)"));
    QSignalSpy size(&strip, &vBroMiniCardWidget::sigUpdateCardWidgetSize);
    QSignalSpy open(&strip, &vBroMiniCardWidget::sigOpenUserList);
    strip.requestOnlineBroGroups(kRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    // The argument says whether the strip is empty: false comes with cards and a height of 166,
    // true with no cards and a height of 36.
    QCOMPARE(size.first().first().toBool(), false);
    QCOMPARE(strip.height(), 166);
    QCOMPARE(child<QLabel>(&strip, "label_title")->text(), QStringLiteral("兄弟团(1)"));
    auto* list = child<QListWidget>(&strip, "listWidget");
    QCOMPARE(list->count(), 1);
    // The list item carries the group id in its user role, so a card's group can be identified
    // without reading its widget.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), BroGroupFixture::kGroup);
    QCOMPARE(list->item(0)->sizeHint(), QSize(127, 143));
    auto* card = qobject_cast<vBroMiniCardItem*>(list->itemWidget(list->item(0)));
    QVERIFY(card);
    QCOMPARE(child<QLabel>(card, "label_groupName")->text(), QStringLiteral("演示兄弟团"));
    QCOMPARE(child<QLabel>(card, "label_groupName")->textFormat(), Qt::PlainText);
    QVERIFY(child<QLabel>(card, "label_more")->isHidden());
    // The logo and the avatars may arrive after the size signal, so they are polled. The name is
    // set when the card is made and is compared at once.
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QLabel>(card, "label_Logo")->styleSheet().contains(QStringLiteral("broMiniLogoLv3.png")),
        BroGroupFixture::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hasAvatar(card, 1) && hasAvatar(card, 2) && hasAvatar(card, 3), BroGroupFixture::kWaitMs);
    // Three members fill labels 1 to 3. The fourth must stay blank, which shows that no picture is
    // put into a slot without a member.
    QVERIFY(!hasAvatar(card, 4));
    // The click button over the card lets the badge show through.
    const QImage shot = card->grab().toImage();
    // The point lies inside the 127 by 143 card. Only rendered pixels tell what covers what, so
    // the card is grabbed instead of asking the widgets for their properties.
    QVERIFY(shot.pixelColor(58, 40) != QColor(Qt::black));

    QTest::mouseClick(child<QPushButton>(card, "pushButton_openWidget"), Qt::LeftButton);
    // The card is clicked but the strip's signal is checked, so this covers the forwarding from
    // card to strip. The click is handled synchronously and needs no wait.
    QCOMPARE(open.size(), 1);
    const auto group = open.first().first().value<OnlineBroGroupInfo>();
    QCOMPARE(group.broId, BroGroupFixture::kGroup);
    QCOMPARE(group.level, 3);
    QStringList ids;
    QList<bool> cloaks;
    for (const BroMemberEntry& member : group.info) {
        ids.append(member.userId);
        cloaks.append(member.warriorCloak);
    }
    // The order is not that of the ids. The cloak flags below are collected in the same loop, so
    // false, true, false puts the cloak on 10003, the second entry.
    QCOMPARE(ids, (QStringList { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10001") }));
    QCOMPARE(cloaks, (QList<bool> { false, true, false }));
    QCOMPARE(group.info.first().position, 1);
    QCOMPARE(group.info.first().headUrl, QStringLiteral("avatar/10002"));
}

// The same members again: no rebuild, the cards stay; a session of another
// group entering the room rebuilds with two cards.
void TstBroMiniCard::unchangedReplyKeepsCards()
{
    vBroMiniCardWidget strip;
    QSignalSpy size(&strip, &vBroMiniCardWidget::sigUpdateCardWidgetSize);
    strip.requestOnlineBroGroups(kRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    auto* list = child<QListWidget>(&strip, "listWidget");
    // QPointer turns null when its widget is destroyed. That makes it possible to see later
    // whether the card was kept or replaced, where a plain pointer would dangle.
    QPointer<QWidget> card = list->itemWidget(list->item(0));
    const int before = m_fixture->requestCount(kOnlineCommand);
    strip.requestOnlineBroGroups(kRoom);
    // An unchanged reply emits nothing that could be waited for, so the test waits until the
    // server has counted the request.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kOnlineCommand), before + 1, BroGroupFixture::kWaitMs);
    // Replies come in order: the second is in when the third rebuilds.
    QVERIFY(m_fixture->server().accounts().openSession(BroGroupFixture::kOtherLeader));
    // Puts the other leader into the room, so the third reply lists two groups and differs from
    // what the strip shows.
    m_fixture->server().accounts().setUserRoom(BroGroupFixture::kOtherLeader, kRoom);
    strip.requestOnlineBroGroups(kRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    // Three requests but two emissions: the first reply and the third. A rebuild on the second,
    // unchanged reply would have made it three.
    QCOMPARE(size.size(), 2);
    // The old card may be deleted later than the rebuild itself, hence the polling.
    QTRY_VERIFY_WITH_TIMEOUT(!card, BroGroupFixture::kWaitMs);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->data(Qt::UserRole).toString(), BroGroupFixture::kOtherGroup);
    QCOMPARE(child<QLabel>(&strip, "label_title")->text(), QStringLiteral("兄弟团(2)"));
}

void TstBroMiniCard::emptyReplyAfterCards()
{
    vBroMiniCardWidget strip;
    QSignalSpy size(&strip, &vBroMiniCardWidget::sigUpdateCardWidgetSize);
    strip.requestOnlineBroGroups(kRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    strip.requestOnlineBroGroups(kEmptyRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    // The spy still holds the emission of the first fill, whose argument was false, so the last
    // one has to be read here.
    QCOMPARE(size.last().first().toBool(), true);
    QCOMPARE(strip.height(), 36);
    QCOMPARE(child<QListWidget>(&strip, "listWidget")->count(), 0);
    // An empty strip hides the list as well as clearing it, which goes with the lower height of
    // 36.
    QVERIFY(child<QListWidget>(&strip, "listWidget")->isHidden());
    QCOMPARE(child<QLabel>(&strip, "label_title")->text(), QStringLiteral("兄弟团(0)"));
}

// Room A asked, then room B before A's answer: A's groups never show.
void TstBroMiniCard::staleRoomDropped()
{
    vBroMiniCardWidget strip;
    QSignalSpy size(&strip, &vBroMiniCardWidget::sigUpdateCardWidgetSize);
    strip.requestOnlineBroGroups(kRoom);
    strip.requestOnlineBroGroups(kEmptyRoom);
    // Replies come in order: the first emission is B's.
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    // Both requests reached the server, so the first room's groups were dropped on arrival and not
    // merely left unasked.
    QCOMPARE(m_fixture->requestCount(kOnlineCommand), 2);
    // Had the first room's reply been applied, this first emission would carry false and the list
    // would hold one card.
    QCOMPARE(size.first().first().toBool(), true);
    QCOMPARE(child<QListWidget>(&strip, "listWidget")->count(), 0);
}

// A request that is never sent cannot be waited for. The valid request after it serves as a
// marker: once its reply is in, an earlier request with the empty id would have been counted too,
// giving 2 instead of 1.
void TstBroMiniCard::emptyRoomIdSendsNothing()
{
    vBroMiniCardWidget strip;
    QSignalSpy size(&strip, &vBroMiniCardWidget::sigUpdateCardWidgetSize);
    strip.requestOnlineBroGroups(QString());
    strip.requestOnlineBroGroups(kEmptyRoom);
    QVERIFY(size.wait(BroGroupFixture::kWaitMs));
    QCOMPARE(m_fixture->requestCount(kOnlineCommand), 1);
}

// A card has five avatar labels. Five members fill them exactly and are the last count without the
// mark; with seven, two do not fit and the mark appears.
void TstBroMiniCard::cardOverflow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("more");
    QTest::newRow("seven: five avatars and the mark") << 7 << true;
    QTest::newRow("five: no mark") << 5 << false;
}

// Cloaked members get the annual logo at once, without a download.
void TstBroMiniCard::cardOverflow()
{
    QFETCH(int, count);
    QFETCH(bool, more);
    OnlineBroGroupInfo group;
    group.broId = BroGroupFixture::kGroup;
    // The name holds markup, so the comparison below would notice if the card escaped or stripped
    // it.
    group.broGroupName = QStringLiteral("<b>团</b>");
    for (int i = 1; i <= count; ++i)
        group.info.append(memberNo(i, true));
    vBroMiniCardItem card;
    card.requestMyBroGroupInfo(group);
    // The card is never shown here, so isVisible would be false for every child. isHidden tells
    // whether the label itself was hidden.
    QCOMPARE(child<QLabel>(&card, "label_more")->isHidden(), !more);
    QCOMPARE(child<QLabel>(&card, "label_groupName")->text(), QStringLiteral("<b>团</b>"));
    for (int i = 1; i <= 5; ++i)
        QVERIFY(hasAvatar(&card, i));
}

// A record with an empty group id is refused as a whole. The card keeps its default name, and the
// member gets no avatar although a cloaked one would have had its picture at once. The click then
// has no group to open and emits nothing.
void TstBroMiniCard::cardWithoutIdIgnoresClick()
{
    OnlineBroGroupInfo group;
    group.broGroupName = QStringLiteral("无id");
    group.info = { memberNo(1, true) };
    vBroMiniCardItem card;
    QSignalSpy open(&card, &vBroMiniCardItem::sigOpenBroCardWidget);
    card.requestMyBroGroupInfo(group);
    QCOMPARE(child<QLabel>(&card, "label_groupName")->text(), QStringLiteral("兄弟团"));
    QVERIFY(!hasAvatar(&card, 1));
    QTest::mouseClick(child<QPushButton>(&card, "pushButton_openWidget"), Qt::LeftButton);
    QCOMPARE(open.size(), 0);
    QCOMPARE(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getMyBroGroupInfo")), 0);
}

CV_TEST_MAIN(TstBroMiniCard)
#include "tst_brominicard.moc"
