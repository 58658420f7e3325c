// Flow layout geometry at several widths, and the widget list's trimming,
// scrolling and new-entry reporting.
#include "CvTestMain.h"
#include "FlowLayout.h"
#include "UiDemo.h"
#include "UiWait.h"
#include "VWidgetListView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

namespace {

// Short scroll delay given to the lists, in milliseconds. Tests that expect no scroll wait ten
// times as long, 100 ms, before they look.
constexpr int kScrollMs = 10;

// A fixed size keeps the layout from stretching the widget, so the expected positions follow from
// widths and spacings alone.
QWidget* block(QWidget* parent, int width, int height)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(width, height);
    return widget;
}

QList<QPoint> positions(const QList<QWidget*>& widgets)
{
    QList<QPoint> result;
    for (const QWidget* widget : widgets)
        result << widget->pos();
    return result;
}

// Made without a parent, to be handed to a list. Thirty entries of 30 pixels need at least 900,
// far more than the 200 high lists below, so those lists can scroll.
QLabel* entry(int number)
{
    auto* label = new QLabel(QStringLiteral("第%1条消息").arg(number));
    label->setFixedHeight(30);
    return label;
}

QScrollBar* bar(VWidgetListView& list)
{
    return list.findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
}

// Sends posted events, and the ones they post, until the list's scroll bar
// has its range. No timer runs meanwhile: a scroll the list has planned
// comes after its entries are laid out, however late the process runs.
bool laidOut(VWidgetListView& list)
{
    // The limit of 100 rounds turns a list that never gets a range into a failed check instead of
    // an endless loop.
    for (int round = 0; round < 100 && bar(list)->maximum() == 0; ++round)
        QCoreApplication::sendPostedEvents();
    return bar(list)->maximum() > 0;
}

// A positive delta wheels up towards older entries, a negative one down; 120 is one notch.
// sendEvent() delivers the event before it returns, so callers can check the reading state on the
// next line.
void wheel(VWidgetListView& list, int delta)
{
    QWidget* contents = list.findChild<QWidget*>(QStringLiteral("scrollAreaWidgetContents"));
    QWheelEvent event(QPointF(10, 10), contents->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(contents, &event);
}

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void wrapsAtWidth_data();
    void wrapsAtWidth();
    void itemsCentredInRow();
    void heightForWidthMovesNothing();
    void minimumSizeAndSpacing();
    void itemAccess();
    void listTrimsOnlyAboveHundred_data();
    void listTrimsOnlyAboveHundred();
    void listFollowsNewestUnlessKept_data();
    void listFollowsNewestUnlessKept();
    void readingOlderReportsNewEntries();
    void pageKeysChangeReadingState();
    void clearAndRemoveBySender();
    void insertAtTopAndNullEntries();
    void demo();
};

void TestFlowLayout::wrapsAtWidth_data()
{
    QTest::addColumn<int>("width");
    // Each item sits one vertical spacing below its row's top. Rows start 20 + 10 apart, at 0, 30
    // and 60, which puts the items at 10, 40 and 70.
    QTest::addColumn<QList<QPoint>>("expected");
    // Three 50 x 20 items, spacing 10 both ways, no margins.
    QTest::newRow("111: two share a row") << 111 << QList<QPoint> { { 0, 10 }, { 60, 10 }, { 0, 40 } };
    // The second item would run from 60 to 110. Ending exactly at the width already wraps it,
    // while one pixel more, 111, keeps it in the row.
    QTest::newRow("110: second wraps") << 110 << QList<QPoint> { { 0, 10 }, { 0, 40 }, { 0, 70 } };
    QTest::newRow("171: all on one row") << 171 << QList<QPoint> { { 0, 10 }, { 60, 10 }, { 120, 10 } };
    QTest::newRow("170: third would end at the edge") << 170 << QList<QPoint> { { 0, 10 }, { 60, 10 }, { 0, 40 } };
    // Even an item wider than the layout stays in the first row, so no empty row comes before it.
    QTest::newRow("30: first never wraps") << 30 << QList<QPoint> { { 0, 10 }, { 0, 40 }, { 0, 70 } };
}

void TestFlowLayout::wrapsAtWidth()
{
    QFETCH(int, width);
    QFETCH(QList<QPoint>, expected);
    QWidget host;
    // The numbers are the margin, the horizontal spacing and the vertical spacing.
    auto* flow = new FlowLayout(&host, 0, 10, 10);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        items << block(&host, 50, 20);
        flow->addWidget(items.last());
    }
    // Setting the geometry by hand runs the layout at once, without showing the host.
    flow->setGeometry(QRect(0, 0, width, 300));
    QCOMPARE(positions(items), expected);
}

