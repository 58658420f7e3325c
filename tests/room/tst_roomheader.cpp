// The room header part against a fake window: its children and construction
// steps, the figure, location and summon texts it shows or puts on the
// window, the anchor block of a known user, and what it asks of the window.

#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvPaintCounter.h"
#include "CvSystemConfigRow.h"
#include "CvTestMain.h"
#include "PanelHeaderParts.h"
#include "PanelTestScope.h"
#include "QMyButton.h"
#include "SendGiftBroadCast.h"
#include "VCharmLevel.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "VGuardsWidget.h"
#include "vLiveGradeButton.h"
#include "VNobilityList.h"
#include "vNobleManager.h"
#include "VPkLevel.h"
#include "VRoomHeader.h"
#include "VTyrantList.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTest>

#include <memory>

namespace {

// Handed to PanelTestScope::enter before every data row. The anchors in the rows have other ids
// (20002 and up), so the "own room" row has to switch the user itself through setUser.
const QString kOwnId = QStringLiteral("10001");

// A fake window with the header's form: the anchor block's labels in a row
// with its spacers, and the figure row's labels with theirs.
class HeaderHost : public CvFakeRoomHost
{
public:
    // Builds the widgets first and fills the form with raw pointers to them. Widgets belong to
    // their Qt parents and spacers to the layouts, so the form owns nothing and its pointers are
    // good only as long as the window lives.
    HeaderHost()
    {
        auto* block = new QWidget(&window);
        block->setGeometry(0, 0, 300, 200);
        auto* row = new QHBoxLayout(block);
        // Creates, names and appends in one go, so the order of the calls below, mixed with the
        // addItem calls for the spacers, is the order of the row from left to right.
        const auto label = [block, row](const char* name) {
            auto* l = new QLabel(block);
            l->setObjectName(QString::fromLatin1(name));
            row->addWidget(l);
            return l;
        };
        form.roomName = label("label_liveRoomName");
        form.roomNumberSpacer = new QSpacerItem(4, 20);
        row->addItem(form.roomNumberSpacer);
        form.cuteIcon = label("label_cuteIcon");
        form.roomId = label("label_liveRoomId");
        form.masterLogo = label("label_liveMasterLogo");
        form.charmSpacer = new QSpacerItem(8, 20);
        row->addItem(form.charmSpacer);
        form.charmLevel = new VCharmLevel(block);
        row->addWidget(form.charmLevel);
        // The width of 8 is what pkSwitchReachesThePkPart expects back when the switch is on; with
        // the switch off it expects 0.
        form.pkLevelSpacer = new QSpacerItem(8, 20);
        row->addItem(form.pkLevelSpacer);
        // One object under three pointers: level for the tests with its full type, the inherited
        // pkLevel, and the form's entry. Replace all three together, or the test looks at another
        // widget than the header.
        level = new VPkLevel(block);
        pkLevel = level;
        form.pkLevel = level;
        row->addWidget(level);
        form.location = label("label_location");
        form.locationIcon = label("label_location_ico");
        form.help = label("label_help");
        // The same widget serves as masterInfo and as left, so hiding or resizing it through one
        // entry shows through the other as well.
        form.masterInfo = block;
        form.left = block;
        form.liveGrade = new QWidget(block);
        form.headLine = new QWidget(block);
        // Apart, so that repainting one never repaints the other.
        form.talkToPrivate = new QComboBox(block);
        // Placed by hand and left out of the row layout, which would move it. This box spans x 0
        // to 99 and the other starts at x 180, so 80 pixels lie between them and a repaint of one
        // has no overlap with the other.
        form.talkToPrivate->setGeometry(0, 170, 100, 24);
        form.talkToFriend = new QComboBox(block);
        form.talkToFriend->setGeometry(180, 170, 100, 24);

        auto* figures = new QWidget(&window);
        // Starts at y 200, exactly where the anchor block (height 200) ends, so the two areas
        // don't overlap.
        figures->setGeometry(0, 200, 300, 30);
        auto* figureRow = new QHBoxLayout(figures);
        const auto figure = [figures, figureRow](const char* name) {
            auto* l = new QLabel(figures);
            l->setObjectName(QString::fromLatin1(name));
            // A fixed size gives the buttons that are laid over these labels a definite size to
            // match; the tests compare the big-spender button with todayPop.
            l->setFixedSize(40, 22);
            figureRow->addWidget(l);
            return l;
        };
        form.nobility = figure("label_nobility");
        form.guard = figure("label_guard");
        form.fans = figure("label_fans");
        form.fire = figure("label_fire");
        form.todayPop = figure("label_todayPop");
        // The loop variable is a reference to the pointer, so each new spacer lands in the form's
        // array; a plain copy would leave the array unfilled. The spacers follow the five labels
        // in the row instead of standing between them.
        for (QSpacerItem*& spacer : form.figureSpacers) {
            // Fixed horizontally means no ShrinkFlag at the start, so
            // childrenWaitOnTheWindowUntilTheSteps can tell that the construction steps added it.
            spacer = new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            figureRow->addItem(spacer);
        }
        form.figureRow = figureRow;
    }

