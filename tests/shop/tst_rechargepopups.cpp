// The recharge popups: the QR-code dialog, the agreement page of the local
// server, the success popup and the daily consumption-limit card with its
// "今日不再提醒" against the local server.
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "KxServerComm.h"
#include "PromiseOutcome.h"
#include "QRCodeInfo.h"
#include "QRCodeTool.h"
#include "ShopCursors.h"
#include "UiDemo.h"
#include "UserCmd.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VDevAccounts.h"
#include "VDevConsumeLimitCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vPaymentProtocol.h"
#include "vPaymentSuccess.h"
#include "vQRCode.h"
#include "WebEngineTestMain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

// Upper bound for the waits below. The QTRY macros and QSignalSpy::wait() return as soon as their
// condition holds, so only a failing run takes this long.
constexpr int kWaitMs = 30000;
const QString kUser = QStringLiteral("10001");
// Key under which the server's received requests are counted and delayed. It has to match the
// command the client sends, otherwise the isEmpty() checks would pass without proving anything.
const QString kSilenceCommand = QStringLiteral("UserCmd.todayNotTipsConsumeLimit");
const QString kAgreementPath = QLatin1String(VDevConsumeLimitCommands::kAgreementPage);

// Searches the whole widget tree below parent by object name and type. The result is null when
// either does not match, so callers that use it directly rely on the name being present in the
// form.
template <class T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

QString labelText(QWidget* parent, const char* name)
{
    return child<QLabel>(parent, name)->text();
}

// Expected picture for a text. Only the text is set and the other fields keep their defaults; the
// comparisons rely on equal text giving an equal picture.
QImage codeImage(const QString& text)
{
    QRCodeTool tool;
    QRCodeInfo info;
    info.text = text;
    return tool.createSquareQrCode(info);
}

// Picture a label currently shows, or a null image when it has none. A pixmap may hold its pixels
// in another format than the image it was made from, so both sides of a comparison are converted
// to RGB32 first.
QImage labelImage(QWidget* parent, const char* name)
{
    const QPixmap shown = child<QLabel>(parent, name)->pixmap(Qt::ReturnByValue);
    return shown.isNull() ? QImage() : shown.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// QTest runs init() and cleanup() around each test function and each data row, so a test starts
// with a new server, a new session and an empty notice list. A function named like a test plus
// "_data" supplies the rows for that test.
class TstRechargePopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void qrCodeShowsCode_data();
    void qrCodeShowsCode();
    void qrCodeNullPixmapKeepsPicture();
    void qrCodeCloses_data();
    void qrCodeCloses();

    void agreementLoadsServerPage();
    void agreementAddressFollowsServerClock();
    void agreementConfirmFollowsTick();
    void agreementResult_data();
    void agreementResult();

    void successPopupForm();
    void successPopupCloses();

    void limitCardForm();
    void limitCardSetRemind();
    void limitCardConfirmCloses();
    void limitCardSilencesTheDay();
    void limitCardFailureSilent();
    void limitCardClosedBeforeAnswer();

    void demoPictures();

private:
    bool startSession();
    // Valid only between init() and cleanup(), while m_server holds a server.
    VDevServer& server() { return *m_server; }

    std::unique_ptr<VDevServer> m_server;
    // Texts received through sigPopupNotify during the current test. Several tests expect it to
    // stay empty, which shows that a step told the user nothing.
    QStringList m_notices;
};

void TstRechargePopups::initTestCase()
{
    cv::resourcesAnchor();
}

void TstRechargePopups::init()
{
    m_notices.clear();
    // CV_SOURCE_DIR must point at the source tree. When it is unset the path begins at the file
    // system root, and the table is looked for in /config/dataTable/.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("H5WebConfig.json")));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(startSession());
    // The address comes from the server just created, so it is written anew for each test and
    // before any agreement dialog is constructed.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"),
                                            server().httpBase() + QStringLiteral("/h5/"));
    connect(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify, this,
            [this](const QString& text) { m_notices.append(text); });
}

