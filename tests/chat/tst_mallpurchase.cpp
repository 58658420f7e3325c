/*
 * Drives the purchase window and the success dialog against an in-process server and checks their
 * labels, pictures, log lines and signals. Before each test function and data row, init() starts a
 * new server, points the configured addresses at it and empties the gift map. A test then builds a
 * window, announces an entry through the live manager and reads the child widgets by object name.
 * Texts are expected as soon as announce() returns, while downloads are asynchronous, so picture
 * checks poll with a timeout. The server's request list shows which names were fetched and how
 * often.
 */
#include "CvLogCapture.h"
#include "CvResources.h"
#include "LoveCardPaySuc.h"
#include "MallGiftPurchase.h"
#include "PanelTestScope.h"
#include "VDeclarationPicture.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveMgr.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

namespace {
// Upper bound for the polling checks only; they go on as soon as their condition holds.
constexpr int kWaitMs = 30000;
// Shared by the windows under test and hornEntry(), so that an announced entry is the one the
// window looks for.
const QString kProp = QStringLiteral("P100");
// Path on the server that follows from the "KxResServer" value set in init(). A test that changes
// that value has to build its own folder, as pictureNames() does.
const QString kPicturePath = QStringLiteral("/kxres/app/images/activity/xuanyan/");

QLabel* label(QWidget& window, const char* name)
{
    // The name must be the object name of a QLabel below the window: findChild() gives null
    // otherwise, and the callers use the result directly.
    return window.findChild<QLabel*>(QLatin1String(name));
}

bool hasPicture(QLabel* label)
{
    // A label without a picture returns a null pixmap by value, so no pointer has to be tested.
    return !label->pixmap(Qt::ReturnByValue).isNull();
}

stMallGift hornEntry(qint64 price, int left, const QString& picture)
{
    stMallGift gift;
    gift.id = kProp;
    gift.name = QStringLiteral("horn");
    gift.displayName = QStringLiteral("千里传音");
    gift.price = price;
    gift.pictureName = picture;
    gift.purchasesLeft = left;
    // Holds both markup and a line break, because rich text drops the tags and turns the line
    // break into a space. priceTexts() expects exactly that.
    gift.usageNotes = QStringLiteral("<b>全站</b>可见\n每条30字以内");
    return gift;
}

// The entry as the shop list would announce it.
void announce(const stMallGift& gift)
{
    // The signal carries no entry, so the map has to be filled before it is emitted. Announcing
    // the same id again makes an open window show the new values.
    VLiveMgr::getInstance()->getMallGiftMap().insert(gift.id, gift);
    emit VLiveMgr::getInstance()->sigMallListInfoUpdate();
}

// A failed check in here marks the running test as failed but returns only from this helper; the
// calling test goes on.
void saveShot(QWidget& window, const QString& name)
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the pictures are embedded resources
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
}
} // namespace

class TstMallPurchase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void priceTexts_data();
    void priceTexts();
    void purchasesLeft_data();
    void purchasesLeft();
    void emptyPropId();
    void pictureNames_data();
    void pictureNames();
    void localPicture();
    void lateAnswerForAnotherName();
    void successCards();
    void successConfirmOpensThePage();
    void showingClosesTheSuccessDialog();
    void screenshots();

private:
    // Requests the server saw under a folder.
    QList<VDevHttpRequest> requestsUnder(const QString& folder) const
    {
        QList<VDevHttpRequest> found;
        for (const VDevHttpRequest& request : m_server->httpRequests())
            if (request.path.startsWith(folder))
                found.append(request);
        return found;
    }
    // Counts requests below kPicturePath only, so pages and other resources do not disturb the
    // number.
    int pictureRequests() const { return requestsUnder(kPicturePath).size(); }

    PanelTestScope m_scope;
    std::unique_ptr<VDevServer> m_server;
};

void TstMallPurchase::init()
{
    // If a check in init() fails, Qt Test does not run the test function, so the tests can use
    // m_server without testing it.
    QVERIFY(m_scope.enter());
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The picture path is appended to this value as it stands, so the closing slash is needed to
    // get "/kxres/" followed by "app/images/activity/xuanyan/".
    config->setConfig(QStringLiteral("KxResServer"), m_server->httpBase() + QStringLiteral("/kxres/"));
    config->setConfig(QStringLiteral("H5WebServer"), m_server->httpBase() + QStringLiteral("/h5/"));
    // The map belongs to the live manager's shared instance and would otherwise carry an entry
    // over from an earlier test.
    VLiveMgr::getInstance()->getMallGiftMap().clear();
}

void TstMallPurchase::cleanup()
{
    // The reverse of init(): the server goes before the scope it was started in is left.
    m_server.reset();
    m_scope.leave();
}