    // Complete once the constructor is done; the tests hand it to the header with setForm and read
    // the results from the same widgets afterwards.
    VRoomHeaderForm form;
    VPkLevel* level = nullptr;
};

// A part on the fake window with its form and every construction step made.
struct HeaderRig
{
    // setForm comes first because the later steps work on the form's widgets, for example by
    // moving the nobility, guard and big-spender buttons onto their labels.
    HeaderRig()
    {
        header.setForm(host.form);
        header.initFollowButton();
        header.initAnchorFrames();
        header.initNobility();
        header.initGuards();
        header.initFans();
        header.initTyrant();
        header.hideFigureRow();
        header.initGrades();
        header.initBroUserList();
    }
    // Must stay declared before header: members are built in this order and destroyed in reverse,
    // so the window and form exist for the header's whole life.
    HeaderHost host;
    VRoomHeader header { host };
};

// Finds the button by its tooltip alone, apart from the header's own accessor, so a test can check
// that both lead to the same widget. Gives null when no button under the window carries that
// tooltip.
QPushButton* followButtonOf(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->toolTip() == QStringLiteral("关注主播不迷路"))
            return button;
    }
    return nullptr;
}

// The system configuration with entry "62" (the PK level switch) only.
bool loadPkLevelSwitch(const QString& value)
{
    return cvLoadSystemConfigRow(QStringLiteral("62"), value);
}

} // namespace

// Qt Test calls a slot's _data partner once to collect the rows, then runs init, the slot and
// cleanup for each row. A test builds its own host and header on the stack, so those are already
// gone when cleanup runs.
class TstRoomHeader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void childrenWaitOnTheWindowUntilTheSteps();
    void todaysFigureIsGroupedText_data();
    void todaysFigureIsGroupedText();
    void locationShownAsText_data();
    void locationShownAsText();
    void summonArrivalLinesEscapeNames_data();
    void summonArrivalLinesEscapeNames();
    void anchorBlockOfAKnownUser_data();
    void anchorBlockOfAKnownUser();
    void noRoomClearsTheBlock();
    void pkSwitchReachesThePkPart_data();
    void pkSwitchReachesThePkPart();
    void boughtNobilityReloadsTheBanners_data();
    void boughtNobilityReloadsTheBanners();
    void remarkRepaintsBothTalkToBoxes_data();
    void remarkRepaintsBothTalkToBoxes();

private:
    PanelTestScope m_scope;
    // The live manager's ports the header's popups ask through.
    std::unique_ptr<CvLiveDouble> m_live;
};

void TstRoomHeader::init()
{
    // A failed QVERIFY leaves init at once, so m_live may still be empty in cleanup; resetting an
    // empty unique_ptr does nothing.
    QVERIFY(m_scope.enter(kOwnId));
    // Made after the scope is entered and dropped before it is left, so the double lives strictly
    // inside the scope.
    m_live = std::make_unique<CvLiveDouble>();
}

void TstRoomHeader::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // Objects given to deleteLater normally wait for the event loop. Sending their delete events
    // here destroys them while the live double and the scope still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_live.reset();
    m_scope.leave();
}

