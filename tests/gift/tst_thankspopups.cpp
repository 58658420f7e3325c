// The support-ticket thanks dialog (layouts, the stored "不再提醒", clicks
// through the X server) and the prank-card popup (texts, buttons, placement).
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "CvXClick.h"
#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "VLiveMgr.h"
#include "vSupportTicketThanks.h"
#include "vUsePrankCardPopUp.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Serves both as the configured user and as the gift's sender. The dialog thanks only for gifts
// that the current user sent, so the two have to match.
const QString kSelf = QStringLiteral("10001");
const QString kTicket = QStringLiteral("A184G001");
// The value is stored per user id: "1" lets the dialog appear, "0" silences it.
const QString kSettingKey = QStringLiteral("NoMoreThanksTip");

// Gives consecutive ids from 20001 on, so a count of 3 yields 20001, 20002 and 20003. None of them
// equals the sender.
QStringList thanksReceivers(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(20001 + i);
    return ids;
}

// Reads the settings store directly, so the tests see what was really saved and not what the
// dialog remembers.
QString storedSetting(const QString& userId)
{
    return VLiveMgr::getInstance()->settings.getValue(userId, kSettingKey);
}

// Searches at any depth and keeps the order in which the children were found. The layout test
// relies on this to pair rings with avatars by index.
QList<QWidget*> namedChildren(const QWidget* parent, const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* child : parent->findChildren<QWidget*>(name))
        found << child;
    return found;
}

// CV_BINARY_DIR has to be set for the run. Creating the folder is harmless when it already exists,
// so each screenshot can call this.
QString screensFolder()
{
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + "/screens";
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// The tests drive a thanks dialog that is rebuilt for each data row, and a prank-card popup that
// most of them create locally. Whether showThanks() shows anything depends on the gift id, on the
// sender being the configured user and on that user's stored setting, so the configuration and the
// settings store are shared state that init() resets. Checks run on child widgets found by object
// name, on the store and on rendered images.
class TstThanksPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void constructionWritesDefault();
    void layoutByReceivers_data();
    void layoutByReceivers();
    void showsNothing_data();
    void showsNothing();
    void secondShowingReplaces();
    void cachedAvatarsShown();
    void noMoreStoredAndHonoured();
    void unwrittenUserSeesNothing();
    void realPointerClicks_data();
    void realPointerClicks();
    void thanksScreenshots();
    void prankPopupForm();
    void prankPopupPlacement();
    void prankPopupButtons_data();
    void prankPopupButtons();
    void prankPopupThroughLiveManager();

private:
    // Returns null for an unknown name, and the callers use the result directly, so renaming a
    // widget in the dialog breaks the tests that look it up.
    QWidget* child(const char* name) const { return m_thanks->findChild<QWidget*>(QLatin1String(name)); }

    std::unique_ptr<vSupportTicketThanks> m_thanks;
};

void TstThanksPopups::initTestCase()
{
    // The manager is installed before the first use of getInstance(), and its settings must be
    // open, because the stored choice is read and written through them.
    VLiveMgr::install();
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(VLiveMgr::getInstance()->settings.isOpen());
    // This is a reference into the shared configuration, so the assignment below changes what the
    // popup sees. The fixed screen size makes its expected position independent of the real
    // display.
    PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    screen = PCInfo { 1920, 1080, 0, 0 };
}

void TstThanksPopups::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSelf);
    // The order matters: the user is set, the stored values are erased, and only then is the
    // dialog built, because its constructor writes the default for the current user when nothing
    // is stored.
    VLiveMgr::getInstance()->settings.removeGroup(kSelf);
    m_thanks = std::make_unique<vSupportTicketThanks>();
}

void TstThanksPopups::cleanup()
{
    m_thanks.reset();
}