// A 20-high item sits (40 - 20) / 2 + 6 below the row top, a 40-high one 6.
void TestFlowLayout::itemsCentredInRow()
{
    QWidget host;
    auto* flow = new FlowLayout(&host, 5, 8, 6);
    QWidget* low = block(&host, 30, 20);
    QWidget* high = block(&host, 30, 40);
    QWidget* next = block(&host, 100, 10);
    flow->addWidget(low);
    flow->addWidget(high);
    flow->addWidget(next);
    // The first two items run from 5 to 35 and from 43 to 73. The third would start at 81 and,
    // being 100 wide, has to wrap.
    flow->setGeometry(QRect(0, 0, 90, 200));
    QCOMPARE(low->pos(), QPoint(5, 5 + 10 + 6));
    QCOMPARE(high->pos(), QPoint(43, 5 + 6));
    // The next row starts below the tallest item plus the spacing.
    QCOMPARE(next->pos(), QPoint(5, 5 + 40 + 6 + 6));
    QCOMPARE(flow->heightForWidth(90), 5 + 40 + 6 + 10 + 5);
}

void TestFlowLayout::heightForWidthMovesNothing()
{
    QWidget host;
    auto* flow = new FlowLayout(&host, 0, 10, 6);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        items << block(&host, 50, 20);
        flow->addWidget(items.last());
    }
    // Laid out at 200 first, with all three in one row. If asking for the height at 60 moved
    // anything, the positions would differ afterwards.
    flow->setGeometry(QRect(0, 0, 200, 100));
    const QList<QPoint> before = positions(items);
    QVERIFY(flow->hasHeightForWidth());
    // At 60 every item has its own row: two rows of 20 + 6 and a last one of 20, 72 in all. At 200
    // the three need only 170, so one row of 20 is left.
    QCOMPARE(flow->heightForWidth(60), 26 + 26 + 20);
    QCOMPARE(flow->heightForWidth(200), 20);
    QCOMPARE(positions(items), before);
    QCOMPARE(flow->expandingDirections(), Qt::Orientations());
}

void TestFlowLayout::minimumSizeAndSpacing()
{
    QWidget host;
    // A spacing of -1 is looked up elsewhere: in the style when the parent is a widget, in the
    // outer layout's spacing when nested, and it stays -1 without a parent.
    auto* flow = new FlowLayout(&host, 4, -1, -1);
    flow->addWidget(block(&host, 80, 10));
    flow->addWidget(block(&host, 20, 35));
    // The width comes from the widest item and the height from the tallest, even though these are
    // different items. Twice the margin of 4 is added to each, giving 88 x 43.
    QCOMPARE(flow->minimumSize(), QSize(80 + 8, 35 + 8));
    QCOMPARE(flow->sizeHint(), flow->minimumSize());
    const int styleSpacing = host.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &host);
    QCOMPARE(flow->horizontalSpacing(), styleSpacing);

    QHBoxLayout outer;
    outer.setSpacing(13);
    auto* nested = new FlowLayout(0, -1, 7);
    // The outer layout owns the nested one from here on, so the test does not delete it.
    outer.addLayout(nested);
    QCOMPARE(nested->horizontalSpacing(), 13);
    QCOMPARE(nested->verticalSpacing(), 7);
    FlowLayout loose(0, -1, -1);
    QCOMPARE(loose.horizontalSpacing(), -1);
}

void TestFlowLayout::itemAccess()
{
    FlowLayout flow(0, 1, 1);
    QWidget a;
    flow.addWidget(&a);
    QCOMPARE(flow.count(), 1);
    QVERIFY(flow.itemAt(0));
    QVERIFY(!flow.itemAt(1));
    QVERIFY(!flow.itemAt(-1));
    QVERIFY(!flow.takeAt(5));
    // takeAt() gives the item to the caller, who must delete it. Deleting a layout item leaves its
    // widget alone, and this widget lives on the stack.
    delete flow.takeAt(0);
    QCOMPARE(flow.count(), 0);
}