// Made hidden on the window before the form exists; the steps put the
// figure buttons on their labels, the popups stay on the window.
void TstRoomHeader::childrenWaitOnTheWindowUntilTheSteps()
{
    HeaderHost host;
    VRoomHeader header(host);
    // Collected before setForm, so these pointers show what the constructor alone has made.
    const QList<QWidget*> made { header.followButton(), header.liveGradeButton(), header.guardsButton(),
                                 header.tyrantButton(), header.nobilityButton() };
    for (QWidget* w : made) {
        QVERIFY(w);
        QCOMPARE(w->parentWidget(), &host.window);
        // isHidden reads the widget's own flag. The window isn't shown in this test, so isVisible
        // would be false for any child and prove nothing.
        QVERIFY(w->isHidden());
    }
    header.setForm(host.form);
    header.initNobility();
    header.initGuards();
    header.initFans();
    header.initTyrant();
    QCOMPARE(header.nobilityButton()->parentWidget(), host.form.nobility);
    QCOMPARE(header.guardsButton()->parentWidget(), host.form.guard);
    QCOMPARE(header.tyrantButton()->parentWidget(), host.form.todayPop);
    QCOMPARE(header.tyrantButton()->size(), host.form.todayPop->size());
    // findChild searches the whole tree under the window; the parent check below narrows that to a
    // direct child, so a popup moved onto a label would fail.
    for (QWidget* popup :
         QList<QWidget*> { host.window.findChild<VNobilityList*>(), host.window.findChild<VTyrantList*>(),
                           host.window.findChild<vFansShow*>(), host.window.findChild<VGuardsWidget*>() }) {
        QVERIFY(popup);
        QCOMPARE(popup->parentWidget(), &host.window);
    }
    // The four hover popups share the window's one hide timer.
    QVERIFY(host.window.findChild<QTimer*>(QStringLiteral("popupHideTimer")));
    // The spacers of the figure row may shrink.
    for (QSpacerItem* spacer : host.form.figureSpacers)
        QVERIFY(spacer->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag);
}

void TstRoomHeader::todaysFigureIsGroupedText_data()
{
    QTest::addColumn<int>("income");
    // The complete label text, prefix included.
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0 << QStringLiteral("豪客榜:0");
    QTest::newRow("three digits") << 999 << QStringLiteral("豪客榜:999");
    QTest::newRow("thousands") << 1000 << QStringLiteral("豪客榜:1,000");
    QTest::newRow("millions") << 1234567 << QStringLiteral("豪客榜:1,234,567");
    // Digits are grouped in threes from the right and the sign stays outside: 123456 gives
    // 123,456, with no comma straight after the minus.
    QTest::newRow("negative") << -123456 << QStringLiteral("豪客榜:-123,456");
}

// A gift's income becomes today's figure; the big-spender button keeps the label's size.
void TstRoomHeader::todaysFigureIsGroupedText()
{
    QFETCH(int, income);
    QFETCH(QString, shown);
    HeaderRig rig;
    SendGiftBroadCast gift;
    gift.income = income;
    rig.header.sltGiftBroadCast(gift);
    QCOMPARE(rig.host.form.todayPop->text(), shown);
    QCOMPARE(rig.host.form.todayPop->textFormat(), Qt::PlainText);
    QCOMPARE(rig.header.tyrantButton()->size(), rig.host.form.todayPop->size());
    // An outside figure is shown as it came, never as markup.
    rig.header.sltChangeTodayPop(QStringLiteral("<b>7</b>"));
    // The text slot puts the prefix before the string and leaves the rest alone; grouping belongs
    // to the path that starts from a number.
    QCOMPARE(rig.host.form.todayPop->text(), QStringLiteral("豪客榜:<b>7</b>"));
    QCOMPARE(rig.host.form.todayPop->textFormat(), Qt::PlainText);
}