void TstThanksPopups::constructionWritesDefault()
{
    QCOMPARE(storedSetting(kSelf), QStringLiteral("1"));
    QVERIFY(m_thanks->isHidden());
    QVERIFY(m_thanks->windowFlags().testFlag(Qt::Tool));
    QVERIFY(m_thanks->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(m_thanks->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(child("widget_background")->geometry(), QRect(0, 0, 303, 373));
    // A stored choice is kept by a new dialog.
    VLiveMgr::getInstance()->settings.setValue(kSelf, kSettingKey, QStringLiteral("0"));
    vSupportTicketThanks second;
    QCOMPARE(storedSetting(kSelf), QStringLiteral("0"));
}

void TstThanksPopups::layoutByReceivers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QSize>("card");
    QTest::addColumn<QList<QRect>>("avatars");
    QTest::addColumn<QString>("avatarStyle");
    QTest::addColumn<QPoint>("support");
    QTest::addColumn<QPoint>("close");
    QTest::addColumn<QSize>("minimum");
    // Builds one row of square avatars at a common height. Larger layouts join two such rows with
    // +, upper row first, which is also the order of the avatar labels.
    const auto row = [](int y, const QList<int>& xs, int side) {
        QList<QRect> rects;
        for (int x : xs)
            rects << QRect(x, y, side, side);
        return rects;
    };
    // The radius 20 is half of the 40 pixel side, which turns the square label into a circle. The
    // three-receiver layout uses 25 for its side of 50.
    const QString ring20 = QStringLiteral("border:1px solid gray;border-radius:20;"
                                          "border-image:url(:/2022Annual/2022Annual/btnKeepSupport.png);");
    // With a single receiver the sender's own avatar fills the second place, so one and two
    // receivers share the same geometry. Only the heart between the avatars tells them apart.
    QTest::newRow("one") << 1 << "sBg1.png" << QSize(303, 373) << row(143, { 90, 164 }, 56) << QString()
                         << QPoint(99, 274) << QPoint(136, 388) << QSize(303, 418);
    QTest::newRow("two") << 2 << "sBg1.png" << QSize(303, 373) << row(143, { 90, 164 }, 56) << QString()
                         << QPoint(99, 274) << QPoint(136, 388) << QSize(303, 418);
    QTest::newRow("three") << 3 << "sBg2.png" << QSize(303, 373) << row(146, { 56, 126, 196 }, 50)
                           << QStringLiteral("border:1px solid gray;border-radius:25;"
                                             "border-image:url(:/2022Annual/2022Annual/btnKeepSupport.png);")
                           << QPoint(99, 274) << QPoint(136, 388) << QSize(303, 418);
    // Five avatars are split into 3 and 2 on a taller card. The close button stays 15 below the
    // card, 423 + 15 = 438, and the minimum height ends 30 further down at 468.
    QTest::newRow("five") << 5 << "sBg3.png" << QSize(303, 423)
                          << row(148, { 67, 133, 199 }, 40) + row(208, { 98, 164 }, 40) << ring20 << QPoint(99, 332)
                          << QPoint(136, 438) << QSize(303, 468);
    // Nine avatars need rows of 5 and 4, so here the card also grows in width, from 303 to 325,
    // and the buttons move right with it.
    QTest::newRow("nine") << 9 << "sBg5.png" << QSize(325, 443)
                          << row(152, { 43, 93, 143, 193, 243 }, 40) + row(212, { 67, 117, 167, 217 }, 40) << ring20
                          << QPoint(110, 338) << QPoint(147, 458) << QSize(325, 488);
}

void TstThanksPopups::layoutByReceivers()
{
    QFETCH(int, count);
    QFETCH(QString, background);
    QFETCH(QSize, card);
    QFETCH(QList<QRect>, avatars);
    QFETCH(QString, avatarStyle);
    QFETCH(QPoint, support);
    QFETCH(QPoint, close);
    QFETCH(QSize, minimum);
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(count));
    QVERIFY(m_thanks->isVisible());
    QCOMPARE(m_thanks->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("啾咪～ "));
    QCOMPARE(m_thanks->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("感谢您这神圣的一票"));
    QCOMPARE(m_thanks->findChild<QPushButton*>(QStringLiteral("pushButton_support"))->text(),
             QStringLiteral("继续支持"));
    QCOMPARE(m_thanks->findChild<QRadioButton*>(QStringLiteral("radioButton_noMore"))->text(),
             QStringLiteral("不再提醒"));
    QWidget* card_ = child("widget_background");
    QCOMPARE(card_->size(), card);
    QVERIFY2(card_->styleSheet().contains("2022Annual/2022Annual/" + background), qPrintable(card_->styleSheet()));
    QCOMPARE(child("pushButton_support")->pos(), support);
    QCOMPARE(child("pushButton_close")->pos(), close);
    QCOMPARE(m_thanks->minimumSize(), minimum);
    const QList<VImageLabel*> labels = m_thanks->avatarLabels();
    QCOMPARE(labels.size(), avatars.size());
    const QList<QWidget*> rings = namedChildren(card_, QStringLiteral("widget_ring"));
    QCOMPARE(rings.size(), avatars.size());
    // Avatars are children of the dialog and rings are children of the card. Their positions can
    // be compared directly because the card starts at (0, 0) in the dialog.
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(labels.at(i)->parentWidget(), m_thanks.get());
        QCOMPARE(labels.at(i)->geometry(), avatars.at(i));
        QCOMPARE(labels.at(i)->minimumSize(), labels.at(i)->maximumSize());
        QCOMPARE(labels.at(i)->styleSheet(), avatarStyle);
        // The ring reaches 4 pixels beyond the avatar on each side. An avatar of 56 at (90, 143)
        // gets a ring of 64 at (86, 139) with radius 32.
        const int side = avatars.at(i).width() + 8;
        QCOMPARE(rings.at(i)->geometry(), QRect(avatars.at(i).topLeft() - QPoint(4, 4), QSize(side, side)));
        QVERIFY(rings.at(i)->styleSheet().contains(QStringLiteral("border-radius:%1px;").arg(side / 2)));
    }
    // The heart belongs to the single-receiver layout. It is centred at (155, 171), halfway
    // between avatars that end at x 146 and begin at x 164.
    const QList<QWidget*> hearts = namedChildren(m_thanks.get(), QStringLiteral("widget_heart"));
    QCOMPARE(hearts.size(), count == 1 ? 1 : 0);
    if (count == 1)
        QCOMPARE(hearts.first()->geometry(), QRect(142, 158, 26, 26));
}

