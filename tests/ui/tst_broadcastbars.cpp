// Official broadcast bar (passes, three-minute cap, messages during a
// display) and the talent-show countdown bar.
#include "CvTestMain.h"
#include "VMarqueeLabel.h"
#include "VStateRadioMessage.h"
#include "VTalentBroadCast.h"

#include "FlashView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The child is found by its object name, so the tests rely on the names set inside the bar.
// findChild() returns null when name or type does not match.
QWidget* container(VStateRadioMessage& bar)
{
    return bar.findChild<QWidget*>("widget_container");
}

VMarqueeLabel* marquee(VStateRadioMessage& bar)
{
    return bar.findChild<VMarqueeLabel*>("label_txt");
}

} // namespace

class TestBroadcastBars : public QObject
{
    Q_OBJECT
private slots:
    void radioEmptyTextStaysHidden();
    void radioPlannedPasses_data();
    void radioPlannedPasses();
    void radioEndsAfterPassesOrCap();
    void radioSecondMessageIsLost();
    void radioResizeBar();

    void talentCountsDown();
    void talentZeroSeconds();
    void talentLongNameElided();
    void talentClear();
    void talentEndsByItself();
};

// An empty text must leave the bar idle even though three passes are asked for: no container, no
// pass timer, no cap timer.
void TestBroadcastBars::radioEmptyTextStaysHidden()
{
    VStateRadioMessage bar;
    // A child of a window that is not shown is never visible. Without this call the
    // hidden-container check below would pass whatever showMessage() did.
    bar.show();
    QCOMPARE(bar.objectName(), QString("VStateRadioWidget"));
    QVERIFY(bar.testAttribute(Qt::WA_TransparentForMouseEvents));
    bar.showMessage(QString(), 3);
    QVERIFY(!container(bar)->isVisible());
    QVERIFY(!bar.passTimer().isActive());
    QVERIFY(!bar.capTimer().isActive());
    QVERIFY(!bar.isShowingMessage());
}

void TestBroadcastBars::radioPlannedPasses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("one pass") << "欢迎来到直播间" << 1;
    QTest::newRow("three passes, rich text") << "<font color=#FFD700>系统</font>公告：今晚八点活动" << 3;
}

void TestBroadcastBars::radioPlannedPasses()
{
    QFETCH(QString, text);
    QFETCH(int, count);

    VStateRadioMessage bar;
    bar.show();
    bar.showMessage(text, count);
    QVERIFY(container(bar)->isVisible());
    QCOMPARE(marquee(bar)->text(), text);
    QCOMPARE(marquee(bar)->offset(), 60);
    // The width is measured by the label itself, so the expected time follows the font of the
    // machine that runs the test.
    const int width = marquee(bar)->textWidth(text);
    // width + 61 is the number of whole offsets from 60 down to -width. All passes together take
    // one step less than their offsets, at 30 ms a step. A text 100 wide gives 30 * 160 = 4800 ms
    // for one pass and 30 * 482 = 14460 ms for three.
    QCOMPARE(bar.passTimer().interval(), 30 * (count * (width + 61) - 1));
    QCOMPARE(bar.displayDuration(text, count), bar.passTimer().interval());
    QVERIFY(bar.passTimer().isActive());
    QVERIFY(bar.capTimer().isActive());
    QCOMPARE(bar.capTimer().interval(), 180000);
}

void TestBroadcastBars::radioEndsAfterPassesOrCap()
{
    VStateRadioMessage bar;
    bar.show();
    // By the formula checked in radioPlannedPasses, twenty passes exceed 180000 ms once the text
    // is 240 pixels wide: 30 * (20 * 301 - 1) = 180570. These 42 characters reach that at under 6
    // pixels each.
    const QString text = QString("很长的官方广播").repeated(6);
    bar.showMessage(text, 20);
    // Twenty passes would outlast three minutes: the cap comes first.
    QVERIFY(bar.passTimer().interval() > bar.capTimer().interval());
    // Emits the cap timer's signal by name, so the connected slots run before the call returns and
    // nobody waits three minutes. Emitting does not stop the timer, so the inactive check on it
    // below shows that the handler does.
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&bar.capTimer()), "timeout", Qt::DirectConnection));
    QVERIFY(!container(bar)->isVisible());
    QVERIFY(!bar.passTimer().isActive());
    QVERIFY(!bar.capTimer().isActive());
    QVERIFY(marquee(bar)->text().isEmpty());
    QVERIFY(!marquee(bar)->isScrolling());
    QVERIFY(!bar.isShowingMessage());
}