void TstRoomHeader::locationShownAsText_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("icon");
    // No location gives an entirely empty text, without the leading space that the other rows
    // expect.
    QTest::newRow("none") << QString() << QString() << false;
    QTest::newRow("city") << QStringLiteral("杭州") << QStringLiteral(" 杭州") << true;
    QTest::newRow("markup") << QStringLiteral("<i>x</i>") << QStringLiteral(" <i>x</i>") << true;
}

void TstRoomHeader::locationShownAsText()
{
    QFETCH(QString, location);
    QFETCH(QString, shown);
    QFETCH(bool, icon);
    HeaderRig rig;
    // Starts the icon in the opposite state, so the check at the end passes only if the slot
    // really changed it.
    rig.host.form.locationIcon->setVisible(!icon);
    rig.header.sltSetLabelLocation(location);
    QCOMPARE(rig.host.form.location->text(), shown);
    QCOMPARE(rig.host.form.location->textFormat(), Qt::PlainText);
    QCOMPARE(!rig.host.form.locationIcon->isHidden(), icon);
}

void TstRoomHeader::summonArrivalLinesEscapeNames_data()
{
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QString>("escapedUser");
    QTest::addColumn<QString>("escapedGroup");
    QTest::newRow("plain") << QStringLiteral("阿飞") << QStringLiteral("兄弟会") << QStringLiteral("阿飞")
                           << QStringLiteral("兄弟会");
    // Covers four characters: the angle brackets in the user name, the ampersand and the double
    // quote in the group name. The ampersand must be replaced just once, so a&b gives a&amp;b.
    QTest::newRow("markup") << QStringLiteral("<img src=x>") << QStringLiteral("a&b\"")
                            << QStringLiteral("&lt;img src=x&gt;") << QStringLiteral("a&amp;b&quot;");
}

// Two lines on the room's public page: the arrival, then the summon line
// with the group's medal; the names inside markup are escaped.
void TstRoomHeader::summonArrivalLinesEscapeNames()
{
    QFETCH(QString, userName);
    QFETCH(QString, groupName);
    QFETCH(QString, escapedUser);
    QFETCH(QString, escapedGroup);
    // Set before the summon is handled, because the medal's address is this base followed directly
    // by the path from the message; the slash at the end of the base is what separates them.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxResServer"), QStringLiteral("http://res.test/"));
    HeaderRig rig;
    // The 3 comes back in the summon text as 第3个, the 5 as broGroupLevel, the true as
    // showBroMedal, and the last argument as the end of icon.
    rig.header.sltSummonEnterRoomHandle(QStringLiteral("20001"), userName, 3, 5, groupName, true,
                                        QStringLiteral("medal/a.png"));
    // Also guards the at(0) and at(1) below: with fewer lines the test ends here instead of
    // reading past the list.
    QCOMPARE(rig.host.webLines.size(), 2);
    const QJsonObject arrival = rig.host.webLines.at(0);
    QCOMPARE(arrival.value(QStringLiteral("type")).toInt(), 1);
    const QString arrivalText = arrival.value(QStringLiteral("text")).toString();
    QVERIFY2(arrivalText.contains(escapedUser) && arrivalText.contains(escapedGroup), qPrintable(arrivalText));
    // In the plain row raw and escaped names are equal, so the raw name is rightly present; its
    // absence can be demanded only where escaping changed something.
    if (userName != escapedUser)
        QVERIFY(!arrivalText.contains(userName));
    const QJsonObject summon = rig.host.webLines.at(1);
    QCOMPARE(summon.value(QStringLiteral("type")).toInt(), 27);
    const QString summonText = summon.value(QStringLiteral("text")).toString();
    QVERIFY2(summonText.contains(escapedUser) && summonText.contains(QStringLiteral("第3个")), qPrintable(summonText));
    // Outside the text the group name travels as its own JSON value and stays raw: the markup row
    // expects a&b" here but the escaped form in the text.
    QCOMPARE(summon.value(QStringLiteral("broGroupName")).toString(), groupName);
    QCOMPARE(summon.value(QStringLiteral("broGroupLevel")).toInt(), 5);
    QCOMPARE(summon.value(QStringLiteral("showBroMedal")).toBool(), true);
    QCOMPARE(summon.value(QStringLiteral("icon")).toString(), QStringLiteral("http://res.test/medal/a.png"));
}

