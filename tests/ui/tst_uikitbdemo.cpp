// Look of the kit's banners, bars, popups and dialogs as a user sees them.
// With CV_UI_DEMO=<folder> (the test runner sets one in the build tree) it
// shows each window, fails when one paints nothing, and saves a screenshot.
#include "CustomSlider.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GIFLabel.h"
#include "ImageView.h"
#include "MoveBannerItem.h"
#include "newTextEditAutoSize.h"
#include "QMyButton.h"
#include "QMyLabel.h"
#include "ScrollBannerItem.h"
#include "UiDemo.h"
#include "UiPointer.h"
#include "VCaptureWidget.h"
#include "VGifLabel.h"
#include "vGiftComboBox.h"
#include "vGiftTooltip.h"
#include "vLineLabel.h"
#include "VLogoFrame.h"
#include "VMarqueeLabel.h"
#include "VMonLayer.h"
#include "VMoveAnimation.h"
#include "vProgressBar.h"
#include "VScrollAnimation.h"
#include "VSliderWidget.h"
#include "VStateRadioMessage.h"
#include "VTalentBroadCast.h"
#include "VUiServices.h"

#include "VGiftListMgr.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dark backdrop like the room window's, holding one kit widget.
class Backdrop : public QWidget
{
public:
    // The colour goes in through the palette, not a style sheet. A style sheet set here would
    // cascade into the kit widget under test and mix with that widget's own rules.
    explicit Backdrop(const QSize& size)
    {
        resize(size);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(38, 42, 54));
        setPalette(p);
    }
};

// Whether a shown marquee has left its start.
bool scrolling(const VMarqueeLabel* marquee)
{
    // An offset of 60 still counts as the start and 59 as moving, so the offset is expected to
    // fall as the text runs left. Callers poll this with QTRY_VERIFY, which keeps the event loop
    // turning; a plain check would give the marquee no time to move.
    return marquee->offset() < 60;
}

// Draws a test picture whose gradient runs from the top left corner to the bottom right. A new
// QImage holds undefined pixels, so the fill has to cover the whole rectangle, and the colours
// should be opaque or the undefined pixels would blend in.
QImage picture(const QColor& a, const QColor& b, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    // The outline is inset by a quarter on each side, in whole pixels: 128 x 128 gives a 64 x 64
    // circle at (32, 32), and 350 x 76 gives a 176 x 38 ellipse at (87, 19).
    painter.drawEllipse(
        image.rect().adjusted(size.width() / 4, size.height() / 4, -size.width() / 4, -size.height() / 4));
    return image;
}

} // namespace

// Qt Test runs initTestCase() first and then the other private slots in the order they are
// declared. The slots share just the pictures in m_files; each builds its own windows on the
// stack, which delete their child widgets when the slot ends.
class TestUiKitBDemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slidersAndTooltip();
    void bannerQueues();
    void broadcastBars();
    void labelsAndButtons();
    void logoCaptureAndLayer();
    void imageView();

private:
    void save(QWidget& widget, const QString& name, int scale = 1);
    QString m_out;
    // Holds the generated pictures. The folder is deleted together with the test object, so the
    // file paths stay good for all slots.
    QTemporaryDir m_files;
};

void TestUiKitBDemo::initTestCase()
{
    m_out = UiDemo::folder();
    // A skip in initTestCase() skips the whole test, so without the folder no window is opened and
    // the run does not count as failed.
    if (m_out.isEmpty())
        QSKIP("set CV_UI_DEMO=<folder> to save screenshots");
    QVERIFY(QDir().mkpath(m_out));
    QCOMPARE(cv::resourcesAnchor(), 1);
    // Later slots refer to these files by name, so a failed write stops the run here and not as an
    // empty widget further on. The .png suffix also selects the file format.
    QVERIFY(picture(Qt::red, Qt::yellow, QSize(128, 128)).save(m_files.filePath("avatar1.png")));
    QVERIFY(picture(Qt::blue, Qt::cyan, QSize(128, 128)).save(m_files.filePath("avatar2.png")));
    QVERIFY(picture(QColor("#5848FF"), QColor("#FF44DA"), QSize(350, 76)).save(m_files.filePath("bg.png")));
    QVERIFY(picture(QColor("#FF8444"), QColor("#FEB800"), QSize(64, 64)).save(m_files.filePath("gift.png")));
    // Has to come before slidersAndTooltip(), which names gifts by id. The path is built from
    // CV_SOURCE_DIR, so the runner must set that variable.
    VGiftListMgr::getInstance()->loadGiftListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                   + "/config/dataTable/GiftList.json");
}

// QVERIFY2 returns from the function it stands in. A failed save therefore marks the test as
// failed but leaves this helper alone, and the calling slot goes on to its next window and its own
// tidying up.
void TestUiKitBDemo::save(QWidget& widget, const QString& name, int scale)
{
    QVERIFY2(UiDemo::save(&widget, name, scale), qPrintable(name));
}

