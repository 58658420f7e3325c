// Volume slider popup, click-to-position slider, combo box and list view
// that report their popups, capsule progress bar and the gift tooltip.
#include "CustomSlider.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "UiPointer.h"
#include "vGiftComboBox.h"
#include "vGiftTooltip.h"
#include "VInstanceOwner.h"
#include "VListView.h"
#include "vProgressBar.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"

#include "VGiftListMgr.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QWheelEvent>

namespace {

// sendEvent() delivers the event before it returns, so the slider has already handled it and
// callers can check the result at once. The delta is the vertical angle in eighths of a degree,
// which makes 120 one notch of an ordinary wheel; the pixel delta stays null.
void wheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// Returns the first argument of each recorded emission in order, so a test can compare the whole
// sequence and not just a count. The spied signal needs at least one argument that converts to
// int.
QList<int> values(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}

// QIcon has no equality operator, so icons are compared as 25 by 25 images in one common format.
// An icon without a picture gives a null image, and two null images compare equal.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(25, 25)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Only DrawChildren is passed, so the window background is not painted and whatever the widget
// leaves alone stays transparent. The fill is needed because a new QImage starts with undefined
// pixels.
QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and takes a slot ending in _data
// as the row table of the slot with the same name, so renaming one means renaming both.
class TestSlidersPopups : public QObject
{
    Q_OBJECT
private slots:
    // When initTestCase() fails, Qt Test runs none of the other slots, so a wrong value here stops
    // the run before any icon is compared.
    void initTestCase() { QCOMPARE(cv::resourcesAnchor(), 1); }
    void cleanup();
    void customSliderJumpsToClick_data();
    void customSliderJumpsToClick();

    void sliderWheelSteps_data();
    void sliderWheelSteps();
    void sliderMuteToggle();
    void sliderMuteAtZeroStaysMuted();
    void sliderIcons_data();
    void sliderIcons();
    void sliderSetSliderValueOnlyFromZero();
    void sliderBubbleFollowsPress();
    void sliderHidesOnLeaveAndHubSignal();

    void comboReportsPopupAndDropsList();
    void listViewReportsFocusLossAndPress();

    void progressBarShapes_data();
    void progressBarShapes();

    void tooltipYuanText_data();
    void tooltipYuanText();
    void tooltipLayout();
};

// Qt Test calls this after each test function, and after each row of the data-driven ones, even
// when the test failed. resetAll() therefore runs between any two rows.
void TestSlidersPopups::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestSlidersPopups::customSliderJumpsToClick_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<int>("expected");
    QTest::newRow("vertical top") << int(Qt::Vertical) << QPoint(7, 0) << 100;
    QTest::newRow("vertical middle") << int(Qt::Vertical) << QPoint(7, 65) << 50;
    // The last pixel row leaves 1 of 130 pixels below it, which is 0.77 of a step and comes out as
    // 0.
    QTest::newRow("vertical near bottom") << int(Qt::Vertical) << QPoint(7, 129) << 0;
    QTest::newRow("horizontal left") << int(Qt::Horizontal) << QPoint(0, 7) << 0;
    // 32 * 100 / 130 is 24.6, so the expected 24 requires the fraction to be dropped and not
    // rounded.
    QTest::newRow("horizontal quarter") << int(Qt::Horizontal) << QPoint(32, 7) << 24;
}