void TstRoomHeader::anchorBlockOfAKnownUser_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<int>("charm");
    QTest::addColumn<bool>("own");
    // Stays empty for the own room, where the button is hidden and its text isn't compared.
    QTest::addColumn<QString>("followText");
    QTest::newRow("not followed") << QStringLiteral("20002") << false << 3 << false << QStringLiteral("关注");
    QTest::newRow("followed") << QStringLiteral("20003") << true << 0 << false << QStringLiteral("取消关注");
    QTest::newRow("own room") << QStringLiteral("20005") << false << 1 << true << QString();
}

// The title names the anchor as text, the number is the plain id, the
// charm level shows only when there is one, the follow button follows the
// user's state and hides for the own room.
void TstRoomHeader::anchorBlockOfAKnownUser()
{
    QFETCH(QString, userId);
    QFETCH(bool, followed);
    QFETCH(int, charm);
    QFETCH(bool, own);
    QFETCH(QString, followText);
    HeaderRig rig;
    // Showing the window also shows the children that nobody hid explicitly. The isHidden checks
    // below therefore depend on a real hide, not on the state of a widget that was never shown.
    rig.host.window.show();
    const QString nick = QStringLiteral("<b>主播</b>");
    addHeaderUser(userId, nick, followed, charm);
    // The user must change before sltShowUserInfoEx runs, since the follow button's state is
    // checked right after that call.
    if (own)
        PanelTestScope::setUser(userId);
    rig.header.sltShowUserInfoEx(userId, false);
    QCOMPARE(rig.host.form.roomName->text(), QStringLiteral("%1的直播间").arg(nick));
    QCOMPARE(rig.host.form.roomName->textFormat(), Qt::PlainText);
    QCOMPARE(rig.host.form.roomId->text(), QStringLiteral("ID:%1").arg(userId));
    QVERIFY(rig.host.form.cuteIcon->isHidden());
    // Charm levels 3 and 1 show the widget, 0 hides it.
    QCOMPARE(!rig.host.form.charmLevel->isHidden(), charm != 0);
    QPushButton* follow = followButtonOf(rig.host.window);
    QCOMPARE(follow, rig.header.followButton());
    QCOMPARE(follow->isHidden(), own);
    if (!own) {
        QCOMPARE(follow->text(), followText);
        QVERIFY(follow->isEnabled());
    }
}

// The header of no room: names go, the follow button is off, the figure reads 0.
void TstRoomHeader::noRoomClearsTheBlock()
{
    HeaderRig rig;
    // Followed and with charm level 2, so the block has something to lose: the follow text must go
    // from 取消关注 back to 关注, and the charm level must disappear.
    addHeaderUser(QStringLiteral("20004"), QStringLiteral("主播"), true, 2);
    rig.header.sltShowUserInfoEx(QStringLiteral("20004"), false);
    // A figure other than 0 first, so the 0 expected after clearRoomInfo can't be a leftover of
    // the start.
    rig.header.sltChangeTodayPop(QStringLiteral("88"));
    rig.header.clearRoomInfo();
    QVERIFY(rig.host.form.roomName->text().isEmpty());
    QVERIFY(rig.host.form.roomId->text().isEmpty());
    QVERIFY(rig.host.form.charmLevel->isHidden());
    QPushButton* follow = rig.header.followButton();
    QVERIFY(follow->isHidden());
    QVERIFY(!follow->isEnabled());
    QCOMPARE(follow->text(), QStringLiteral("关注"));
    QCOMPARE(rig.host.form.todayPop->text(), QStringLiteral("豪客榜:0"));
    for (QWidget* w : QList<QWidget*> { rig.header.liveGradeButton(), rig.header.guardsButton(),
                                        rig.header.tyrantButton(), rig.header.nobilityButton() })
        QVERIFY(w->isHidden());
}

void TstRoomHeader::pkSwitchReachesThePkPart_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("on") << QStringLiteral("1") << true;
    QTest::newRow("off") << QStringLiteral("0") << false;
}