// Each row breaks one condition and leaves the others fulfilled, so no check can hide behind
// another. A stored value that is not a number counts as a refusal.
void TstThanksPopups::showsNothing_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("setting");
    QTest::newRow("other gift") << "G05" << kSelf << "1";
    QTest::newRow("lower-case ticket") << "a184g001" << kSelf << "1";
    QTest::newRow("other sender") << kTicket << "10009"
                                  << "1";
    QTest::newRow("never again") << "A184G002" << kSelf << "0";
    QTest::newRow("not a number") << kTicket << kSelf << "yes";
}

void TstThanksPopups::showsNothing()
{
    QFETCH(QString, giftId);
    QFETCH(QString, sender);
    QFETCH(QString, setting);
    // The dialog already exists at this point, so the value must take effect on the next call.
    // This shows that showThanks() reads the store each time.
    VLiveMgr::getInstance()->settings.setValue(kSelf, kSettingKey, setting);
    CvLogCapture log;
    m_thanks->showThanks(giftId, sender, thanksReceivers(1));
    // Every gift of the room comes here: the ones not thanked leave no line.
    QCOMPARE(log.takeLines(), QStringList());
    QVERIFY(m_thanks->isHidden());
    QVERIFY(m_thanks->avatarLabels().isEmpty());
    // A showing that is turned down must not repair or overwrite the stored value, not even the
    // unreadable one.
    QCOMPARE(storedSetting(kSelf), setting);
}

void TstThanksPopups::secondShowingReplaces()
{
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(5));
    m_thanks->showThanks(QStringLiteral("A184G002"), kSelf, thanksReceivers(1));
    QCOMPARE(m_thanks->avatarLabels().size(), 2);
    // Counted without returning to the event loop, so the old avatars have to be deleted at once.
    // With deleteLater() they would still be among the children here.
    QCOMPARE(m_thanks->findChildren<VImageLabel*>().size(), 2);
    QCOMPARE(namedChildren(m_thanks.get(), QStringLiteral("widget_ring")).size(), 2);
    QCOMPARE(namedChildren(m_thanks.get(), QStringLiteral("widget_heart")).size(), 1);
    QCOMPARE(child("widget_background")->size(), QSize(303, 373));
}