void TstRechargePopups::cleanup()
{
    // This object lives through all tests and init() connects it every time. A connection left on
    // a surviving session would append each notice more than once.
    disconnect(VLiveSession::getInstance(), nullptr, this, nullptr);
    // The client is shut down while its server still exists. resetAll() comes last because the
    // steps before it still fetch instances through getInstance().
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The server with a session of kUser that the client's requests carry.
bool TstRechargePopups::startSession()
{
    // Any false from here fails the QVERIFY in init(), so no test body runs without a session.
    if (!useBuilderServer(server()))
        return false;
    const VDevAccounts::Session* session = server().accounts().openSession(kUser);
    if (!session)
        return false;
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kUser);
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("30000"));
    return true;
}

void TstRechargePopups::qrCodeShowsCode_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("text");
    QTest::newRow("wechat") << 30 << QStringLiteral("微信") << QStringLiteral("weixin://wxpay/bizpayurl?pr=demo30");
    QTest::newRow("alipay") << 3000 << QStringLiteral("支付宝") << QStringLiteral("https://qr.example.test/pay/3000");
}

void TstRechargePopups::qrCodeShowsCode()
{
    QFETCH(int, amount);
    QFETCH(QString, channel);
    QFETCH(QString, text);
    QWidget window;
    window.resize(602, 643);
    // Declared after its parent so that it is destroyed first. In the reverse order the parent
    // would delete a dialog that lives on the stack.
    vQRCode dialog(&window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("充值中心"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // Before the first showQRCode() the labels hold only the fixed words; the channel is added to
    // them below.
    QCOMPARE(labelText(&dialog, "labelTitle"), QStringLiteral("支付"));
    QCOMPARE(labelText(&dialog, "labelTool"), QStringLiteral("请使用"));
    const QImage code = codeImage(text);
    // Without this check a failed encoding would give a null picture, which the dialog ignores.
    QVERIFY(!code.isNull());
    window.show();
    // The call also shows the dialog, so the test never calls show() on it.
    dialog.showQRCode(amount, channel, QPixmap::fromImage(code));
    QVERIFY(dialog.isVisible());
    // The channel goes in front of the title and behind the hint: "微信" gives "微信支付" and "请使用微信".
    QCOMPARE(labelText(&dialog, "labelTitle"), channel + QStringLiteral("支付"));
    QCOMPARE(labelText(&dialog, "labelTool"), QStringLiteral("请使用") + channel);
    QVERIFY(child<QLabel>(&dialog, "labelTool")->isVisible());
    // The amount is inserted as plain digits without a group separator, so 3000 appears as "3000".
    QCOMPARE(labelText(&dialog, "labelMoney"),
             QStringLiteral("<font style = 'font-size:24px; color:#3698ff;'>%1</font>"
                            "<font style = 'font-size:16px; color:black;'> 元</font>")
                 .arg(amount));
    auto* picture = child<QLabel>(&dialog, "labelQRCode");
    // The label has a fixed place but takes the size of the picture it is given, so the code is
    // shown unscaled.
    QCOMPARE(picture->pos(), QPoint(156, 162));
    QCOMPARE(picture->size(), code.size());
    QCOMPARE(labelImage(&dialog, "labelQRCode"), code.convertToFormat(QImage::Format_RGB32));
    // Counter-check: one more letter in the text must give another picture. Otherwise the
    // comparison above would also pass if all texts were drawn alike.
    QVERIFY(labelImage(&dialog, "labelQRCode")
            != codeImage(text + QStringLiteral("x")).convertToFormat(QImage::Format_RGB32));
}

// A null code leaves the earlier picture; after clearAndHide the label is empty.
void TstRechargePopups::qrCodeNullPixmapKeepsPicture()
{
    vQRCode dialog;
    const QImage code = codeImage(QStringLiteral("order-1"));
    dialog.showQRCode(10, QStringLiteral("微信"), QPixmap::fromImage(code));
    dialog.showQRCode(20, QStringLiteral("支付宝"), QPixmap());
    QCOMPARE(labelImage(&dialog, "labelQRCode"), code.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(labelText(&dialog, "labelTitle"), QStringLiteral("支付宝支付"));
    // The angle brackets tie the match to the whole amount between the font tags: ">20<" matches
    // neither 10 nor 200.
    QVERIFY(labelText(&dialog, "labelMoney").contains(QStringLiteral(">20<")));
    dialog.clearAndHide();
    QVERIFY(dialog.isHidden());
    QVERIFY(labelImage(&dialog, "labelQRCode").isNull());
    QVERIFY(labelText(&dialog, "labelMoney").isEmpty());
    // After clearing there is no earlier picture to keep, so a null code leaves the label empty,
    // yet the dialog still opens.
    dialog.showQRCode(30, QStringLiteral("微信"), QPixmap());
    QVERIFY(labelImage(&dialog, "labelQRCode").isNull());
    QVERIFY(dialog.isVisible());
}

void TstRechargePopups::qrCodeCloses_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close") << QStringLiteral("pushButtonClose");
    QTest::newRow("return") << QStringLiteral("pushButtonReturn");
}

// Both buttons must hide the dialog and emit sigCloseEvent exactly once, without sigExitEvent.
// click() runs the connected slots before it returns, so the results are checked without waiting.
void TstRechargePopups::qrCodeCloses()
{
    QFETCH(QString, button);
    vQRCode dialog;
    QSignalSpy closed(&dialog, &vQRCode::sigCloseEvent);
    QSignalSpy exited(&dialog, &vQRCode::sigExitEvent);
    dialog.showQRCode(6, QStringLiteral("微信"), QPixmap::fromImage(codeImage(QStringLiteral("order-2"))));
    QVERIFY(dialog.isVisible());
    auto* push = dialog.findChild<QPushButton*>(button);
    QVERIFY(push);
    push->click();
    QVERIFY(dialog.isHidden());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(exited.count(), 0);
}

// The agreement page of define 25 under "H5WebServer", with the server time
// as query; the dialog logs nothing.
void TstRechargePopups::agreementLoadsServerPage()
{
    // Capturing starts before the constructor because the page address is already set there.
    CvLogCapture log;
    // The QPointer turns null when the dialog is deleted, which is how the end of the test sees
    // that closing freed it. The delete-on-close attribute is set by the test here, while the
    // limit card brings its own.
    QPointer<vPaymentProtocol> dialog = new vPaymentProtocol;
    QVERIFY2(!log.joined().contains(kAgreementPath), qPrintable(log.joined()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("充值协议"));
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    auto* web = child<QWebEngineView>(dialog, "webEngineView");
    QVERIFY(web);
    QCOMPARE(web->contextMenuPolicy(), Qt::NoContextMenu);
    QSignalSpy finished(web, &QWebEngineView::loadFinished);
    dialog->show();
    // wait() only notices a new signal, so one that already arrived during show() is covered by
    // the count.
    QVERIFY(finished.count() > 0 || finished.wait(kWaitMs));
    QCOMPARE(finished.first().first().toBool(), true);
    // The title reaches the view separately from loadFinished, so it is polled rather than read
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(web->title(), QStringLiteral("用户充值服务协议"), kWaitMs);
    const QList<VDevHttpRequest> asked = server().httpRequests(kAgreementPath);
    QCOMPARE(asked.size(), 1);
    // The whole query is the number, without a key. Text that is not a number converts to 0 and
    // then fails the comparison with the server time.
    const qint64 seconds = asked.first().rawQuery.toLongLong();
    // The address was built earlier than this line runs, so the two times may differ by the
    // loading time.
    QVERIFY(qAbs(seconds - VLiveSession::getInstance()->getServerTime()) < 60);
    QCOMPARE(dialog->pageUrl().toString(),
             server().httpBase() + kAgreementPath + QStringLiteral("?") + QString::number(seconds));
    dialog->close();
    // Delete-on-close defers the deletion to the event loop, which this macro keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
}

// Two openings a second apart by the server's clock ask two addresses.
void TstRechargePopups::agreementAddressFollowsServerClock()
{
    VLiveSession* session = VLiveSession::getInstance();
    const qint64 base = 1766102400000; // a whole second
    session->updateServerClock(base);
    // getServerTime() counts in seconds while updateServerClock() takes milliseconds:
    // 1766102400000 gives 1766102400. Starting on a whole second leaves almost a full second
    // before the value changes, so the dialog built next gets the same one.
    const qint64 first = session->getServerTime();
    vPaymentProtocol one;
    // Moved between the two constructors, since a dialog fixes its address when it is built. The
    // first keeps 1766102400 and the second gets at least 1766102401.
    session->updateServerClock(base + 1000);
    vPaymentProtocol two;
    QCOMPARE(one.pageUrl().query(), QString::number(first));
    QVERIFY(one.pageUrl() != two.pageUrl());
    // At least 1 rather than exactly 1, because real time may also pass between the two dialogs.
    QVERIFY(two.pageUrl().query().toLongLong() - first >= 1);
    QCOMPARE(one.pageUrl().path(), kAgreementPath);
}

void TstRechargePopups::agreementConfirmFollowsTick()
{
    vPaymentProtocol dialog;
    auto* box = child<QCheckBox>(&dialog, "checkBoxAgree");
    auto* confirm = child<QPushButton>(&dialog, "pushButtonConfirm");
    QCOMPARE(box->text(), QStringLiteral("我已认真阅读并同意以上协议"));
    QCOMPARE(confirm->text(), QStringLiteral("确认"));
    QVERIFY(!box->isChecked());
    QVERIFY(!confirm->isEnabled());
    // The button follows the box both ways, so removing the tick has to lock it again.
    box->setChecked(true);
    QVERIFY(confirm->isEnabled());
    box->setChecked(false);
    QVERIFY(!confirm->isEnabled());
    QCOMPARE(ownCursors(&dialog), QStringList());
}

void TstRechargePopups::agreementResult_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("result");
    // The numbers are QDialog's own results: Accepted is 1 and Rejected is 0.
    QTest::newRow("confirmed") << true << 1;
    QTest::newRow("closed") << false << 0;
}

// The recharge window's use: open() on itself, a non-zero result ticks its box.
void TstRechargePopups::agreementResult()
{
    QFETCH(bool, confirm);
    QFETCH(int, result);
    QWidget window;
    QCheckBox windowBox(&window);
    window.show();
    QPointer<vPaymentProtocol> dialog = new vPaymentProtocol(&window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    // The box is the context object, so the connection ends with it and the lambda cannot touch a
    // destroyed box.
    connect(dialog.data(), &QDialog::finished, &windowBox, [&windowBox](int code) {
        if (code != 0)
            windowBox.setChecked(true);
    });
    // open() returns at once, unlike exec(), so the test can go on to click the buttons.
    dialog->open();
    if (confirm) {
        // The tick has to come first: click() does nothing on a disabled button.
        child<QCheckBox>(dialog, "checkBoxAgree")->setChecked(true);
        child<QPushButton>(dialog, "pushButtonConfirm")->click();
    } else {
        child<QPushButton>(dialog, "pushButtonClose")->click();
    }
    // Exactly one finished signal, so neither button may end the dialog a second time while it
    // closes.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    QCOMPARE(windowBox.isChecked(), confirm);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
}

void TstRechargePopups::successPopupForm()
{
    vPaymentSuccess popup;
    QCOMPARE(popup.windowTitle(), QStringLiteral("支付结果"));
    QCOMPARE(popup.size(), QSize(492, 459));
    QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(labelText(&popup, "labelTitle"), QStringLiteral("支付结果"));
    QCOMPARE(labelText(&popup, "labelResult"), QStringLiteral("支付成功"));
    QCOMPARE(child<QLabel>(&popup, "labelImage")->geometry(), QRect(183, 155, 124, 124));
    const QImage picture = labelImage(&popup, "labelImage");
    QVERIFY(!picture.isNull());
    // A picture that exists may still show nothing, so its content is checked as well.
    QVERIFY(!UiDemo::isBlank(picture));
    QCOMPARE(ownCursors(&popup), QStringList());
}

// Its close button and any other close emit sigCloseEvent; the popup is only hidden.
void TstRechargePopups::successPopupCloses()
{
    QWidget window;
    window.resize(602, 643);
    vPaymentSuccess popup(&window);
    // The signal closes the parent window, so a single click on the popup must hide both.
    connect(&popup, &vPaymentSuccess::sigCloseEvent, &window, &QWidget::close);
    QSignalSpy closed(&popup, &vPaymentSuccess::sigCloseEvent);
    window.show();
    popup.show();
    child<QPushButton>(&popup, "pushButtonClose")->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(popup.isHidden());
    QVERIFY(window.isHidden());
    // The popup is shown a second time, which works because closing does not delete it.
    window.show();
    popup.show();
    // This close bypasses the button. The spy keeps counting from the first round, so the expected
    // total is 2.
    QVERIFY(popup.close());
    QCOMPARE(closed.count(), 2);
}

void TstRechargePopups::limitCardForm()
{
    // On the heap because the card sets delete-on-close itself. This test never closes it and
    // deletes it by hand at the end.
    QPointer<vDailyComsumptionLimitWidget> card = new vDailyComsumptionLimitWidget;
    QCOMPARE(card->objectName(), QStringLiteral("vDailyComsumptionLimitWidget"));
    QCOMPARE(card->windowTitle(), QStringLiteral("每日消费提醒"));
    QCOMPARE(card->size(), QSize(292, 326));
    QVERIFY(card->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(card->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(card->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(labelText(card, "label_limitText"), QStringLiteral("今日消费已达设置额，请理性消费"));
    QCOMPARE(child<QPushButton>(card, "pushButton_setRemind")->text(), QStringLiteral("设置提醒"));
    QCOMPARE(child<QPushButton>(card, "pushButton_confirm")->text(), QStringLiteral("确定"));
    QCOMPARE(child<QPushButton>(card, "pushButton_noRemind")->text(), QStringLiteral("今日不再提醒"));
    QCOMPARE(child<QPushButton>(card, "pushButton_confirm")->geometry(), QRect(19, 230, 255, 48));
    QVERIFY(!labelImage(card, "label_arrow").isNull());
    QCOMPARE(ownCursors(card), QStringList());
    delete card;
}

void TstRechargePopups::limitCardSetRemind()
{
    // A stack object is possible here only because this button leaves the card open; closing it
    // would delete an object that was not allocated with new.
    vDailyComsumptionLimitWidget card;
    card.show();
    child<QPushButton>(&card, "pushButton_setRemind")->click();
    // The hint arrives through the session's sigPopupNotify, and no silence request is sent for
    // it.
    QCOMPARE(m_notices, QStringList { QStringLiteral("请去APP设置每日消费额度") });
    QVERIFY(card.isVisible());
    QVERIFY(server().requests(kSilenceCommand).isEmpty());
}

void TstRechargePopups::limitCardConfirmCloses()
{
    QPointer<vDailyComsumptionLimitWidget> card = new vDailyComsumptionLimitWidget;
    card->show();
    child<QPushButton>(card, "pushButton_confirm")->click();
    QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), kWaitMs);
    // Confirming only closes the card; it must not silence the day.
    QVERIFY(server().requests(kSilenceCommand).isEmpty());
    QVERIFY(m_notices.isEmpty());
}

// Before: spending past the limit pushes a notice; after the card's answer the
// day's further spending pushes none.
void TstRechargePopups::limitCardSilencesTheDay()
{
    const double limit = VDevConsumeLimitCommands::kDemoDailyLimit;
    // addSpending() returns whether a notice was pushed. Half the limit pushes none; the second
    // half reaches the limit exactly, and that is already enough for the first notice.
    QVERIFY(!VDevConsumeLimitCommands::addSpending(server(), kUser, limit / 2));
    QVERIFY(VDevConsumeLimitCommands::addSpending(server(), kUser, limit / 2));
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(server(), kUser), 1);
    QPointer<vDailyComsumptionLimitWidget> card = new vDailyComsumptionLimitWidget;
    card->show();
    child<QPushButton>(card, "pushButton_noRemind")->click();
    // The card closes itself once the answer is in, so when the pointer is null the request can be
    // counted without another wait.
    QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), kWaitMs);
    QCOMPARE(server().requests(kSilenceCommand).size(), 1);
    QVERIFY(VDevConsumeLimitCommands::silencedToday(server(), kUser));
    // Spending is still added up while the notices are silenced. Two halves and one whole make the
    // 2 * limit expected below.
    QVERIFY(!VDevConsumeLimitCommands::addSpending(server(), kUser, limit));
    // A direct notify() respects the silence too, so the count stays at 1.
    QVERIFY(!VDevConsumeLimitCommands::notify(server(), kUser));
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(server(), kUser), 1);
    QCOMPARE(VDevConsumeLimitCommands::spentToday(server(), kUser), 2 * limit);
    QVERIFY(m_notices.isEmpty());
    // Another user is still told.
    QVERIFY(VDevConsumeLimitCommands::addSpending(server(), QStringLiteral("10010"), limit));
    // The next day by the server's clock the notices come again.
    server().setServerTimeOffsetMs(24 * 3600 * 1000);
    // The offset is 24 * 3600 * 1000 = 86400000 ms, one day, which still fits an int. The silence
    // and the spent sum both start over.
    QVERIFY(!VDevConsumeLimitCommands::silencedToday(server(), kUser));
    QCOMPARE(VDevConsumeLimitCommands::spentToday(server(), kUser), 0.0);
    QVERIFY(VDevConsumeLimitCommands::addSpending(server(), kUser, limit));
    // The notice count is not reset with the day: one from the first day and one from the second.
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(server(), kUser), 2);
}