void TstMallPurchase::priceTexts_data()
{
    QTest::addColumn<qint64>("diamonds");
    QTest::addColumn<QString>("text");
    // One yuan is 100 diamonds, and trailing zeros are dropped: 150 gives 1.5 rather than 1.50,
    // and 10000 gives 100 without a decimal point.
    QTest::newRow("1") << qint64(1) << QStringLiteral("0.01元/1钻石");
    QTest::newRow("150") << qint64(150) << QStringLiteral("1.5元/150钻石");
    QTest::newRow("10000") << qint64(10000) << QStringLiteral("100元/10000钻石");
    QTest::newRow("123") << qint64(123) << QStringLiteral("1.23元/123钻石");
    QTest::newRow("0") << qint64(0) << QStringLiteral("0元/0钻石");
}

void TstMallPurchase::priceTexts()
{
    QFETCH(qint64, diamonds);
    QFETCH(QString, text);
    QCOMPARE(MallGiftPurchase::priceText(diamonds), text);
    // The window is built while the map is still empty, so the texts below can only have come with
    // the announcement.
    MallGiftPurchase window(kProp);
    announce(hornEntry(diamonds, 3, QString()));
    QCOMPARE(label(window, "labelPrice")->text(), text);
    QCOMPARE(label(window, "name")->text(), QStringLiteral("千里传音"));
    // The notes are rich text: the markup formats, it does not show.
    QCOMPARE(window.findChild<QTextBrowser*>(QStringLiteral("introduction"))->toPlainText(),
             QStringLiteral("全站可见 每条30字以内"));
}

void TstMallPurchase::purchasesLeft_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("buys");
    // The range of the count box is 0 to 0 when nothing is left and 1 to the number left
    // otherwise.
    QTest::newRow("none left") << 0 << 0 << 0 << QStringLiteral("今日限购数量已购完") << false;
    // A negative number counts as sold out: the box ends at 0, not at -2.
    QTest::newRow("below zero") << -2 << 0 << 0 << QStringLiteral("今日限购数量已购完") << false;
    QTest::newRow("one left") << 1 << 1 << 1 << QStringLiteral("今日限购1个") << true;
    QTest::newRow("99 left") << 99 << 1 << 99 << QStringLiteral("今日限购99个") << true;
}

// The count box follows today's limit; "购买" hands a count of at least 1 on.
void TstMallPurchase::purchasesLeft()
{
    QFETCH(int, left);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, limit);
    QFETCH(bool, buys);
    MallGiftPurchase window(kProp);
    announce(hornEntry(100, left, QString()));
    auto* count = window.findChild<QSpinBox*>(QStringLiteral("spinBox"));
    QCOMPARE(count->minimum(), minimum);
    QCOMPARE(count->maximum(), maximum);
    QCOMPARE(label(window, "labelLimit")->text(), limit);
    // Picks the largest count on offer, 99 in the last row; in the sold-out rows this is 0, and
    // the click must buy nothing.
    count->setValue(maximum);
    CvLogCapture log;
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("buy")), Qt::LeftButton);
    // The purchase is observed through the live manager's log line, for example:
    // VLiveMgr::buyMallGift "P100" 99.
    QCOMPARE(log.joined().contains(QStringLiteral("VLiveMgr::buyMallGift \"%1\" %2").arg(kProp).arg(maximum)), buys);
    // The line above would also miss a call with another id or count, so the sold-out rows must
    // not mention the purchase at all.
    QCOMPARE(log.joined().contains(QStringLiteral("buyMallGift")), buys);
}

void TstMallPurchase::emptyPropId()
{
    // Braces are needed here: with parentheses the line would declare a function instead of a
    // window.
    MallGiftPurchase window { QString() };
    // The entry belongs to kProp, so a window without an id must ignore it. Taking its price of 1
    // would turn the label into "0.01元/1钻石".
    announce(hornEntry(1, 3, QStringLiteral("card.png")));
    QCOMPARE(label(window, "labelPrice")->text(), QStringLiteral("100元/10000钻石"));
    CvLogCapture log;
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("buy")), Qt::LeftButton);
    QVERIFY(log.joined().contains(QStringLiteral("千里传音ID为空")));
    QVERIFY(!log.joined().contains(QStringLiteral("buyMallGift")));
    QCOMPARE(pictureRequests(), 0);
}