void TestFlowLayout::listTrimsOnlyAboveHundred_data()
{
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<int>("appends");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("firstLeft");
    // Passing the cap drops the oldest 100 in one go, not just the surplus: 151 - 100 leaves 51,
    // starting with number 101.
    QTest::newRow("150: 151st append drops 100") << 150 << 151 << 51 << 101;
    QTest::newRow("150: 150 appends keep all") << 150 << 150 << 150 << 1;
    // A cap of exactly 100 does not trim; it has to be higher to take effect.
    QTest::newRow("100 never trims") << 100 << 151 << 151 << 1;
    QTest::newRow("no cap") << -1 << 120 << 120 << 1;
}

void TestFlowLayout::listTrimsOnlyAboveHundred()
{
    QFETCH(int, maxCount);
    QFETCH(int, appends);
    QFETCH(int, left);
    QFETCH(int, firstLeft);
    VWidgetListView list;
    list.setMaxCount(maxCount);
    QSignalSpy added(&list, &VWidgetListView::sigAddNewWidget);
    // Turns null when the label is deleted, which tells whether the oldest entry was really
    // destroyed or only taken off the list.
    QPointer<QLabel> first;
    for (int i = 1; i <= appends; ++i) {
        QLabel* label = entry(i);
        if (i == 1)
            first = label;
        list.addWidget(label);
    }
    QCOMPARE(added.count(), appends);
    QCOMPARE(list.entries().size(), left);
    QCOMPARE(qobject_cast<QLabel*>(list.entries().first())->text(), QStringLiteral("第%1条消息").arg(firstLeft));
    // Trimmed entries are deleted later, through an event. No event loop runs here, so that event
    // is sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(first.isNull(), firstLeft != 1);
}

void TestFlowLayout::listFollowsNewestUnlessKept_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("follows") << false;
    QTest::newRow("keeps position") << true;
}

void TestFlowLayout::listFollowsNewestUnlessKept()
{
    QFETCH(bool, keep);
    VWidgetListView list;
    list.setScrollDelay(kScrollMs);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setKeepPosition(keep);
    for (int i = 1; i <= 30; ++i)
        list.addWidget(entry(i));
    QVERIFY(laidOut(list));
    if (keep) {
        // A scroll that must not happen cannot be polled for, so the test lets ten scroll delays
        // go by and then checks that the list is still at its top.
        QVERIFY(UiWait::past(10 * kScrollMs));
        QCOMPARE(bar(list)->value(), 0);
    } else {
        QTRY_COMPARE(bar(list)->value(), bar(list)->maximum());
    }
}

void TestFlowLayout::readingOlderReportsNewEntries()
{
    VWidgetListView list;
    list.setScrollDelay(kScrollMs);
    list.resize(300, 200);
    list.setNewMessageHint(true);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (int i = 1; i <= 30; ++i)
        list.addWidget(entry(i));
    QVERIFY(laidOut(list));
    QTRY_COMPARE(bar(list)->value(), bar(list)->maximum());

    // Created after the list is filled and has settled at the bottom, so only signals from the
    // reading phase are counted.
    QSignalSpy hint(&list, &VWidgetListView::sigExistNewMessage);
    wheel(list, 120);
    QVERIFY(list.isReadingOlder());
    // Taken after the notch, as the wheel itself may move the bar. The new entry must not move it
    // from here.
    const int readingAt = bar(list)->value();
    list.addWidget(entry(31));
    QCOMPARE(hint.count(), 1);
    // The signal carries false when an entry arrives while older ones are being read, and true
    // once reading ends.
    QCOMPARE(hint.last().first().toBool(), false);
    QVERIFY(UiWait::past(10 * kScrollMs));
    QCOMPARE(bar(list)->value(), readingAt);

    // Wheeling down away from the bottom keeps reading; at the bottom it stops.
    bar(list)->setValue(bar(list)->maximum() - 100);
    wheel(list, -120);
    QVERIFY(list.isReadingOlder());
    bar(list)->setValue(bar(list)->maximum());
    wheel(list, -120);
    QVERIFY(!list.isReadingOlder());
    QCOMPARE(hint.last().first().toBool(), true);

    wheel(list, 120);
    // Ends the reading state without any wheel or key input and takes the list back to its newest
    // entry.
    list.sltShowLastMessage();
    QVERIFY(!list.isReadingOlder());
    QTRY_COMPARE(bar(list)->value(), bar(list)->maximum());
}