void TestSlidersPopups::customSliderJumpsToClick()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, click);
    QFETCH(int, expected);

    CustomSlider slider;
    slider.setOrientation(Qt::Orientation(orientation));
    slider.setRange(0, 100);
    // The long side is 130 in both orientations, and the expected values are worked out from it.
    // Vertical values grow upwards: y = 65 is half of 130 and gives 50, y = 0 gives 100.
    slider.setFixedSize(orientation == Qt::Vertical ? QSize(14, 130) : QSize(130, 14));
    // 37 is not an expected value in the table, so a press that leaves the slider where it was
    // cannot pass.
    slider.setValue(37);
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));

    QSignalSpy clicked(&slider, &CustomSlider::costomSliderClicked);
    QSignalSpy released(&slider, &CustomSlider::costomSliderRelease);
    QTest::mousePress(&slider, Qt::LeftButton, {}, click);
    QCOMPARE(slider.value(), expected);
    QCOMPARE(clicked.count(), 1);
    // Only the coordinate along the slider's own axis is compared; the one across it is 7 in all
    // rows.
    QCOMPARE(orientation == Qt::Vertical ? slider.lastY() : slider.lastX(),
             orientation == Qt::Vertical ? click.y() : click.x());
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, click);
    QCOMPARE(released.count(), 1);
}

void TestSlidersPopups::sliderWheelSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<int>>("emitted");
    // One notch moves the value by 2 and the result is held in 0 to 100: 99 + 2 ends at 100, and
    // in the next row 1 - 2 ends at 0.
    QTest::newRow("up at 99") << 99 << 120 << 100 << QList<int> { 100 };
    QTest::newRow("down at 1") << 1 << -120 << 0 << QList<int> { 0 };
    QTest::newRow("down at 50") << 50 << -120 << 48 << QList<int> { 48 };
    // Only a positive delta counts as up, so 0 takes the same branch as a downward turn and gives
    // 50 - 2 = 48.
    QTest::newRow("zero delta goes down") << 50 << 0 << 48 << QList<int> { 48 };
    // The same value again is nudged through its neighbour.
    QTest::newRow("up at 100") << 100 << 120 << 100 << QList<int> { 99, 100 };
    // 0 - 2 is held at 0, which is the value already set; the slider goes to 1 and back, so
    // listeners still hear of the turn.
    QTest::newRow("down at 0") << 0 << -120 << 0 << QList<int> { 1, 0 };
}

void TestSlidersPopups::sliderWheelSteps()
{
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, expected);
    QFETCH(QList<int>, emitted);

    VSliderWidget slider;
    slider.setValue(start);
    QCOMPARE(slider.value(), start);
    // The spy is created after setValue(), otherwise the emission for the start value would head
    // the compared list.
    QSignalSpy changed(&slider, &VSliderWidget::sigValueChanged);
    wheel(slider, delta);
    QCOMPARE(slider.value(), expected);
    QCOMPARE(values(changed), emitted);
    QCOMPARE(slider.findChild<QLabel*>("label_num")->text(), QString::number(expected));
}

// The first click mutes to 0 and the second brings back the value from before, so the widget has
// to remember 40 while it shows 0.
void TestSlidersPopups::sliderMuteToggle()
{
    VSliderWidget slider;
    slider.setIconLevel(VSliderWidget::Microphone);
    slider.setValue(40);
    QSignalSpy changed(&slider, &VSliderWidget::sigValueChanged);
    auto* button = slider.findChild<QPushButton*>("pushButton");
    QVERIFY(button);

    button->click();
    QCOMPARE(slider.value(), 0);
    // Only the last emission is compared here; how many come before it when muting is left open.
    QCOMPARE(changed.last().at(0).toInt(), 0);
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(":/microphone_closed.png")));

    changed.clear();
    button->click();
    QCOMPARE(slider.value(), 40);
    // Restoring reports 40 twice. The full list is compared, so a change in the number of
    // emissions shows up here.
    QCOMPARE(values(changed), (QList<int> { 40, 40 }));
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(":/microphone.png")));
}

void TestSlidersPopups::sliderMuteAtZeroStaysMuted()
{
    VSliderWidget slider;
    slider.setIconLevel(VSliderWidget::Speaker);
    QSignalSpy changed(&slider, &VSliderWidget::sigValueChanged);
    // The slot is called directly on a slider whose value was not set before, so there is no
    // earlier value to bring back. It still has to emit one 0 and show the closed icon.
    slider.sltBanSliding();
    QCOMPARE(values(changed), QList<int> { 0 });
    QCOMPARE(slider.value(), 0);
    auto* button = slider.findChild<QPushButton*>("pushButton");
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(":/sound_closed.png")));
}