// The receiver's cached avatar on the left, the user's own on the right.
void TstThanksPopups::cachedAvatarsShown()
{
    const QString receiver = QStringLiteral("20001");
    // The list is in display order, receiver first, so its index also selects the expected colour
    // of each label further down.
    const QList<QPair<QString, QColor>> people { { receiver, Qt::blue }, { kSelf, Qt::green } };
    for (const auto& person : people) {
        const QString url = QStringLiteral("http://127.0.0.1:1/avatar/%1.png").arg(person.first);
        vUserImageInfoManager::getInstance()->setImageUrl(person.first, url, E_LoadImage_Avatar);
        QString full = url;
        // The address is completed in place, and the cache path is derived from the completed
        // form. Using the plain address would write the picture where the dialog does not look.
        vUserImageInfoManager::completeUrl(full);
        const QString path = vUserImageInfoManager::getImagePathByUrl(kSelf, full);
        QVERIFY(!path.isEmpty());
        QImage image(80, 80, QImage::Format_ARGB32);
        // A single flat colour survives the scaling from 80 to 56 pixels, so the centre pixel can
        // be compared exactly.
        image.fill(person.second);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(image.save(&buffer, "PNG"));
        QVERIFY(CvTestFiles::writeFile(path, png));
    }
    m_thanks->showThanks(kTicket, kSelf, { receiver });
    const QList<VImageLabel*> labels = m_thanks->avatarLabels();
    QCOMPARE(labels.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage shown = labels.at(i)->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(56, 56));
        QCOMPARE(shown.pixelColor(28, 28), people.at(i).second);
    }
}

void TstThanksPopups::noMoreStoredAndHonoured()
{
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(1));
    auto* noMore = m_thanks->findChild<QRadioButton*>(QStringLiteral("radioButton_noMore"));
    // The click lands near the left edge, on the indicator. A radio button reacts only inside its
    // own click area, which the centre of a wide widget may miss.
    QTest::mouseClick(noMore, Qt::LeftButton, {}, QPoint(8, noMore->height() / 2));
    QVERIFY(noMore->isChecked());
    QCOMPARE(storedSetting(kSelf), QStringLiteral("0"));
    // Hidden by hand, because ticking the button does not close the dialog and the next check
    // needs to see that it stays hidden.
    m_thanks->hide();
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(1));
    QVERIFY(m_thanks->isHidden());
    // Also for a dialog of a later run.
    m_thanks.reset();
    m_thanks = std::make_unique<vSupportTicketThanks>();
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(1));
    QVERIFY(m_thanks->isHidden());
    // The unchecked state writes "1" again.
    QVERIFY(QMetaObject::invokeMethod(m_thanks.get(), "on_radioButton_noMore_clicked", Q_ARG(bool, false)));
    QCOMPARE(storedSetting(kSelf), QStringLiteral("1"));
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(1));
    QVERIFY(m_thanks->isVisible());
}

// The default is written only for the user of the dialog's creation.
void TstThanksPopups::unwrittenUserSeesNothing()
{
    const QString other = QStringLiteral("10007");
    VLiveMgr::getInstance()->settings.removeGroup(other);
    // The user changes after the dialog was built. Gift and sender both fit the new user, so the
    // missing setting is the only thing that can stop the dialog.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), other);
    m_thanks->showThanks(kTicket, other, thanksReceivers(1));
    QVERIFY(m_thanks->isHidden());
    QVERIFY(storedSetting(other).isEmpty());
}

void TstThanksPopups::realPointerClicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("hides");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("result");
    QTest::newRow("继续支持") << "pushButton_support" << true << "1" << int(QDialog::Accepted);
    QTest::newRow("close") << "pushButton_close" << true << "1" << int(QDialog::Rejected);
    // This click leaves the dialog open, so there is no result to compare. The -1 only fills the
    // column.
    QTest::newRow("不再提醒") << "radioButton_noMore" << false << "0" << -1;
}