// A refused answer closes the card too, with nothing shown or logged; the
// day stays open.
void TstRechargePopups::limitCardFailureSilent()
{
    // The refusal has to be in place before the click that sends the request.
    VDevConsumeLimitCommands::setRefusal(server(), 2101, QStringLiteral("设置失败，请稍后再试"));
    QPointer<vDailyComsumptionLimitWidget> card = new vDailyComsumptionLimitWidget;
    card->show();
    // Created after show(), so it records only what the click and the answer log.
    CvLogCapture log;
    child<QPushButton>(card, "pushButton_noRemind")->click();
    QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), kWaitMs);
    QVERIFY(m_notices.isEmpty());
    QVERIFY2(!log.joined().contains(QStringLiteral("vDailyComsumptionLimitWidget")), qPrintable(log.joined()));
    // A refused request must leave no silence behind, so spending the full limit afterwards still
    // brings a notice.
    QVERIFY(!VDevConsumeLimitCommands::silencedToday(server(), kUser));
    QVERIFY(VDevConsumeLimitCommands::addSpending(server(), kUser, VDevConsumeLimitCommands::kDemoDailyLimit));
}

// "确定" while the request runs: the late answer finds no card and shows nothing.
void TstRechargePopups::limitCardClosedBeforeAnswer()
{
    // The delay holds the answer back until the card has been closed by the other button.
    server().setReplyDelay(kSilenceCommand, 300);
    VDevConsumeLimitCommands::setRefusal(server(), 2101, QStringLiteral("设置失败"));
    QPointer<vDailyComsumptionLimitWidget> card = new vDailyComsumptionLimitWidget;
    card->show();
    child<QPushButton>(card, "pushButton_noRemind")->click();
    // No event loop runs between the two clicks, so the answer cannot be handled in between, and
    // the card still exists for the second one.
    child<QPushButton>(card, "pushButton_confirm")->click();
    QTRY_VERIFY_WITH_TIMEOUT(card.isNull(), kWaitMs);
    // The answers come in order: once a second request settled, the first one's has arrived.
    const auto probe = trackPromise(UserCmd_todayNotTipsConsumeLimit());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    // The refusal also applies to this second request, which shows that a refusing answer really
    // came back.
    QCOMPARE(probe->value.code, 2101);
    // One request from the card and one from the probe; the confirm button added none.
    QCOMPARE(server().requests(kSilenceCommand).size(), 2);
    // Meaningful only after the probe has settled. Checked earlier, it could pass merely because
    // the late answer was still on its way.
    QVERIFY(m_notices.isEmpty());
}