void TestSlidersPopups::sliderIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("icon");
    QTest::newRow("speaker") << 1 << 30 << ":/sound.png";
    QTest::newRow("speaker muted") << 1 << 0 << ":/sound_closed.png";
    QTest::newRow("microphone") << 2 << 30 << ":/microphone.png";
    QTest::newRow("microphone muted") << 2 << 0 << ":/microphone_closed.png";
    QTest::newRow("music") << 3 << 30 << ":/soundCatch.png";
    QTest::newRow("music muted") << 3 << 0 << ":/soundCatch_Closed.png";
    // Kind 7 is none of the kinds in the rows above, and the button must then have no icon at all.
    QTest::newRow("unknown kind") << 7 << 30 << "";
}

void TestSlidersPopups::sliderIcons()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, icon);

    VSliderWidget slider;
    // The value is set before the icon level, the reverse of sliderMuteToggle(), so setIconLevel()
    // has to pick the open or closed icon from the value the slider already has.
    slider.setValue(value);
    slider.setIconLevel(kind);
    auto* button = slider.findChild<QPushButton*>("pushButton");
    if (icon.isEmpty()) {
        QVERIFY(button->icon().isNull());
        return;
    }
    // If the resource could not be loaded, both images below might be null and compare equal, so
    // the expected picture is checked first.
    QVERIFY(!QIcon(icon).pixmap(25, 25).isNull());
    QCOMPARE(iconImage(button->icon()), iconImage(QIcon(icon)));
}

// Shows three ways to set a value: setValue() moves the widget's value and the inner slider
// together, setSliderValue() works only while the value is 0, and setStoredValue() leaves the
// inner slider alone.
void TestSlidersPopups::sliderSetSliderValueOnlyFromZero()
{
    VSliderWidget slider;
    auto* inner = slider.findChild<CustomSlider*>("Slider");
    QVERIFY(inner);
    QCOMPARE(inner->maximum(), 100);

    slider.setValue(30);
    // The value is 30 at this point, so the 40 is ignored by the inner slider and the widget
    // alike. After the reset to 0 below, the same call is accepted.
    slider.setSliderValue(40);
    QCOMPARE(inner->value(), 30);
    QCOMPARE(slider.value(), 30);

    slider.setValue(0);
    slider.setSliderValue(40);
    QCOMPARE(inner->value(), 40);
    QCOMPARE(slider.value(), 40);

    slider.setStoredValue(77);
    QCOMPARE(slider.value(), 77);
    // The two values now differ on purpose: value() reports 77 while the handle stays at 40.
    QCOMPARE(inner->value(), 40);
}

void TestSlidersPopups::sliderBubbleFollowsPress()
{
    VSliderWidget slider;
    UiPointer::moveAway(slider); // it hides on any Leave
    slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slider));
    auto* inner = slider.findChild<CustomSlider*>("Slider");
    auto* bubble = slider.findChild<QWidget*>("widget_tooltip");
    QVERIFY(!bubble->isVisible());

    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(7, 65));
    QVERIFY(bubble->isVisible());
    // The bubble sits 10 pixels below the y of the press, here at 75, and the press itself sets
    // the value to 50 as in the "vertical middle" row.
    QCOMPARE(bubble->y(), 65 + 10);
    QCOMPARE(slider.value(), 50);
    QCOMPARE(slider.findChild<QLabel*>("label_num")->text(), QString("50"));
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(7, 65));
    QVERIFY(!bubble->isVisible());
}