// Clicks go through the X server (xdotool), so a dialog that the window
// system made transparent for input would never get them.
void TstThanksPopups::realPointerClicks()
{
    QFETCH(QString, target);
    QFETCH(bool, hides);
    QFETCH(QString, setting);
    QFETCH(int, result);
    if (!CvXClick::unavailable().isEmpty())
        QSKIP(qPrintable(CvXClick::unavailable()));
    // The dialog keeps the attribute: the window system still delivers clicks.
    QVERIFY(m_thanks->testAttribute(Qt::WA_TransparentForMouseEvents));
    m_thanks->showThanks(kTicket, kSelf, thanksReceivers(1));
    m_thanks->move(200, 150);
    QVERIFY(QTest::qWaitForWindowExposed(m_thanks.get()));
    // Moving a window under X11 is asynchronous. Clicking before the position has settled would
    // turn the button's place into wrong screen coordinates.
    QTRY_COMPARE_WITH_TIMEOUT(m_thanks->pos(), QPoint(200, 150), 30000);
    QWidget* widget = m_thanks->findChild<QWidget*>(target);
    QVERIFY(widget);
    const QPoint inside
        = target == QLatin1String("radioButton_noMore") ? QPoint(8, widget->height() / 2) : widget->rect().center();
    QSignalSpy finished(m_thanks.get(), &QDialog::finished);
    QVERIFY(CvXClick::click(widget->mapToGlobal(inside)));
    if (hides) {
        QTRY_VERIFY_WITH_TIMEOUT(m_thanks->isHidden(), 30000);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), result);
    } else {
        // The click arrives some time after click() returns. Waiting for the stored value first
        // gives meaning to the two checks that the dialog stayed open.
        QTRY_COMPARE_WITH_TIMEOUT(storedSetting(kSelf), setting, 30000);
        QVERIFY(m_thanks->isVisible());
        QVERIFY(finished.isEmpty());
    }
    QCOMPARE(storedSetting(kSelf), setting);
}

void TstThanksPopups::thanksScreenshots()
{
    for (int count : { 1, 5 }) {
        m_thanks->showThanks(kTicket, kSelf, thanksReceivers(count));
        QVERIFY(QTest::qWaitForWindowExposed(m_thanks.get()));
        const QImage shot = m_thanks->grab().toImage();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(screensFolder() + QStringLiteral("/thanks-%1.png").arg(count)));
        // The close button sits below the card, centred.
        const QWidget* close = child("pushButton_close");
        // The dialog's background is translucent, so a place where nothing is drawn has alpha 0. A
        // visible pixel at this spot below the card means that the button was painted there.
        QVERIFY(shot.pixelColor(close->geometry().center()).alpha() > 0);
        m_thanks->hide();
    }
}

void TstThanksPopups::prankPopupForm()
{
    vUsePrankCardPopUp popup;
    QVERIFY(popup.isHidden());
    QCOMPARE(popup.size(), QSize(280, 250));
    QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(popup.windowModality(), Qt::WindowModal);
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
    auto* text = popup.findChild<QLabel*>(QStringLiteral("label_Text"));
    QCOMPARE(text->text(), QStringLiteral("该房间无法使用整蛊卡\n是否前往可使用房间"));
    QCOMPARE(text->geometry(), QRect(20, 54, 240, 40));
    auto* ok = popup.findChild<QPushButton*>(QStringLiteral("pushButton_OK"));
    auto* stay = popup.findChild<QPushButton*>(QStringLiteral("pushButton_Close"));
    QCOMPARE(ok->text(), QStringLiteral("前往"));
    QCOMPARE(ok->geometry(), QRect(147, 122, 108, 38));
    QCOMPARE(stay->text(), QStringLiteral("留在本房"));
    QCOMPARE(stay->geometry(), QRect(25, 122, 108, 38));
    // Text and buttons are placed relative to this widget, which starts at y 56 in the popup. The
    // pixel checks below therefore add 56 to the button coordinates.
    QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("widget_Main"))->geometry(), QRect(0, 56, 280, 184));
    QCOMPARE(popup.findChild<QWidget*>(QStringLiteral("label_Logo"))->geometry(), QRect(66, 0, 148, 113));
    popup.showPopup(QStringLiteral("LP10002"));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    const QImage shot = popup.grab().toImage();
    QVERIFY(shot.save(screensFolder() + QStringLiteral("/prankcard.png")));
    // The blue "前往" button and the logo picture are drawn.
    QCOMPARE(shot.pixelColor(147 + 10, 56 + 122 + 19).name(), QStringLiteral("#486dff"));
    QVERIFY(shot.pixelColor(74 + 66, 62).alpha() > 0);
    // "留在本房" has no outline, and neither button changes the cursor.
    for (int x : { 25, 26 }) {
        // The columns 25 and 26 are the left edge of the button. Strong blue with little red, as
        // in #486dff, would mean that an outline is drawn there.
        const QColor edge = shot.pixelColor(x, 56 + 122 + 19);
        QVERIFY2(!(edge.blue() > 200 && edge.red() < 150), qPrintable(edge.name()));
    }
    QCOMPARE(ok->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(stay->cursor().shape(), Qt::ArrowCursor);
}