void TstRechargePopups::demoPictures()
{
    // Pictures are saved only on request; otherwise the test is skipped rather than failed.
    if (UiDemo::folder().isEmpty())
        QSKIP("set CV_UI_DEMO=<folder> to save screenshots");
    QVERIFY(QDir().mkpath(UiDemo::folder()));
    vQRCode qr;
    QRCodeTool tool;
    // The fields are filled by position: first the text, then the logo resource. Reordering them
    // in QRCodeInfo would swap the two.
    QRCodeInfo info { QStringLiteral("weixin://wxpay/bizpayurl?pr=demo30"),
                      QStringLiteral(":/Audience/Payment/logo1.png") };
    // scaled() does not keep the aspect ratio by default, which does no harm to a square code.
    qr.showQRCode(30, QStringLiteral("微信"), QPixmap::fromImage(tool.createSquareQrCode(info)).scaled(180, 180));
    QVERIFY(UiDemo::save(&qr, QStringLiteral("vQRCode")));
    vPaymentSuccess success;
    QVERIFY(UiDemo::save(&success, QStringLiteral("vPaymentSuccess")));
    vDailyComsumptionLimitWidget card;
    // The constructor turns delete-on-close on. It is switched off because this card lives on the
    // stack and must not be deleted if it gets closed.
    card.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(UiDemo::save(&card, QStringLiteral("vDailyComsumptionLimitWidget")));
}

CV_WEBENGINE_TEST_MAIN(TstRechargePopups)

#include "tst_rechargepopups.moc"