void TestFlowLayout::pageKeysChangeReadingState()
{
    VWidgetListView list;
    list.resize(300, 200);
    list.setNewMessageHint(true);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto* area = list.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QSignalSpy hint(&list, &VWidgetListView::sigExistNewMessage);

    // A list that cannot scroll leaves the reading state on any page key.
    list.addWidget(entry(1));
    QTest::keyClick(area, Qt::Key_PageUp);
    QVERIFY(!list.isReadingOlder());
    // The key press is reported even though the list was not in the reading state before it.
    QCOMPARE(hint.count(), 1);

    for (int i = 2; i <= 30; ++i)
        list.addWidget(entry(i));
    // Page keys can start reading only when there is something to scroll, so the range has to
    // exist first.
    QTRY_VERIFY(bar(list)->maximum() > 0);
    QTest::keyClick(area, Qt::Key_PageUp);
    QVERIFY(list.isReadingOlder());
    QTest::keyClick(area, Qt::Key_Home);
    QVERIFY(list.isReadingOlder());
    bar(list)->setValue(bar(list)->maximum());
    QTest::keyClick(area, Qt::Key_PageDown);
    QVERIFY(!list.isReadingOlder());
    QCOMPARE(hint.last().first().toBool(), true);
}

void TestFlowLayout::clearAndRemoveBySender()
{
    VWidgetListView list;
    QList<QPointer<QLabel>> labels;
    for (int i = 1; i <= 4; ++i) {
        QLabel* label = entry(i);
        // Entries 1 and 3 get 1001, entries 2 and 4 get 1002. In the zero-based list below those
        // are indexes 0 and 2, and 1 and 3.
        label->setProperty("sender", i % 2 ? QStringLiteral("1001") : QStringLiteral("1002"));
        labels << label;
        list.addWidget(label);
    }
    // An empty sender matches nothing and must not act as a wildcard.
    list.removeWidgetsBySender(QString());
    QCOMPARE(list.entries().size(), 4);
    list.removeWidgetsBySender(QStringLiteral("1001"));
    QCOMPARE(list.entries().size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(labels[0].isNull() && labels[2].isNull());
    QVERIFY(labels[1] && labels[3]);

    QSignalSpy hint(&list, &VWidgetListView::sigExistNewMessage);
    list.clearWidgets();
    QVERIFY(list.entries().isEmpty());
    // No deferred deletions are sent before this check: clearWidgets() destroys the entries
    // itself, unlike removal by sender above.
    QVERIFY(labels[1].isNull() && labels[3].isNull());
    QCOMPARE(hint.count(), 1);
    QCOMPARE(hint.first().first().toBool(), true);
}

void TestFlowLayout::insertAtTopAndNullEntries()
{
    VWidgetListView list;
    QSignalSpy added(&list, &VWidgetListView::sigAddNewWidget);
    list.addWidget(nullptr);
    list.insertWidgetAtTop(nullptr);
    QVERIFY(list.entries().isEmpty());
    QLabel* second = entry(2);
    QLabel* first = entry(1);
    list.addWidget(second);
    list.insertWidgetAtTop(first);
    QCOMPARE(list.entries(), (QList<QWidget*> { first, second }));
    // Only the append of a real entry is reported. Null entries are ignored, and inserting at the
    // top sends no signal.
    QCOMPARE(added.count(), 1);
    list.resize(300, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Positions mean something only after the layout has run, hence the retry.
    QTRY_VERIFY(first->y() < second->y());
}

void TestFlowLayout::demo()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    QWidget tags;
    tags.resize(320, 150);
    auto* flow = new FlowLayout(&tags, 9, 8, 6);
    for (const char* text : { "唱歌", "跳舞", "聊天", "游戏主播", "户外", "颜值", "才艺表演", "新人" })
        flow->addWidget(new QPushButton(QString::fromUtf8(text), &tags));
    QVERIFY(UiDemo::save(&tags, QStringLiteral("FlowLayout")));

    VWidgetListView list;
    list.resize(300, 220);
    list.show();
    for (int i = 1; i <= 12; ++i)
        list.addWidget(entry(i));
    // The list scrolls to its newest entry.
    QVERIFY(laidOut(list));
    // The picture is saved only once the list has reached the bottom, so that it shows the newest
    // entries.
    QTRY_COMPARE(bar(list)->value(), bar(list)->maximum());
    QVERIFY(UiDemo::save(&list, QStringLiteral("VWidgetListView")));
}

CV_TEST_MAIN(TestFlowLayout)
#include "tst_flowlayout.moc"