void TestSlidersPopups::sliderHidesOnLeaveAndHubSignal()
{
    VSliderWidget speaker;
    speaker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&speaker));
    QEvent leave(QEvent::Leave);
    // A Leave event sent by hand hides the slider without any need to move the real pointer.
    QCoreApplication::sendEvent(&speaker, &leave);
    QVERIFY(!speaker.isVisible());

    VSliderWidget mic;
    VSliderWidget music;
    speaker.show();
    mic.show();
    music.show();
    // The checks follow without running the event loop, so each slider has to hide during the emit
    // itself. A queued connection would make them fail.
    emit vSignalsMgr::getInstance()->sigSliderHide();
    QVERIFY(!speaker.isVisible());
    QVERIFY(!mic.isVisible());
    QVERIFY(!music.isVisible());
}

// Where Qt places the popup depends on the style, so a plain QComboBox supplies the reference
// position and no fixed coordinate is needed.
void TestSlidersPopups::comboReportsPopupAndDropsList()
{
    // The same list once in a plain combo box and once in ours, at the same place.
    auto containerY = [](QComboBox& box) {
        box.addItems({ "1", "10", "99", "520" });
        box.move(200, 200);
        box.resize(120, 26);
        box.show();
        if (!QTest::qWaitForWindowExposed(&box))
            return -1000;
        box.showPopup();
        int y = -1000;
        // The popup's container is taken to be the first QFrame child without an object name. If
        // there is none, y keeps -1000, which also stands for a box that was not exposed.
        for (QFrame* frame : box.findChildren<QFrame*>()) {
            if (frame->objectName().isEmpty()) {
                y = frame->y();
                break;
            }
        }
        box.hidePopup();
        return y;
    };

    QComboBox plain;
    const int plainY = containerY(plain);
    QVERIFY(plainY != -1000);

    vGiftComboBox ours;
    QSignalSpy popup(&ours, &vGiftComboBox::sigPopup);
    QSignalSpy hidden(&ours, &vGiftComboBox::sigHidePopup);
    const int ourY = containerY(ours);
    QCOMPARE(popup.count(), 1);
    QCOMPARE(hidden.count(), 1);
    // Our list opens 4 pixels lower than the plain one. The single open and close in containerY()
    // must have given exactly one signal each.
    QCOMPARE(ourY, plainY + 4);
}

void TestSlidersPopups::listViewReportsFocusLossAndPress()
{
    VListView list;
    QStringListModel model({ "a", "b" });
    list.setModel(&model);
    list.resize(100, 80);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QSignalSpy pressed(&list, &VListView::sigMousePress);
    QSignalSpy hidePopup(&list, &VListView::sigHidePopup);
    // Item views get their mouse events through the viewport, so the click goes there and not to
    // the list. It must also select row 0, which shows that the normal press handling still runs.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(list.currentIndex().row(), 0);

    QFocusEvent focusOut(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&list, &focusOut);
    QCOMPARE(hidePopup.count(), 1);
}

void TestSlidersPopups::progressBarShapes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("middleFilled");
    QTest::addColumn<bool>("rightEndFilled");
    QTest::newRow("empty: track only") << 0 << false << false;
    // 2 of 100 on a bar 200 pixels wide is a fill of about 4 pixels, so the sample at x = 1 is
    // coloured while x = 80 is still track.
    QTest::newRow("small: left end segment only") << 2 << false << false;
    // Half of 200 is 100 pixels, which lies past the sample at x = 80 and short of the one at x =
    // 190.
    QTest::newRow("half") << 50 << true << false;
    QTest::newRow("full capsule") << 100 << true << true;
}