void TestBroadcastBars::radioSecondMessageIsLost()
{
    VStateRadioMessage bar;
    bar.show();
    bar.showMessage("第一条", 1);
    // Five passes of a longer text would need another interval, so an unchanged one shows that the
    // second message did not restart the timer.
    const int planned = bar.passTimer().interval();
    bar.showMessage("第二条很长很长很长", 5);
    QCOMPARE(marquee(bar)->text(), QString("第一条"));
    QCOMPARE(bar.passTimer().interval(), planned);

    bar.stopTimer();
    QVERIFY(!container(bar)->isVisible());
    QVERIFY(marquee(bar)->text().isEmpty());

    // Idle again: the next message shows at once.
    bar.showMessage("第三条", 1);
    QVERIFY(container(bar)->isVisible());
    QCOMPARE(marquee(bar)->text(), QString("第三条"));
}

void TestBroadcastBars::radioResizeBar()
{
    VStateRadioMessage bar;
    bar.resizeBar(600, 40);
    QCOMPARE(bar.size(), QSize(600, 40));
    QCOMPARE(container(bar)->size(), QSize(600, 40));
    QCOMPARE(bar.findChild<QLabel*>("label")->size(), QSize(600, 40));
    QCOMPARE(marquee(bar)->size(), QSize(544, 26));
}

void TestBroadcastBars::talentCountsDown()
{
    VTalentBroadCast bar;
    bar.show();
    QCOMPARE(bar.objectName(), QString("VTalentBroadcast"));
    bar.showTalent("小明", 3);
    QCOMPARE(bar.text(), QString("小明将进行才艺表演3秒"));
    QVERIFY(bar.tickTimer().isActive());
    QCOMPARE(bar.tickTimer().interval(), 1000);

    QStringList seen;
    // The slot is called directly and no events are processed in between, so the real one-second
    // timer cannot add a step of its own.
    for (int i = 0; i < 3; ++i) {
        bar.sltStartTimerCount();
        seen << bar.text();
    }
    QCOMPARE(seen, (QStringList { "小明将进行才艺表演2秒", "小明将进行才艺表演1秒", "" }));
    QVERIFY(!bar.tickTimer().isActive());
    // isHidden() looks at the widget's own state; !isVisible() would also hold if only a parent
    // were hidden.
    QVERIFY(bar.findChild<FlashView*>("webEngineView_bg")->isHidden());
}

void TestBroadcastBars::talentZeroSeconds()
{
    VTalentBroadCast bar;
    bar.show();
    bar.showTalent("零秒", 0);
    // Shown with 0 for an instant, cleared by the first step.
    QVERIFY(bar.text().isEmpty());
    // A further step after the end must change nothing: the text stays empty and the timer stays
    // off.
    bar.sltStartTimerCount();
    QVERIFY(bar.text().isEmpty());
    QVERIFY(!bar.tickTimer().isActive());
}

void TestBroadcastBars::talentLongNameElided()
{
    VTalentBroadCast bar;
    bar.show();
    const QString name = QString("超级无敌长的名字").repeated(3);
    bar.showTalent(name, 9);
    const QString shown = bar.text();
    QVERIFY(shown.endsWith("将进行才艺表演9秒"));
    // Cuts the fixed wording off so that only the name, with its ellipsis, is measured. The 24
    // characters of the full name pass the 92 pixel limit at 4 pixels each.
    const QString shownName = shown.left(shown.indexOf("将进行才艺表演"));
    QVERIFY(shownName != name);
    QVERIFY(shownName.endsWith(QChar(0x2026)));
    QVERIFY(bar.findChild<QLabel*>("label_content")->fontMetrics().horizontalAdvance(shownName) <= 92);
}

void TestBroadcastBars::talentClear()
{
    VTalentBroadCast bar;
    bar.show();
    // Clearing a bar that has shown nothing must be harmless.
    bar.clearTalent();
    QVERIFY(bar.text().isEmpty());

    bar.showTalent("表演者", 30);
    bar.clearTalent();
    QVERIFY(bar.text().isEmpty());
    QVERIFY(!bar.tickTimer().isActive());
    // Clearing does not reset the count to 0. It reads 29 and not 30, although no timer tick ran
    // here.
    QCOMPARE(bar.secondsLeft(), 29);
}

void TestBroadcastBars::talentEndsByItself()
{
    VTalentBroadCast bar;
    bar.show();
    bar.showTalent("一秒", 1);
    QCOMPARE(bar.text(), QString("一秒将进行才艺表演1秒"));
    // One tick; only a failure waits the extra margin.
    QTRY_VERIFY_WITH_TIMEOUT(bar.text().isEmpty(), bar.tickTimer().interval() + 5000);
    QVERIFY(!bar.tickTimer().isActive());
}

CV_TEST_MAIN(TestBroadcastBars)
#include "tst_broadcastbars.moc"