void TstMallPurchase::pictureNames_data()
{
    QTest::addColumn<QString>("server"); // "KxResServer" below the server's address
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fetched"); // asked for and stored in "res/images"
    QTest::addColumn<bool>("shown");
    QTest::newRow("bare name") << "/kxres/"
                               << "card.png" << true << true;
    // Joined to the server's address as it is, also without a closing "/".
    QTest::newRow("server without closing slash") << "/kxres/x"
                                                  << "card.png" << true << true;
    // From here to the row "empty" the names are refused: they hold a separator, are ".." or are
    // empty, and so do not name a file directly inside the picture folder.
    QTest::newRow("folder part") << "/kxres/"
                                 << "a/card.png" << false << false;
    QTest::newRow("parent folder") << "/kxres/"
                                   << "../card.png" << false << false;
    // Has no separator, yet it would lead out of the folder, so a test for slashes alone is not
    // enough.
    QTest::newRow("parent alone") << "/kxres/"
                                  << ".." << false << false;
    QTest::newRow("backslash") << "/kxres/"
                               << "..\\card.png" << false << false;
    QTest::newRow("empty") << "/kxres/"
                           << "" << false << false;
    // Separates the two outcomes: the body arrives and is stored, but it does not decode as an
    // image and the label stays empty.
    QTest::newRow("not a picture") << "/kxres/test/"
                                   << "notimage.png" << true << false;
}

// Only bare names are looked up and fetched; only pictures are shown.
void TstMallPurchase::pictureNames()
{
    QFETCH(QString, server);
    QFETCH(QString, name);
    QFETCH(bool, fetched);
    QFETCH(bool, shown);
    // Replaces the address from init() for this row, and has to come before the announcement that
    // starts the download.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxResServer"), m_server->httpBase() + server);
    CvLogCapture log;
    MallGiftPurchase window(kProp);
    announce(hornEntry(100, 3, name));
    QLabel* image = label(window, "image");
    const QString stored = QDir(QLatin1String(VDeclarationPicture::kFolder)).filePath(name);
    if (fetched) {
        // The server "/kxres/x" gives "/kxres/xapp/images/activity/xuanyan/", which shows that no
        // slash is added.
        const QString folder = server + QStringLiteral("app/images/activity/xuanyan/");
        QTRY_COMPARE_WITH_TIMEOUT(requestsUnder(folder).size(), 1, kWaitMs);
        QCOMPARE(requestsUnder(folder).first().path, folder + name);
        QCOMPARE(requestsUnder(folder).first().rawQuery, QStringLiteral("imageView2/0/w/128/h/128"));
        // The live manager stores any body; the label shows it only as a picture.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stored), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(hasPicture(image), shown, kWaitMs);
        // Looks at the stored file itself, because in the row "not a picture" the label is empty
        // from the start and the check above holds at once.
        QCOMPARE(QImage(stored).isNull(), !shown);
    } else {
        // Refused before the file test and before any download.
        QVERIFY(!hasPicture(image));
        // The live manager has its own refusal of names; a missing log line shows that the window
        // did not even ask it.
        QVERIFY(!log.joined().contains(QStringLiteral("downloadFile refused name")));
        QCOMPARE(m_server->httpRequests().size(), 0);
        // Relies on the row starting without the folder, so files stored by earlier rows must be
        // gone by now.
        QVERIFY(!QDir(QLatin1String(VDeclarationPicture::kFolder)).exists());
    }
}

// A picture already in "res/images" is shown without a download; a stored
// file that is no picture is fetched again.
void TstMallPurchase::localPicture()
{
    QVERIFY(QDir().mkpath(QLatin1String(VDeclarationPicture::kFolder)));
    QImage picture(20, 20, QImage::Format_ARGB32);
    // One solid colour, so that the pixel tested below is red whatever size the label scales the
    // picture to.
    picture.fill(Qt::red);
    QVERIFY(picture.save(QStringLiteral("res/images/local.png")));
    MallGiftPurchase window(kProp);
    announce(hornEntry(100, 3, QStringLiteral("local.png")));
    // Checked without waiting: a local picture has to be there when announce() returns.
    QVERIFY(hasPicture(label(window, "image")));
    QCOMPARE(label(window, "image")->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5), QColor(Qt::red));
    QFile broken(QStringLiteral("res/images/broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing writes the buffered bytes out before the window reads the file.
    broken.close();
    announce(hornEntry(100, 3, QStringLiteral("broken.png")));
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(window, "image")), kWaitMs);
    // One request in all: local.png caused none and broken.png caused one.
    QCOMPARE(pictureRequests(), 1);
    QVERIFY(!QImage(QStringLiteral("res/images/broken.png")).isNull());
}

// A download that ends after the entry named another picture changes nothing.
void TstMallPurchase::lateAnswerForAnotherName()
{
    MallGiftPurchase window(kProp);
    announce(hornEntry(100, 3, QStringLiteral("first.png")));
    // This name is refused, so it clears the way for the check: it brings neither a request nor a
    // picture, and a picture in the label could only be the late first.png.
    announce(hornEntry(100, 3, QStringLiteral("../second.png")));
    QTRY_COMPARE_WITH_TIMEOUT(pictureRequests(), 1, kWaitMs);
    // The live manager stores the file and then the label's handler runs.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("res/images/first.png")), kWaitMs);
    QVERIFY(!hasPicture(label(window, "image")));
}