// The configuration's PK switch shows or hides the header's PK level with
// its spacer and tells the window for the PK part's repeat-win bar.
void TstRoomHeader::pkSwitchReachesThePkPart()
{
    QFETCH(QString, value);
    QFETCH(bool, shown);
    // Loaded before the rig is built, so the construction steps and the slot see the same
    // configuration.
    QVERIFY(loadPkLevelSwitch(value));
    HeaderRig rig;
    rig.host.level->setEnabled(true);
    // Begins with the visibility opposite to the expected one, so a slot that did nothing would
    // fail in both rows.
    rig.host.level->setVisible(!shown);
    rig.header.sltChangeSystemConfigData();
    QCOMPARE(!rig.host.level->isHidden(), shown);
    QCOMPARE(rig.host.form.pkLevelSpacer->sizeHint().width(), shown ? 8 : 0);
    // filter keeps every call containing the name, whatever its argument. Equality with a
    // one-entry list thus demands exactly one call with the right value: "1" must give
    // "setRepeatWinAllowed true" and nothing more.
    QCOMPARE(rig.host.calls.filter(QStringLiteral("setRepeatWinAllowed")),
             QStringList { QStringLiteral("setRepeatWinAllowed %1").arg(shown ? "true" : "false") });
}

void TstRoomHeader::boughtNobilityReloadsTheBanners_data()
{
    QTest::addColumn<bool>("status");
    QTest::newRow("bought") << true;
    QTest::newRow("failed") << false;
}

void TstRoomHeader::boughtNobilityReloadsTheBanners()
{
    QFETCH(bool, status);
    HeaderRig rig;
    // The signal comes from the shared manager, so the rig must exist before it is sent. The count
    // is read straight afterwards without running the event loop, so the reload has to happen
    // during the emit.
    emit vNobleManager::getInstance()->sigPurchaseNoble(status);
    QCOMPARE(rig.host.calls.count(QStringLiteral("reloadBanners")), status ? 1 : 0);
}

void TstRoomHeader::remarkRepaintsBothTalkToBoxes_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("known user") << true;
    QTest::newRow("no record") << false;
}

// A new remark goes into the user's record; both talk-to boxes of the chat
// repaint, with or without a record.
void TstRoomHeader::remarkRepaintsBothTalkToBoxes()
{
    QFETCH(bool, known);
    const QString userId = QStringLiteral("20006");
    HeaderRig rig;
    if (known)
        addHeaderUser(userId, QStringLiteral("主播"), false);
    // Large enough to hold both boxes, which end at x 280 and y 194; a widget outside the window's
    // area would get no paint event.
    rig.host.window.resize(400, 300);
    rig.host.window.show();
    // Paint events reach widgets only once the window is exposed, so the counters would stay at 0
    // without this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&rig.host.window));
    CvPaintCounter privatePaints(rig.host.form.talkToPrivate);
    CvPaintCounter friendPaints(rig.host.form.talkToFriend);
    // The first paints of the show are through before the change.
    rig.host.form.talkToPrivate->repaint();
    rig.host.form.talkToFriend->repaint();
    QTRY_VERIFY(privatePaints.count > 0 && friendPaints.count > 0);
    QCoreApplication::processEvents();
    // Zeroed only after the pending events are worked off, so paints left over from the show
    // aren't taken for the effect of the remark.
    privatePaints.count = 0;
    friendPaints.count = 0;
    rig.header.updataRemarkName(userId, QStringLiteral("老朋友"));
    if (known)
        QCOMPARE(vUserInfoManager::getInstance()->getUserInfo(userId)->getFriendRemark(), QStringLiteral("老朋友"));
    // A repaint asked for with update() arrives through the event loop, so the check keeps running
    // the loop until the count rises or the time is up. Each box has its own counter, so one
    // repaint can't stand for both.
    QTRY_VERIFY(privatePaints.count > 0);
    QTRY_VERIFY(friendPaints.count > 0);
}

// The test class has Q_OBJECT but lives in a .cpp, so the moc include below must stay and must
// follow the class definition; without it the meta-object code is missing at link time.
CV_TEST_MAIN(TstRoomHeader)
#include "tst_roomheader.moc"