void TestUiKitBDemo::slidersAndTooltip()
{
    Backdrop host(QSize(360, 260));
    const int kinds[] = { 1, 2, 3 };
    const int values[] = { 80, 0, 35 };
    QList<VSliderWidget*> sliders;
    // Puts the three sliders at x 20, 130 and 240, pairing icon level 1 with 80, 2 with 0 and 3
    // with 35, so one picture shows a high, an empty and a middling value.
    for (int i = 0; i < 3; ++i) {
        auto* slider = new VSliderWidget(&host);
        slider->move(20 + i * 110, 20);
        slider->setIconLevel(kinds[i]);
        slider->setValue(values[i]);
        sliders << slider;
    }
    UiPointer::moveAway(host); // a slider hides on any Leave
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The value bubble while the first slider is held.
    auto* held = sliders.first()->findChild<CustomSlider*>("Slider");
    // The press is sent straight to the inner slider, found by its object name "Slider"; a renamed
    // object would give a null pointer here. The button stays down until after the save, because
    // the bubble belongs to the held state.
    QTest::mousePress(held, Qt::LeftButton, {}, QPoint(7, 40));
    save(host, "VSliderWidget");
    QTest::mouseRelease(held, Qt::LeftButton, {}, QPoint(7, 40));

    Backdrop tips(QSize(420, 200));
    auto* paid = new vGiftTooltip(&tips);
    paid->setGiftId("G08");
    paid->move(10, 10);
    auto* free = new vGiftTooltip(&tips);
    free->setGiftId("G100");
    free->move(10, 105);
    save(tips, "vGiftTooltip");
}

void TestUiKitBDemo::bannerQueues()
{
    Backdrop host(QSize(460, 200));
    auto* layout = new QVBoxLayout(&host);
    const int tiers[] = { -2, 5000, 50000, 100000, 500000 };
    for (int value : tiers) {
        auto* banner = new VMoveAnimation(&host);
        MoveBannerItem item;
        item.text = QStringLiteral("土豪张三 送给 主播 豪华游艇");
        // Negative entries of the list are passed as a kind as well as a value: -2 gives kind -2,
        // while 5000 gives kind 0 and is told apart by its value.
        item.kind = value < 0 ? value : 0;
        item.value = value;
        item.count = 10;
        item.multiple = 2;
        item.imagePath = m_files.filePath("gift.png");
        banner->addItem(item);
        // With an alignment the layout keeps each banner at its preferred width on the left;
        // without one it would stretch the banners across the host.
        layout->addWidget(banner, 0, Qt::AlignLeft);
    }
    save(host, "VMoveAnimation");

    Backdrop scrollHost(QSize(420, 240));
    auto* styled = new VScrollAnimation(&scrollHost);
    ScrollBannerItem text;
    text.text = QStringLiteral("恭喜 <font color=#FFE400>小明</font> 开通了年度守护，快来围观吧！");
    text.styleText = true;
    styled->addBannerItem(text);
    styled->move(10, 0);
    auto* pictured = new VScrollAnimation(&scrollHost);
    ScrollBannerItem rich;
    rich.text = QStringLiteral("<font color=#FFFFFF>李四 与 王五 组成了最佳拍档</font>");
    rich.avatarKind = 1;
    rich.avatarPath = m_files.filePath("avatar1.png");
    rich.avatarPathCP = m_files.filePath("avatar2.png");
    rich.avatarRectCP = QRect(80, 40, 40, 40);
    // A local file address takes the same delayed route as a remote picture but needs no network.
    // The wait below is needed because the pixmap is still missing right after addBannerItem().
    rich.imageUrl = QUrl::fromLocalFile(m_files.filePath("bg.png")).toString();
    pictured->addBannerItem(rich);
    pictured->move(10, 110);
    scrollHost.show();
    // The background arrives by download.
    QTRY_VERIFY(!pictured->findChild<QLabel*>("labelImage")->pixmap(Qt::ReturnByValue).isNull());
    save(scrollHost, "VScrollAnimation");
}

void TestUiKitBDemo::broadcastBars()
{
    Backdrop host(QSize(520, 140));
    auto* radio = new VStateRadioMessage(&host);
    radio->move(16, 16);
    radio->showMessage(QStringLiteral("官方公告：<font color=#FFE400>今晚20:00</font> 年度盛典正式开启，敬请期待！"),
                       3);
    auto* talent = new VTalentBroadCast(&host);
    talent->move(16, 70);
    talent->showTalent(QStringLiteral("才艺达人小红"), 120);
    host.show();
    // Waits on the radio bar's marquee, looked up inside that bar, so that the picture shows its
    // text under way. The window must already be shown and the event loop running.
    QTRY_VERIFY(scrolling(radio->findChild<VMarqueeLabel*>("label_txt")));
    save(host, "BroadcastBars");
}