// Both sides filled; a side with an empty id keeps what it showed.
void TstMallPurchase::successCards()
{
    LoveCardPaySuc dialog;
    dialog.showCards({ QStringLiteral("L1"), QStringLiteral("宣言卡"), QStringLiteral("left.png"), 2 },
                     { QStringLiteral("R1"), QStringLiteral("<b>告白</b>"), QStringLiteral("right.png"), 1 });
    QCOMPARE(label(dialog, "labelCountLeft")->text(), QStringLiteral("宣言卡X2"));
    QCOMPARE(label(dialog, "labelCountRight")->text(), QStringLiteral("<b>告白</b>X1"));
    // Card names are shown literally, tags included, unlike the usage notes of the purchase
    // window, which are rich text.
    QCOMPARE(label(dialog, "labelCountRight")->textFormat(), Qt::PlainText);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(dialog, "labelImageLeft")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(dialog, "labelImageRight")), kWaitMs);
    const QList<VDevHttpRequest> asked = requestsUnder(kPicturePath);
    QCOMPARE(asked.size(), 2);
    // The dialog asks for its own size, 132 by 126, where the purchase window asks for 128 by 128.
    for (const VDevHttpRequest& request : asked)
        QCOMPARE(request.rawQuery, QStringLiteral("imageView2/0/w/132/h/126"));
    // The new left card has a refused picture name, so the old picture must go instead of staying
    // beside the new text. The empty braces give the right side an empty id.
    dialog.showCards({ QStringLiteral("L2"), QStringLiteral("新卡"), QStringLiteral("../x.png"), 5 }, {});
    QCOMPARE(label(dialog, "labelCountLeft")->text(), QStringLiteral("新卡X5"));
    QVERIFY(!hasPicture(label(dialog, "labelImageLeft")));
    QCOMPARE(label(dialog, "labelCountRight")->text(), QStringLiteral("<b>告白</b>X1"));
    QVERIFY(hasPicture(label(dialog, "labelImageRight")));
    QCOMPARE(pictureRequests(), 2);
}

void TstMallPurchase::successConfirmOpensThePage()
{
    // Needs CV_SOURCE_DIR to point at the source tree, since the test reads the real page table
    // from there.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/H5WebConfig.json");
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(table));
    const QString page = vH5WebConfigMgr::getInstance()->getURLByDefine(LoveCardPaySuc::kDeclarationPageDefine);
    QVERIFY(page.endsWith(QStringLiteral("horn/confirm.html")));
    // The spy has to exist before the click, as it records only signals emitted after its
    // creation.
    QSignalSpy opened(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    LoveCardPaySuc dialog;
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(opened.size(), 1);
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(opened.first(), (QVariantList { page, true, false }));
    dialog.show();
    // Emits the signal directly, so the test need not hit the link text with the mouse. The link
    // closes the dialog too, but the spy's count stays at 1 because no page is opened.
    emit label(dialog, "labelLink")->linkActivated(QStringLiteral("1"));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(opened.size(), 1);
}

void TstMallPurchase::showingClosesTheSuccessDialog()
{
    MallGiftPurchase window(kProp);
    // Stands for a success dialog still open from an earlier purchase when the window is shown
    // again.
    window.paySuccess()->show();
    QVERIFY(window.paySuccess()->isVisible());
    window.show();
    QVERIFY(!window.paySuccess()->isVisible());
}

void TstMallPurchase::screenshots()
{
    MallGiftPurchase window(kProp);
    window.show();
    announce(hornEntry(150, 5, QStringLiteral("horn.png")));
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(window, "image")), kWaitMs);
    saveShot(window, QStringLiteral("mall-purchase.png"));
    // No wait is needed before this shot: horn.png was stored by the download above and is now
    // read locally.
    announce(hornEntry(10000, 0, QStringLiteral("horn.png")));
    saveShot(window, QStringLiteral("mall-purchase-soldout.png"));
    LoveCardPaySuc dialog;
    dialog.showCards({ QStringLiteral("L1"), QStringLiteral("宣言卡"), QStringLiteral("left.png"), 2 },
                     { QStringLiteral("R1"), QStringLiteral("告白卡"), QStringLiteral("right.png"), 1 });
    dialog.show();
    // The two downloads can end in either order, so both are awaited before the shot.
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(dialog, "labelImageRight")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hasPicture(label(dialog, "labelImageLeft")), kWaitMs);
    saveShot(dialog, QStringLiteral("love-card-success.png"));
}

// Supplies main(); the moc include after it is needed because the Q_OBJECT class is defined in a
// source file.
CV_WEBENGINE_TEST_MAIN(TstMallPurchase)
#include "tst_mallpurchase.moc"