void TestSlidersPopups::progressBarShapes()
{
    QFETCH(int, value);
    QFETCH(bool, middleFilled);
    QFETCH(bool, rightEndFilled);

    vProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.resize(200, 20);
    const QImage image = render(bar);
    // The fill is a gradient without one fixed colour, so most samples are only tested for being
    // the track colour or not.
    const QColor track(73, 73, 75);

    // Corners stay outside the capsule whatever the value.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(199, 0)), 0);
    QCOMPARE(QColor(image.pixel(80, 10)) != track, middleFilled);
    QCOMPARE(QColor(image.pixel(190, 10)) != track, rightEndFilled);
    if (value == 0)
        QCOMPARE(QColor(image.pixel(4, 10)), track);
    else
        QVERIFY(QColor(image.pixel(1, 10)) != track); // the fill starts at the left end
    if (value == 100) {
        // Blue at the start, pink at the end.
        const QColor start(image.pixel(3, 10));
        const QColor end(image.pixel(196, 10));
        QVERIFY(start.blue() > start.red());
        QVERIFY(end.red() > end.green());
    }
}

// 100 diamonds are one yuan. Trailing zeros are dropped, so 150 gives 1.5 and not 1.50, and the
// large row must not switch to exponent form.
void TestSlidersPopups::tooltipYuanText_data()
{
    QTest::addColumn<int>("diamonds");
    QTest::addColumn<QString>("yuan");
    QTest::newRow("whole") << 100 << "1";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("one decimal") << 150 << "1.5";
    QTest::newRow("ten fen") << 10 << "0.1";
    QTest::newRow("two decimals") << 1314 << "13.14";
    QTest::newRow("large whole") << 13140000 << "131400";
}

void TestSlidersPopups::tooltipYuanText()
{
    QFETCH(int, diamonds);
    QFETCH(QString, yuan);
    QCOMPARE(vGiftTooltip::yuanText(diamonds), yuan);
}

void TestSlidersPopups::tooltipLayout()
{
    // The gift table has to be loaded before any lookup by id, and its path needs CV_SOURCE_DIR in
    // the environment.
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                           + "/config/dataTable/GiftList.json"));
    // The gift's own picture, as the gift list keeps it.
    const QString picturePath = VGiftListMgr::getInstance()->getGiftImagePathById("G01");
    QVERIFY(QDir().mkpath(QFileInfo(picturePath).absolutePath()));
    // The picture is written to the path the gift list returns, so the tooltip reads it from disk.
    // The label must then show it unscaled at 88 by 60.
    QImage picture(88, 60, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(picturePath, "PNG"));
    vGiftTooltip tooltip;
    auto* name = tooltip.findChild<QLabel*>("label_name");
    auto* price = tooltip.findChild<QLabel*>("label_price");
    // isVisible() is true for a child only while its window is visible, so the tooltip is shown
    // before the price line is checked.
    tooltip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tooltip));

    tooltip.setGiftId("G01");
    QCOMPARE(tooltip.findChild<QLabel*>("label_image")->pixmap(Qt::ReturnByValue).size(), QSize(88, 60));
    QCOMPARE(name->text(), VGiftListMgr::getInstance()->getGiftNameById("G01"));
    QCOMPARE(price->text(), QString("0.1元/<font color = #0EF2D1>10</font>钻石"));
    QVERIFY(price->isVisible());
    QCOMPARE(name->pos(), QPoint(74, 16));
    // The width follows the visible text without its font tag, plus 95 pixels for the rest of the
    // tooltip.
    QCOMPARE(tooltip.width(), price->fontMetrics().horizontalAdvance("0.1元/10钻石") + 95);

    // A free gift has no price line.
    tooltip.setGiftId("G100");
    QVERIFY(!price->isVisible());
    // Without the price line the name moves down from y = 16 to 25, and the width now follows the
    // name.
    QCOMPARE(name->pos(), QPoint(74, 25));
    QCOMPARE(tooltip.width(), name->fontMetrics().horizontalAdvance(name->text()) + 95);
    QCOMPARE(tooltip.height(), 83);

    // A null id is ignored: the tooltip keeps the gift it showed last.
    tooltip.setGiftId(QString());
    QCOMPARE(name->text(), VGiftListMgr::getInstance()->getGiftNameById("G100"));
}

CV_TEST_MAIN(TestSlidersPopups)
#include "tst_sliderspopups.moc"