void TestUiKitBDemo::labelsAndButtons()
{
    Backdrop host(QSize(420, 380));
    auto* gif = new GIFLabel(&host);
    gif->setGeometry(16, 16, 80, 80);
    gif->setFrameWidth(3);
    gif->setImagePath(m_files.filePath("avatar1.png"));
    auto* top = new VGifLabel(&host);
    top->setGeometry(112, 16, 120, 80);
    // The picture is 350 x 76 and the label 120 x 80, so it has to be scaled, without keeping its
    // proportions, to fill the label up to the rounded top corners.
    top->setScaledContents(true);
    top->setTopRound(true, 10);
    top->setPixmap(QPixmap(m_files.filePath("bg.png")));
    auto* line = new vLineLabel(&host);
    line->setGeometry(248, 16, 150, 20);
    line->setStyleSheet("color:#FFFFFF;");
    // Eighteen full-width characters do not fit into 150 pixels at ordinary font sizes, which is
    // what brings out the shortened form.
    line->setElidedText(QStringLiteral("这是一条很长很长很长很长的粉丝团名字"));
    auto* marquee = new VMarqueeLabel(&host);
    marquee->setGeometry(248, 46, 150, 24);
    marquee->setStyleSheet("color:#FFFFFF;font-size:14px;");
    marquee->setMarqueeText(QStringLiteral("<font color=#FFE400>跑马灯</font> 文字从右向左滚动"));
    auto* press = new QMyLabel(&host);
    press->setGeometry(248, 80, 150, 24);
    press->setStyleSheet("color:#FFFFFF;border:1px solid rgba(255,255,255,0.5);");
    press->setText(QStringLiteral("点击充值"));
    auto* button = new QMyButton(&host);
    button->setGeometry(16, 112, 100, 28);
    button->setDefaultStyle();
    button->setText(QStringLiteral("粉丝团"));
    auto* combo = new vGiftComboBox(&host);
    combo->setGeometry(132, 112, 100, 28);
    combo->addItems({ "1", "10", "66", "520", "1314" });
    auto* edit = new newTextEditAutoSize(&host);
    // Starts 40 pixels high and then gets three lines of text. The progress bars begin at y 260,
    // which leaves 104 pixels for the edit to grow into.
    edit->setGeometry(16, 156, 380, 40);
    edit->setStyleSheet("color:#FFFFFF;background:rgba(255,255,255,20);");
    edit->setPlainText(QStringLiteral("自动高度文本框：第一行\n第二行\n第三行"));
    // Both ends of the range, a value small enough to test the bar's rounded start, and a middle
    // one. The bars sit 26 pixels apart, from y 260 to 338.
    const int progress[] = { 0, 5, 45, 100 };
    for (int i = 0; i < 4; ++i) {
        auto* bar = new vProgressBar(&host);
        bar->setGeometry(16, 260 + i * 26, 380, 16);
        bar->setValue(progress[i]);
    }
    host.show();
    QTRY_VERIFY(scrolling(marquee));
    save(host, "LabelsButtons");
}

void TestUiKitBDemo::logoCaptureAndLayer()
{
    // The handler is shared by the whole program and captures this test object. It answers kind 1
    // with a picture and other kinds with an empty path, and must be in place before the logo
    // frame is given its user.
    VUiServices::setImagePath(
        [this](const QString&, int kind) { return kind == 1 ? m_files.filePath("avatar1.png") : QString(); });
    Backdrop host(QSize(160, 60));
    auto* withFrame = new VLogoFrame(&host);
    withFrame->move(10, 10);
    withFrame->setUserLogo("1", QString(), QString());
    auto* capture = new VCaptureWidget(&host);
    capture->move(60, 8);
    save(host, "VLogoFrame_VCaptureWidget", 3);
    // Removes the handler before the slot ends, so later windows do not get its pictures. This
    // line is reached even when the save above fails.
    VUiServices::reset();

    QWidget content;
    content.resize(265, 380);
    auto* label = new QLabel(QStringLiteral("被遮罩的内容"), &content);
    label->setGeometry(0, 0, 265, 380);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("background:#FFFFFF;font-size:24px;");
    // Created after the label, so it is stacked above it. Its 225 x 340 at (20, 20) leaves a rim
    // of 20 pixels of bare content on all sides for comparison.
    auto* layer = new VMonLayer(&content);
    layer->setGeometry(20, 20, 225, 340);
    save(content, "VMonLayer");
}

void TestUiKitBDemo::imageView()
{
    ImageView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Set once the window is on screen and has its real size. The picture is larger than the view
    // both ways and has another shape, 2:1 against 5:4.
    view.setImage(picture(QColor("#0DA7FF"), QColor("#F831FE"), QSize(1600, 800)));
    save(view, "ImageView");
}

int main(int argc, char* argv[])
{
    // Both variables are set before the application object exists, so that the web and Qt Quick
    // parts find them when they start. A value already given by the environment is kept.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // This attribute has to be set before QApplication is constructed; Qt WebEngine relies on the
    // shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestUiKitBDemo test;
    return cvTestExec(&test, argc, argv);
}

#include "tst_uikitbdemo.moc"