void TstThanksPopups::prankPopupPlacement()
{
    vUsePrankCardPopUp popup;
    popup.showPopup(QString());
    QVERIFY(popup.isHidden());
    // A null id is ignored completely: it neither shows the popup nor is kept as its room.
    QVERIFY(popup.roomId().isNull());
    popup.showPopup(QStringLiteral("LP10002"));
    QVERIFY(popup.isVisible());
    // The popup is centred on the configured screen: (1920 - 280) / 2 = 820 and (1080 - 250) / 2 =
    // 415.
    QCOMPARE(popup.pos(), QPoint(820, 415));
    // A null id keeps what is shown and stored.
    popup.showPopup(QString());
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.roomId(), QStringLiteral("LP10002"));
}

void TstThanksPopups::prankPopupButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("entered");
    QTest::newRow("前往") << "pushButton_OK" << QStringList { QStringLiteral("LP10003") };
    QTest::newRow("留在本房") << "pushButton_Close" << QStringList {};
}

void TstThanksPopups::prankPopupButtons()
{
    QFETCH(QString, button);
    QFETCH(QStringList, entered);
    vUsePrankCardPopUp popup;
    QStringList seen;
    QList<bool> visibleAtSignal;
    // The visibility is recorded inside the handler, because after the click the popup is hidden
    // in either case and the order could no longer be seen.
    connect(&popup, &vUsePrankCardPopUp::sigEnterPrankRoom, &popup, [&](const QString& roomId) {
        seen << roomId;
        visibleAtSignal << popup.isVisible();
    });
    popup.showPopup(QStringLiteral("LP10003"));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QTest::mouseClick(popup.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(seen, entered);
    // For the stay button nothing was emitted, so the list is empty and this loop checks nothing.
    // The comparison of the entered rooms covers that row.
    for (bool visible : visibleAtSignal)
        QVERIFY2(visible, "the room id goes out before the popup closes");
    QVERIFY(popup.isHidden());
}

// The live manager's popup enters the named room as a prank-card entry.
void TstThanksPopups::prankPopupThroughLiveManager()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy enter(live, &VLiveMgr::sigEnterRoomByPanel);
    live->showUsePrankCardPopup(QStringLiteral("LP10010"));
    vUsePrankCardPopUp* popup = nullptr;
    // The popup is not handed out by the manager, so it is searched among the top-level windows.
    // The popups of the other tests are locals that are already destroyed and cannot be found by
    // mistake.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<vUsePrankCardPopUp*>(widget))
            popup = found;
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_OK")), Qt::LeftButton);
    QCOMPARE(enter.size(), 1);
    // The signal carries a whole room-entry record, which is unpacked from the spy to check that
    // the id given to the popup arrived unchanged.
    const stEnterRoom record = enter.first().first().value<stEnterRoom>();
    QCOMPARE(record.roomId, QStringLiteral("LP10010"));
    QCOMPARE(record.source, 23);
    QVERIFY(popup->isHidden());
}

CV_TEST_MAIN(TstThanksPopups)
#include "tst_thankspopups.moc"
