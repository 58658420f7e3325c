// The recharge window against the local server after a real login: its pages
// and gear grid, the custom amount, the balance, the channels and the banner
// by configuration, the confirm paths that send nothing, the QR order form,
// and the 晶豆 exchange.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "MyQuestionBox.h"
#include "ShopCursors.h"
#include "VDevExchangeCommands.h"
#include "VDevPayRoutes.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "vPayment.h"
#include "vPayMentMgr.h"
#include "vPaymentSuccess.h"
#include "VPublicConfigMgr.h"
#include "vQRCode.h"
#include "VSystemConfigMgr.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <QDebug>

#include <algorithm>
#include <memory>

namespace {
constexpr int kWaitMs = 30000;
// The account whose wallet the tests set on the server and whose balance they read back from the
// client, so it must be the one loginViewer() logs in.
const QString kOwn = QStringLiteral("10001");
const QString kExchange = QStringLiteral("RechargeCmd.exchangeDiamond");

// Searches the payment window's children at any depth by object name; the result is null when no
// child has both the name and the type T.
template <class T> T* part(const char* name)
{
    return vPayment::getInstance()->findChild<T*>(QLatin1String(name));
}

QString labelText(const char* name)
{
    const QLabel* label = part<QLabel>(name);
    // A missing label yields a marker such as "<no labelMoney>", so the failing comparison names
    // the widget instead of crashing on a null pointer.
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The gear buttons in grid order.
QList<QAbstractButton*> gearButtons()
{
    QList<QAbstractButton*> buttons;
    auto* grid = part<QGridLayout>("gridLayout");
    // A missing grid gives an empty list. Items without a widget, such as spacers, have a null
    // widget() and are skipped by the cast.
    for (int i = 0; grid && i < grid->count(); ++i) {
        if (auto* button = qobject_cast<QAbstractButton*>(grid->itemAt(i)->widget()))
            buttons.append(button);
    }
    return buttons;
}

QAbstractButton* customGear()
{
    const QList<QAbstractButton*> buttons = gearButtons();
    // The custom gear is recognised by PayId "-1" on the last button. An empty grid, or a last
    // button with another or no PayId, gives nullptr.
    return buttons.isEmpty() || buttons.last()->property("PayId").toString() != QLatin1String("-1") ? nullptr
                                                                                                    : buttons.last();
}

// Chooses the custom gear and types the amount.
bool typeCustom(const QString& text)
{
    QAbstractButton* custom = customGear();
    if (!custom)
        return false;
    custom->click();
    auto* edit = custom->findChild<QLineEdit*>();
    // The edit has to become visible through the click. isVisible() also needs the window itself
    // to be showing, which init() takes care of.
    if (!edit || !edit->isVisible()) {
        qWarning() << "custom gear edit" << edit << (edit ? edit->isVisible() : false) << custom->isChecked()
                   << custom->isVisible();
        return false;
    }
    // setText emits textChanged but not textEdited, so the window has to react to the former for
    // the amount to count.
    edit->setText(text);
    return true;
}

// Looks at direct children only, so a label nested deeper inside the button is not taken for its
// caption.
QString gearLabel(QAbstractButton* button)
{
    const auto* label = button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

// Writes a one-table JSON file and loads it at once: type 0 goes to the public configuration,
// another type to the system configuration. False means that either the file could not be opened
// or the manager refused it.
bool writeTable(const QTemporaryDir& dir, int type, const char* name, const QJsonArray& rows)
{
    const QString path = dir.filePath(QLatin1String(name) + QStringLiteral(".json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QJsonDocument(QJsonObject { { "type", type }, { "name", name }, { "version", 1 }, { "rows", rows } }).toJson());
    // Closing flushes the buffer; the manager reads the file by its path and could otherwise find
    // it incomplete.
    file.close();
    return type == 0 ? VPublicConfigMgr::getInstance()->loadListTable(path)
                     : VSystemConfigMgr::getInstance()->loadListTable(path);
}

// The shown message or question box of the window, if any.
template <class Box> Box* shownBox()
{
    // Boxes from earlier steps may still exist as hidden children, so visibility decides and not
    // mere presence.
    for (Box* box : vPayment::getInstance()->findChildren<Box*>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// Goes through the application's top-level widgets, unlike shownBox(), and so also finds message
// boxes that are not children of the payment window.
QStringList shownTopTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible())
            texts.append(box->text());
    }
    return texts;
}

// Confirms on the current channel and answers the exchange question.
bool answerExchangeQuestion(bool yes)
{
    auto* button = vPayment::getInstance()->findChild<QPushButton*>(QStringLiteral("pushButtonConfirm"));
    // An invalid QVariant removes the dynamic property that holds the last click's time, so two
    // confirms in quick succession both count.
    button->setProperty("tick", QVariant());
    button->click();
    // The question must not block inside click(): the code gets here to answer it only because
    // click() returns while the box is still open.
    if (!QTest::qWaitFor([] { return shownBox<MyQuestionBox>() != nullptr; }, kWaitMs))
        return false;
    MyQuestionBox* box = shownBox<MyQuestionBox>();
    QTest::mouseClick(box->findChild<QPushButton*>(yes ? "pushButton_yes" : "pushButton_no"), Qt::LeftButton);
    return true;
}

// Boxes left open would be found by shownTopTexts() in the next test and could satisfy it wrongly.
void closeTopBoxes()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(widget))
            box->close();
    }
}
} // namespace

// The paths of the client's finished HTTP replies, as they finish.
struct FinishedPaths
{
    FinishedPaths()
    {
        // The context object is the receiver, so the connection ends with this struct and the
        // lambda cannot run on a dead "this". Replies that finished before construction are not
        // recorded.
        QObject::connect(VHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished, &context,
                         [this](QNetworkReply* reply) { paths.append(reply->url().path()); });
    }
    QObject context;
    QStringList paths;
};

// Stands in for the desktop's URL handlers.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this slot by the name "open" given in initTestCase(), so renaming it
    // means changing that string too.
    void open(const QUrl& url) { opened.append(url); }
};

// The cases share one login, one local server and the single vPayment window. init() gives the
// account a known balance and opens the diamond page; cleanup() closes the window and returns the
// server's answer modes to normal. Since the server's request lists grow over the whole run, tests
// compare counts with one taken just before the action instead of with fixed numbers.
class TstPayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void pagesShowTheKind_data();
    void pagesShowTheKind();
    void gridEndsWithCustomGear();
    void customAmountIsBounded_data();
    void customAmountIsBounded();
    void balanceFollowsPushes_data();
    void balanceFollowsPushes();
    void channelsFollowConfiguration_data();
    void channelsFollowConfiguration();
    void bannerFollowsItsTimes_data();
    void bannerFollowsItsTimes();
    void unticedAgreementStopsConfirm();
    void confirmWithNothingToSendWaitsForTimeOut();
    void orderFormIsSigned_data();
    void orderFormIsSigned();
    void coinConfirmChecksBeans_data();
    void coinConfirmChecksBeans();
    void declinedExchangeSendsNothing();
    void eachConfirmExchanges();
    void refusedExchangeIsShown_data();
    void refusedExchangeIsShown();
    void lateGearsWaitForTheNextOpening();
    void paidOrderShowsSuccess();
    void orderRefusalIsShown_data();
    void orderRefusalIsShown();
    void orderAnswerFaults_data();
    void orderAnswerFaults();
    void everyTickSendsItsQuery();
    void closingQrDialogStopsPolling();
    void onlyTruePayStateEndsPolling_data();
    void onlyTruePayStateEndsPolling();
    void alipayFormInPrivateFolder();
    void logHidesSign();
    void shopLinksOpenOnlyWebAddresses_data();
    void shopLinksOpenOnlyWebAddresses();

private:
    // Usable between initTestCase() and cleanupTestCase(); outside them m_fixture is null.
    VDevServer& server() { return m_fixture->server(); }
    void confirm();
    QString placeQrOrder(const char* channelButton);

    // Held by pointer because it has to be built after VLiveMgr::install(), not together with the
    // test object.
    std::unique_ptr<LoginChainFixture> m_fixture;
    QTemporaryDir m_tables;
    // Registered as the URL handler by address, so it must live until cleanupTestCase() has unset
    // the schemes.
    UrlRecorder m_urls;
};

void TstPayment::initTestCase()
{
    VLiveMgr::install();
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    // Balances reach the client by push, so the tests need the push connection bound before the
    // first one runs.
    QVERIFY(m_fixture->waitPushBound());
    vPayMentMgr* gears = vPayMentMgr::getInstance();
    // Waits for both gear lists, because a window opened before they arrive keeps an empty grid,
    // as lateGearsWaitForTheNextOpening() shows.
    QTRY_VERIFY_WITH_TIMEOUT(gears->getRechargeList(1) && gears->getRechargeList(2) && !gears->isRequestPending(),
                             kWaitMs);
    QVERIFY(m_tables.isValid());
    // Web and file addresses both land in m_urls, so no browser starts, and a wrongly opened file
    // address would be noticed as well.
    for (const char* scheme : { "http", "https", "file" })
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
}

void TstPayment::init()
{
    // The pair is beans first, then diamonds: 1000 晶豆 and 5000 diamonds.
    VDevWallet::setBalance(server(), kOwn, { 1000, 5000 });
    QVERIFY(VDevWallet::pushBalance(server(), kOwn));
    // Page 2 is the diamond page, so a test that wants 晶豆 has to call showPayment(1) itself.
    vPayment::getInstance()->showPayment(2);
    QVERIFY(vPayment::getInstance()->isVisible());
}

void TstPayment::cleanup()
{
    vPayment::getInstance()->close();
    closeTopBoxes();
    // Reset here and not in the tests, because a failing QVERIFY or QCOMPARE returns early and
    // would leave the delay or mode to the next test.
    server().setReplyDelay(kExchange, 0);
    VDevPayRoutes::setOrderMode(server(), VDevPayRoutes::OrderNormal);
    VDevPayRoutes::setQueryMode(server(), VDevPayRoutes::QueryNormal);
    VDevPayRoutes::setLinkMode(server(), VDevPayRoutes::LinkNormal);
    // The link and form tests expect absolute counts of opened addresses, so the list has to start
    // empty.
    m_urls.opened.clear();
}

void TstPayment::cleanupTestCase()
{
    for (const char* scheme : { "http", "https", "file" })
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    // The server stops first, then the client's instances are reset, and the fixture goes last, so
    // it still exists while they are torn down.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Past the confirm button's debounce (a click within a second is dropped).
void TstPayment::confirm()
{
    auto* button = part<QPushButton>("pushButtonConfirm");
    // A failure here returns from confirm() alone; the calling test carries on after it.
    QVERIFY(button);
    button->setProperty("tick", QVariant());
    button->click();
}

// Page 1 is the 晶豆 kind. The other rows, including the unknown page 7, must fall back to kind 2,
// diamonds.
void TstPayment::pagesShowTheKind_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("unit");
    QTest::newRow("1: 晶豆") << 1 << 1 << QStringLiteral("晶豆");
    QTest::newRow("0: diamonds") << 0 << 2 << QStringLiteral("钻石");
    QTest::newRow("2: diamonds") << 2 << 2 << QStringLiteral("钻石");
    QTest::newRow("7: diamonds") << 7 << 2 << QStringLiteral("钻石");
}

void TstPayment::pagesShowTheKind()
{
    QFETCH(int, page);
    QFETCH(int, kind);
    QFETCH(QString, unit);
    vPayment* window = vPayment::getInstance();
    // Opens the opposite kind first, so the page under test has to replace the unit, the labels
    // and the grid rather than find them already right.
    window->showPayment(page == 1 ? 2 : 1);
    window->showPayment(page);
    QCOMPARE(window->rechargeType(), kind);
    QCOMPARE(part<QRadioButton>(kind == 1 ? "radioButtonBean" : "radioButtonDiamond")->isChecked(), true);
    QCOMPARE(labelText("labelTextMoney"), QStringLiteral("充值") + unit);
    QCOMPARE(labelText("labelTextType"), unit + QStringLiteral("余额"));
    QCOMPARE(labelText("labelType"), unit);
    // The coin channel pays with 晶豆, so it is offered for buying diamonds but not for buying 晶豆.
    QCOMPARE(part<QRadioButton>("radioButtonCoin")->isVisible(), kind == 2);
    QVERIFY(part<QCheckBox>("checkBoxAgree")->isChecked());

    const QSharedPointer<stRechargeData> data = vPayMentMgr::getInstance()->getRechargeList(kind);
    const QList<QAbstractButton*> buttons = gearButtons();
    // One more than the server's list, for the custom gear at the end.
    QCOMPARE(buttons.size(), data->gearList.size() + 1);
    const stRechargeGear& first = *data->gearList.first();
    // 晶豆 amounts are formatted with 'g' and six significant digits: 100000 stays "100000" while
    // 1000000 would become "1e+06". Diamond gears show the server's own text.
    const QString amount = kind == 1 ? QString::number(first.blackBean, 'g', 6) : first.showTips;
    QCOMPARE(gearLabel(buttons.first()), amount + unit);
    QVERIFY(buttons.first()->isChecked());
    // Opening selects the first gear, so its price is the amount before anything is clicked.
    QCOMPARE(window->money(), first.price);
    QCOMPARE(labelText("labelMoney"), QString::number(first.price));
    QCOMPARE(gearLabel(buttons.last()), QStringLiteral("自定义"));
    for (QAbstractButton* button : buttons)
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The hand only over the gears, the channels and the banner.
    const QStringList cursors = ownCursors(window);
    // The whole list is compared, so a hand cursor on an additional widget fails just like a
    // missing one.
    QVERIFY2(cursors
                 == handCursors({ "radioButtonAliPay", "radioButtonWeChatPay", "radioButtonJingDong",
                                  "radioButtonTaoBao", "radioButtonCoin", "label_banner" }),
             qPrintable(cursors.join(' ')));
    QCOMPARE(window->windowTitle(), QStringLiteral("充值中心"));
}

// Three to a row; the custom gear follows the server's.
void TstPayment::gridEndsWithCustomGear()
{
    auto* grid = part<QGridLayout>("gridLayout");
    QVERIFY(grid);
    const QList<QAbstractButton*> buttons = gearButtons();
    QVERIFY(buttons.size() > 1);
    for (int i = 0; i < buttons.size(); ++i) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(buttons.at(i)), &row, &column, &rowSpan, &columnSpan);
        // Button 4, the fifth, must sit in row 4 / 3 = 1 and column 4 % 3 = 1.
        QCOMPARE(row, i / 3);
        QCOMPARE(column, i % 3);
    }
    QVERIFY(customGear());
    // Choosing another gear unchecks the rest: one blue label at a time.
    buttons.at(1)->click();
    // A label's enabled state marks the chosen gear. A count of exactly 1 shows both that the new
    // choice is lit and that the former one went out.
    int enabledLabels = 0;
    for (QAbstractButton* button : buttons)
        enabledLabels += button->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly)->isEnabled() ? 1 : 0;
    QCOMPARE(enabledLabels, 1);
}

// The limit of 50000 is itself allowed; 60000 is cut down to it rather than refused, and an empty
// edit counts as 0.
void TstPayment::customAmountIsBounded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("money");
    QTest::newRow("within") << QStringLiteral("123") << QStringLiteral("123") << 123;
    QTest::newRow("ceiling") << QStringLiteral("50000") << QStringLiteral("50000") << 50000;
    QTest::newRow("above the ceiling") << QStringLiteral("60000") << QStringLiteral("50000") << 50000;
    QTest::newRow("cleared") << QString() << QString() << 0;
}

void TstPayment::customAmountIsBounded()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, money);
    // Starts from 77 so that the cleared row changes something: setText with an unchanged text
    // emits no textChanged, and the amount would not be recomputed.
    QVERIFY(typeCustom(QStringLiteral("77")));
    QVERIFY(typeCustom(typed) || typed.isEmpty());
    auto* edit = customGear()->findChild<QLineEdit*>();
    // Typed again over an edit that already holds the bounded amount: 60000 on top of 50000 has to
    // be cut a second time.
    edit->setText(typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(vPayment::getInstance()->money(), money);
    QCOMPARE(labelText("labelMoney"), QString::number(money));
    // Leaving the custom gear empties it; coming back starts from 0.
    gearButtons().first()->click();
    QVERIFY(edit->text().isEmpty());
    customGear()->click();
    QCOMPARE(vPayment::getInstance()->money(), 0);
}

// The currency that the page does not show is 0 in each row, so a label reading the wrong account
// would show 0. For 1234.9 the fraction is dropped; rounding would give 1,235.
void TstPayment::balanceFollowsPushes_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<double>("beans");
    QTest::addColumn<double>("diamonds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("999 diamonds") << 2 << 0.0 << 999.0 << QStringLiteral("999");
    QTest::newRow("1000 diamonds") << 2 << 0.0 << 1000.0 << QStringLiteral("1,000");
    QTest::newRow("1234567 diamonds") << 2 << 0.0 << 1234567.0 << QStringLiteral("1,234,567");
    QTest::newRow("1234.9 晶豆 cut") << 1 << 1234.9 << 0.0 << QStringLiteral("1,234");
}

void TstPayment::balanceFollowsPushes()
{
    QFETCH(int, page);
    QFETCH(double, beans);
    QFETCH(double, diamonds);
    QFETCH(QString, shown);
    // The page is open before the balance changes, so the label has to follow the push without
    // another showPayment().
    vPayment::getInstance()->showPayment(page);
    VDevWallet::setBalance(server(), kOwn, { beans, diamonds });
    QVERIFY(VDevWallet::pushBalance(server(), kOwn));
    QTRY_COMPARE_WITH_TIMEOUT(labelText("labelValue"), shown, kWaitMs);
    QCOMPARE(labelText("labelName"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
}

// A value that is not a number behaves like 0, leaving the QR code channels in place.
void TstPayment::channelsFollowConfiguration_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shops");
    QTest::newRow("1: the shops") << QStringLiteral("1") << true;
    QTest::newRow("0: QR codes") << QStringLiteral("0") << false;
    QTest::newRow("not a number: QR codes") << QStringLiteral("x") << false;
}

void TstPayment::channelsFollowConfiguration()
{
    QFETCH(QString, value);
    QFETCH(bool, shops);
    QVERIFY(writeTable(m_tables, 0, "PublicConfig", { QJsonObject { { "id", "310" }, { "value", value } } }));
    // The window has been open since init(), so it must rearrange its channels on this signal,
    // without being reopened.
    emit VPublicConfigMgr::getInstance()->sigUpdateFinished();
    vPayment* window = vPayment::getInstance();
    // QCOMPARE inside the lambda leaves the lambda alone: a mismatch is recorded as a failure, but
    // the steps after check() still run.
    const auto check = [&] {
        QCOMPARE(part<QRadioButton>("radioButtonJingDong")->isVisible(), shops);
        QCOMPARE(part<QRadioButton>("radioButtonTaoBao")->isVisible(), shops);
        QCOMPARE(part<QRadioButton>("radioButtonAliPay")->isVisible(), !shops);
        QCOMPARE(part<QRadioButton>("radioButtonWeChatPay")->isVisible(), !shops);
        // The preselected channel must belong to the visible pair: JingDong with the shops, Alipay
        // with the QR codes.
        QCOMPARE(window->payChannel(), int(shops ? vPayment::E_JingDong : vPayment::E_AliPay));
        QCOMPARE(labelText("labelUnit"), QStringLiteral("元"));
    };
    check();
    // Moves away from the default channel, so the second check() proves that resetPayState()
    // brings back both the channel and the unit 元.
    part<QRadioButton>("radioButtonCoin")->click();
    QCOMPARE(window->payChannel(), int(vPayment::E_Coin));
    QCOMPARE(labelText("labelUnit"), QStringLiteral("豆"));
    QCOMPARE(labelText("label_5"), QStringLiteral("所需晶豆"));
    window->resetPayState();
    check();
    // Removes row 310 and announces it, so that later tests find the Alipay and WeChat buttons
    // visible again.
    writeTable(m_tables, 0, "PublicConfig", {});
    emit VPublicConfigMgr::getInstance()->sigUpdateFinished();
}

void TstPayment::bannerFollowsItsTimes_data()
{
    // Kept as QJsonValue so that text, number and boolean enter the JSON with their own types;
    // "1", 1 and 1.7 show the banner, true does not.
    QTest::addColumn<QJsonValue>("isShow");
    QTest::addColumn<int>("startHours"); // from now; 0: none
    QTest::addColumn<int>("endHours");
    QTest::addColumn<bool>("shown");
    QTest::newRow("text 1, running") << QJsonValue("1") << -1 << 1 << true;
    QTest::newRow("number 1, no times") << QJsonValue(1) << 0 << 0 << true;
    QTest::newRow("number 1.7") << QJsonValue(1.7) << 0 << 0 << true;
    QTest::newRow("text 0") << QJsonValue("0") << 0 << 0 << false;
    QTest::newRow("true is not 1") << QJsonValue(true) << 0 << 0 << false;
    QTest::newRow("starts later") << QJsonValue("1") << 2 << 3 << false;
    QTest::newRow("has ended") << QJsonValue("1") << -3 << -2 << false;
}

void TstPayment::bannerFollowsItsTimes()
{
    QFETCH(QJsonValue, isShow);
    QFETCH(int, startHours);
    QFETCH(int, endHours);
    QFETCH(bool, shown);
    // Offsets count from the session's server time, not the desktop clock. The text format drops
    // the milliseconds, which whole-hour offsets easily absorb.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(VLiveSession::getInstance()->getServerTimeMs());
    QJsonObject banner { { "isShow", isShow } };
    // 0 leaves the key out of the object altogether, which tests a missing time rather than an
    // empty one.
    if (startHours != 0)
        banner.insert("startTime", now.addSecs(startHours * 3600).toString("yyyy-MM-dd hh:mm:ss"));
    if (endHours != 0)
        banner.insert("endTime", now.addSecs(endHours * 3600).toString("yyyy-MM-dd hh:mm:ss"));
    const QString value = QString::fromUtf8(QJsonDocument(banner).toJson(QJsonDocument::Compact));
    QVERIFY(writeTable(m_tables, 1, "SystemConfig", { QJsonObject { { "id", "110" }, { "value", value } } }));
    // init() opened the window with the table as it was before this row, so it is opened again to
    // read the new banner.
    vPayment::getInstance()->showPayment(2);
    QCOMPARE(part<QLabel>("label_banner")->isVisible(), shown);
}

void TstPayment::unticedAgreementStopsConfirm()
{
    const int orders = server().httpRequests(QStringLiteral("/pay/order")).size();
    part<QRadioButton>("radioButtonWeChatPay")->click();
    // Left unticked at the end: the order tests that follow depend on the next showPayment()
    // ticking it again.
    part<QCheckBox>("checkBoxAgree")->setChecked(false);
    confirm();
    QTRY_VERIFY(shownBox<MyMessageBox>());
    QVERIFY(shownBox<MyMessageBox>()->text().contains(QStringLiteral("《Corvale充值服务协议》")));
    // The agreement is checked before the button is held back, so the user can tick the box and
    // confirm at once.
    QVERIFY(part<QPushButton>("pushButtonConfirm")->isEnabled());
    shownBox<MyMessageBox>()->close();
    QCOMPARE(server().httpRequests(QStringLiteral("/pay/order")).size(), orders);
}

// A custom amount of 0 has no gear to pay for: nothing is sent, and the
// button held back for the order comes back with the order time-out.
void TstPayment::confirmWithNothingToSendWaitsForTimeOut()
{
    part<QRadioButton>("radioButtonWeChatPay")->click();
    QVERIFY(typeCustom(QStringLiteral("0")));
    const int orders = server().httpRequests(QStringLiteral("/pay/order")).size();
    confirm();
    auto* button = part<QPushButton>("pushButtonConfirm");
    // The button is disabled although no request goes out, so no answer can release it; that
    // leaves the time-out, which has to be shorter than kWaitMs.
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QCOMPARE(server().httpRequests(QStringLiteral("/pay/order")).size(), orders);
}

// Money is the price times 100, so 30 is sent as "3000". The extension is the kind, an underscore
// and the amount bought: 30 buys 3000 diamonds, "2_3000", but 30 晶豆, "1_30". The payChannel is 8
// for WeChat and 9 for Alipay.
void TstPayment::orderFormIsSigned_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("channelButton");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("payChannel");
    QTest::newRow("diamonds 30 by WeChat") << 2 << "radioButtonWeChatPay" << 30 << "3000"
                                           << "2_3000"
                                           << "8";
    QTest::newRow("晶豆 30 by Alipay") << 1 << "radioButtonAliPay" << 30 << "3000"
                                       << "1_30"
                                       << "9";
    QTest::newRow("diamonds 1 by Alipay") << 2 << "radioButtonAliPay" << 1 << "100"
                                          << "2_100"
                                          << "9";
}

void TstPayment::orderFormIsSigned()
{
    QFETCH(int, page);
    QFETCH(QString, channelButton);
    QFETCH(int, price);
    QFETCH(QString, money);
    QFETCH(QString, extension);
    QFETCH(QString, payChannel);
    // The page comes first, because opening it selects the first gear and would discard a custom
    // amount typed earlier.
    vPayment::getInstance()->showPayment(page);
    part<QRadioButton>(channelButton.toLatin1().constData())->click();
    QVERIFY(typeCustom(QString::number(price)));
    const int orders = server().httpRequests(QStringLiteral("/pay/order")).size();
    confirm();
    // Checked before the event loop runs again, so the answer cannot have released the button yet.
    QVERIFY(!part<QPushButton>("pushButtonConfirm")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(server().httpRequests(QStringLiteral("/pay/order")).size(), orders + 1, kWaitMs);
    const QByteArray body = server().httpRequests(QStringLiteral("/pay/order")).last().body;

    // The sign is the last field, and the text before "&sign=" is exactly what was signed. The 6
    // used below is the length of "&sign=".
    const int signAt = body.lastIndexOf("&sign=");
    QVERIFY(signAt > 0);
    const QByteArray text = body.left(signAt);
    const QByteArray key = VGlobalConfig::getInstance()->getAPPKey().toUtf8();
    // The sign is the lower-case hex MD5 of the raw form text followed directly by the key. The
    // key takes part in the hash but is not a field of the form.
    QCOMPARE(body.mid(signAt + 6), QCryptographicHash::hash(text + key, QCryptographicHash::Md5).toHex());
    QVERIFY(text.endsWith("&userId=" + VGlobalConfig::getInstance()->getConfig("userId").toUtf8()));

    const QUrlQuery form(QString::fromUtf8(body));
    QStringList keys;
    for (const auto& item : form.queryItems())
        keys.append(item.first);
    // Comparing the ordered list also catches a moved, repeated or additional field. Order
    // matters, since the sign covers the text byte by byte.
    QCOMPARE(keys,
             QStringList({ "appId", "appName", "appPackage", "appVersion", "deviceId", "deviceType", "extension",
                           "money", "payChannel", "product", "productId", "productName", "userId", "sign" }));
    QCOMPARE(form.queryItemValue("appId"), QStringLiteral("PC004"));
    QCOMPARE(form.queryItemValue("appName"), QStringLiteral("PC端"));
    QVERIFY(text.contains("appName=PC\xE7\xAB\xAF&")); // sent as UTF-8, not escaped
    QCOMPARE(form.queryItemValue("deviceType"), QStringLiteral("4"));
    QCOMPARE(form.queryItemValue("money"), money);
    QCOMPARE(form.queryItemValue("extension"), extension);
    QCOMPARE(form.queryItemValue("payChannel"), payChannel);
    // The custom gear is sent as product 0, although its button carries the PayId "-1".
    QCOMPARE(form.queryItemValue("productId"), QStringLiteral("0"));
    QCOMPARE(form.queryItemValue("productName"), QStringLiteral("自定义"));
    // Waits until the order is finished, so that it does not run on into the next row.
    QTRY_VERIFY_WITH_TIMEOUT(part<QPushButton>("pushButtonConfirm")->isEnabled(), kWaitMs);
}

// The two rows sit on either side of the limit: a price equal to the balance passes, one 晶豆 more
// does not.
void TstPayment::coinConfirmChecksBeans_data()
{
    QTest::addColumn<int>("price");
    QTest::addColumn<bool>("exchanged");
    QTest::newRow("100 of 100 晶豆") << 100 << true;
    QTest::newRow("101 of 100 晶豆") << 101 << false;
}

void TstPayment::coinConfirmChecksBeans()
{
    QFETCH(int, price);
    QFETCH(bool, exchanged);
    VDevWallet::setBalance(server(), kOwn, { 100, 0 });
    // The client compares the price with this count itself. With the 1000 晶豆 from init() still in
    // place, the row for 101 would go through.
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 100.0, kWaitMs);
    part<QRadioButton>("radioButtonCoin")->click();
    QVERIFY(typeCustom(QString::number(price)));
    const int sent = server().requests(kExchange).size();
    // Both rows answer yes: the balance is checked after the question, so the short row gets its
    // question too.
    QVERIFY(answerExchangeQuestion(true));
    if (!exchanged) {
        QTRY_VERIFY(shownTopTexts().contains(QStringLiteral("晶豆不足，请先充值")));
        // The client stops the exchange on its own, so the server must not have seen a request.
        QCOMPARE(server().requests(kExchange).size(), sent);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kExchange).size(), sent + 1, kWaitMs);
    const double rate = vPayMentMgr::getInstance()->getRechargeList(2)->exchangeDiamond;
    // The request carries the diamonds to receive, not the 晶豆 to pay: price times the rate, cut to
    // a whole number.
    QCOMPARE(server().requests(kExchange).last().message->intValue(QStringLiteral("diamond")), int(price * rate));
    // The server's answer: the window closes, the balances come by push.
    QTRY_VERIFY_WITH_TIMEOUT(!vPayment::getInstance()->isVisible(), kWaitMs);
    // The wallet started at 0 diamonds, so the final count is the purchase alone.
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getDiamondCount(), qint64(price * rate), kWaitMs);
}

// Declining the question sends nothing.
void TstPayment::declinedExchangeSendsNothing()
{
    part<QRadioButton>("radioButtonCoin")->click();
    QVERIFY(typeCustom(QStringLiteral("1")));
    const int sent = server().requests(kExchange).size();
    QVERIFY(answerExchangeQuestion(false));
    QVERIFY(!shownBox<MyQuestionBox>());
    QVERIFY(vPayment::getInstance()->isVisible());
    QCOMPARE(server().requests(kExchange).size(), sent);
}

// The exchange keeps no pending state: the confirm button stays enabled and
// a second confirm while the first waits for its answer sends a second one.
void TstPayment::eachConfirmExchanges()
{
    part<QRadioButton>("radioButtonCoin")->click();
    QVERIFY(typeCustom(QStringLiteral("10")));
    // Three seconds leave room to answer the second question before the first reply arrives.
    server().setReplyDelay(kExchange, 3000);
    const int sent = server().requests(kExchange).size();
    QVERIFY(answerExchangeQuestion(true));
    auto* button = part<QPushButton>("pushButtonConfirm");
    QVERIFY(button->isEnabled());
    // Created while the first reply is still held back, so neither success notice can be missed.
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kExchange).size(), sent + 1, kWaitMs);
    QVERIFY(answerExchangeQuestion(true));
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kExchange).size(), sent + 2, kWaitMs);
    // Both answers: the window closes, each tells its success.
    const auto successes = [&notices] {
        int count = 0;
        // The comparison adds 1 or 0, so other notices arriving on the same signal do not disturb
        // the count.
        for (const QList<QVariant>& notice : notices)
            count += notice.first().toString() == QStringLiteral("充值成功");
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(successes(), 2, kWaitMs);
    // The second success is counted as well, so the window's closing must not swallow the notice
    // of an exchange still under way.
    QVERIFY(!vPayment::getInstance()->isVisible());
    QVERIFY(button->isEnabled());
}

// Code 0 keeps the server's own handler, which refuses because its wallet is empty. Another code
// replaces the handler by one that refuses with this code and text.
void TstPayment::refusedExchangeIsShown_data()
{
    QTest::addColumn<int>("code"); // 0: the server's own check
    QTest::addColumn<QString>("text");
    QTest::newRow("too few 晶豆 on the server") << 0 << QStringLiteral("晶豆不足");
    QTest::newRow("a plain failure keeps its text") << 2000 << QStringLiteral("今日兑换次数已用完");
}

// The client believes it holds enough; the server refuses and its text shows.
void TstPayment::refusedExchangeIsShown()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    const VDevServer::CommandHandler rules = server().handler(kExchange);
    // cleanup() does not restore handlers, and a failing check leaves the function early; the
    // guard puts the original back in both cases. It holds its own copy of the handler.
    const auto restore = qScopeGuard([this, rules] { server().setHandler(kExchange, rules); });
    if (code != 0)
        QVERIFY(server().setHandler(kExchange, [code, text](const VDevRequest&) { return refusalOf(code, text); }));
    VDevWallet::setBalance(server(), kOwn, { 0, 0 });
    // This wait for 0 is needed: init() already gave the account 1000 晶豆, so the later wait for
    // 1000 could otherwise succeed before the push arrives.
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 0.0, kWaitMs);
    // Tells the client about money that the server's wallet does not hold. Attribute 103 arrives
    // in hundredths: 100000 becomes 1000.0 晶豆, enough for the client to let an exchange of 10
    // through.
    QVERIFY(server().sendUserPush(
        kOwn, QStringLiteral("UserResult.UpdateAttributes"),
        { { "attrIds", QVariantList { 103, 108 } }, { "attrValues", QVariantList { 100000, 0 } } }));
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 1000.0, kWaitMs);
    part<QRadioButton>("radioButtonCoin")->click();
    QVERIFY(typeCustom(QStringLiteral("10")));
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QVERIFY(answerExchangeQuestion(true));
    QTRY_VERIFY_WITH_TIMEOUT(!notices.isEmpty(), kWaitMs);
    QCOMPARE(notices.first().first().toString(), text);
    // Unlike a success, a refusal leaves the window open and the button usable for another try.
    QVERIFY(vPayment::getInstance()->isVisible());
    QVERIFY(part<QPushButton>("pushButtonConfirm")->isEnabled());
    // Read from the server's wallet, not the client's copy, to prove that nothing was credited.
    QCOMPARE(VDevWallet::balance(server(), kOwn).diamonds, 0.0);
}

// A window opened before the gears arrived asks nothing and keeps its grid
// empty; its next opening shows the gears.
void TstPayment::lateGearsWaitForTheNextOpening()
{
    const QString command = QStringLiteral("RechargeCmd.getRechargeData");
    server().setReplyDelay(command, 2000);
    // One call of requestRechargeData() sends two requests, hence the 2.
    const int requests = server().requests(command).size() + 2;
    vPayMentMgr::getInstance()->requestRechargeData();
    // Both requests have reached the server and their replies are held for two seconds; the window
    // is opened inside that gap.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(command).size(), requests, kWaitMs);
    vPayment::getInstance()->showPayment(2);
    QVERIFY(gearButtons().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(vPayMentMgr::getInstance()->getRechargeList(2), kWaitMs);
    // Reset by hand, because cleanup() clears the delay of the exchange command alone.
    server().setReplyDelay(command, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!vPayMentMgr::getInstance()->isRequestPending(), kWaitMs);
    // The lists are there now, but the open window must not fill its grid by itself.
    QVERIFY(gearButtons().isEmpty());
    // Still the same count, so opening the window without gears sent no request of its own.
    QCOMPARE(server().requests(command).size(), requests);
    vPayment::getInstance()->showPayment(2);
    QCOMPARE(gearButtons().size(), vPayMentMgr::getInstance()->getRechargeList(2)->gearList.size() + 1);
    QVERIFY(gearButtons().first()->isChecked());
}

// Confirms the first server gear on the channel; the order id the window polls.
QString TstPayment::placeQrOrder(const char* channelButton)
{
    vPayment* window = vPayment::getInstance();
    part<QRadioButton>(channelButton)->click();
    // Picks a server gear explicitly, so a custom amount left selected cannot end up in the order.
    gearButtons().first()->click();
    const int orders = VDevPayRoutes::orderIds(server()).size();
    confirm();
    // Waits in two stages: first until the server has registered the order, then until the window
    // has taken over the same id and started polling. A time-out in either stage returns an empty
    // string, which the callers test for.
    if (!QTest::qWaitFor([&] { return VDevPayRoutes::orderIds(server()).size() == orders + 1; }, kWaitMs))
        return QString();
    const QString id = VDevPayRoutes::orderIds(server()).last();
    if (!QTest::qWaitFor([&] { return window->orderId() == id && window->isPolling(); }, kWaitMs))
        return QString();
    return id;
}

// The server reports the order paid: the success popup, balances by push,
// and the popup closes the window. A second payment credits nothing.
void TstPayment::paidOrderShowsSuccess()
{
    vPayment* window = vPayment::getInstance();
    // Taken before the order, so the credit can be checked as a difference whatever the starting
    // balance is.
    const qint64 before = vUserInfoManager::getInstance()->getDiamondCount();
    const QString id = placeQrOrder("radioButtonWeChatPay");
    QVERIFY(!id.isEmpty());
    auto* qr = window->findChild<vQRCode*>();
    QVERIFY(qr && qr->isVisible());
    // The button is released once the QR code shows; it does not wait for the payment.
    QVERIFY(part<QPushButton>("pushButtonConfirm")->isEnabled());
    const double credited = VDevPayRoutes::order(server(), id).diamonds;
    QVERIFY(credited > 0);
    QCOMPARE(VDevPayRoutes::pay(server(), id), VDevPayRoutes::Paid);
    // The popup exists as a hidden child beforehand, so it can be looked up now and watched until
    // a poll reports the payment.
    auto* success = window->findChild<vPaymentSuccess*>();
    QTRY_VERIFY_WITH_TIMEOUT(success->isVisible(), kWaitMs);
    QVERIFY(!qr->isVisible());
    QVERIFY(!window->isPolling());
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getDiamondCount(), before + qint64(credited), kWaitMs);
    // Paying the same order again is answered with AlreadyPaid, and the wallet must still hold the
    // starting balance plus a single credit.
    QCOMPARE(VDevPayRoutes::pay(server(), id), VDevPayRoutes::AlreadyPaid);
    QCOMPARE(VDevWallet::balance(server(), kOwn).diamonds, double(before) + credited);
    success->close();
    QVERIFY(!window->isVisible());
}

// An answer without a code of its own is reported as code 0.
void TstPayment::orderRefusalIsShown_data()
{
    QTest::addColumn<bool>("badKey");
    QTest::addColumn<int>("code");
    QTest::newRow("a wrong signature") << true << VDevPayRoutes::kBadSign;
    QTest::newRow("an empty object") << false << 0;
}

// A refused order names the server's code and text: any answer object
// without "data", also an empty one.
void TstPayment::orderRefusalIsShown()
{
    QFETCH(bool, badKey);
    QFETCH(int, code);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString key = config->getAPPKey();
    if (badKey)
        config->setConfig(QStringLiteral("appKey"), QStringLiteral("not-the-key"));
    else
        VDevPayRoutes::setOrderMode(server(), VDevPayRoutes::OrderEmptyObject);
    part<QRadioButton>("radioButtonAliPay")->click();
    gearButtons().first()->click();
    confirm();
    const QString expected = QStringLiteral("支付请求失败:%1").arg(code);
    const auto shown = [&] {
        for (const QString& text : shownTopTexts()) {
            // Compares the beginning only, since the server's text follows the code.
            if (text.startsWith(expected))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown(), kWaitMs);
    config->setConfig(QStringLiteral("appKey"), key);
    QVERIFY(part<QPushButton>("pushButtonConfirm")->isEnabled());
    QVERIFY(!vPayment::getInstance()->isPolling());
}

// Text around the JSON must not stop the order from being read. An empty body and a missing answer
// both end in a reset without polling.
void TstPayment::orderAnswerFaults_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("polls");
    QTest::newRow("text around the JSON") << int(VDevPayRoutes::OrderWrappedJson) << true;
    QTest::newRow("empty body") << int(VDevPayRoutes::OrderEmptyBody) << false;
    QTest::newRow("no answer in 5 s") << int(VDevPayRoutes::OrderNoAnswer) << false;
}

void TstPayment::orderAnswerFaults()
{
    QFETCH(int, mode);
    QFETCH(bool, polls);
    VDevPayRoutes::setOrderMode(server(), VDevPayRoutes::OrderMode(mode));
    vPayment* window = vPayment::getInstance();
    part<QRadioButton>("radioButtonWeChatPay")->click();
    // Takes the second gear on purpose: that the first one is checked afterwards is then proof of
    // the reset.
    gearButtons().at(1)->click();
    const int requests = server().httpRequests(VDevPayRoutes::kOrderPath).size();
    confirm();
    auto* button = part<QPushButton>("pushButtonConfirm");
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(server().httpRequests(VDevPayRoutes::kOrderPath).size(), requests + 1, kWaitMs);
    // Holds for all three rows; the row without an answer has to wait for the time-out of the
    // order.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    if (polls) {
        QTRY_VERIFY_WITH_TIMEOUT(window->isPolling(), kWaitMs);
        QVERIFY(window->findChild<vQRCode*>()->isVisible());
        return;
    }
    // Reset: the first gear chosen again, nothing polled.
    QVERIFY(!window->isPolling());
    QVERIFY(gearButtons().first()->isChecked());
    QVERIFY(!window->findChild<vQRCode*>()->isVisible());
}

// A query waiting for its answer holds the next tick back.
// Every tick asks again, also while the previous query is still unanswered.
void TstPayment::everyTickSendsItsQuery()
{
    FinishedPaths finished;
    const QString id = placeQrOrder("radioButtonWeChatPay");
    QVERIFY(!id.isEmpty());
    // Switched after the order is placed, so the order is answered normally and only the queries
    // are held.
    VDevPayRoutes::setQueryMode(server(), VDevPayRoutes::QueryNoAnswer);
    // Counts replies that the client has finished, whereas queryCount() counts queries that the
    // server has received. The difference between them shows a query still unanswered.
    const auto queriesAnswered = [&finished] { return finished.paths.count(QStringLiteral("/pay/queryOrder")); };
    const int first = VDevPayRoutes::queryCount(server(), id);
    // The first held query is in; the server keeps its answer for a while.
    QTRY_VERIFY_WITH_TIMEOUT(VDevPayRoutes::queryCount(server(), id) == first + 1, kWaitMs);
    // The reference value for the comparison below: if it is unchanged when the second query comes
    // in, that query was sent with the first still open.
    const int answeredBefore = queriesAnswered();
    QTRY_VERIFY_WITH_TIMEOUT(VDevPayRoutes::queryCount(server(), id) >= first + 2, kWaitMs);
    // The next tick did not wait for the held answer.
    QCOMPARE(queriesAnswered(), answeredBefore);
    VDevPayRoutes::setQueryMode(server(), VDevPayRoutes::QueryNormal);
}

void TstPayment::closingQrDialogStopsPolling()
{
    vPayment* window = vPayment::getInstance();
    const QString id = placeQrOrder("radioButtonAliPay");
    QVERIFY(!id.isEmpty());
    auto* qr = window->findChild<vQRCode*>();
    QTest::mouseClick(qr->findChild<QPushButton*>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!qr->isVisible());
    // Checked straight after the click, so closing the dialog has to stop the polling at once and
    // not on the next tick.
    QVERIFY(!window->isPolling());
    QVERIFY(window->isVisible());
    // Paid later all the same: the balance still comes by push.
    const qint64 before = vUserInfoManager::getInstance()->getDiamondCount();
    QCOMPARE(VDevPayRoutes::pay(server(), id), VDevPayRoutes::Paid);
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->getDiamondCount() > before, kWaitMs);
    // The popup depends on the polling, which has ended, while the balance comes by push and is
    // independent of it.
    QVERIFY(!window->findChild<vPaymentSuccess*>()->isVisible());
}

void TstPayment::onlyTruePayStateEndsPolling_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("\"true\" as text") << int(VDevPayRoutes::PayStateString);
    QTest::newRow("1 as a number") << int(VDevPayRoutes::PayStateNumber);
}

void TstPayment::onlyTruePayStateEndsPolling()
{
    QFETCH(int, mode);
    VDevPayRoutes::setQueryMode(server(), VDevPayRoutes::QueryMode(mode));
    vPayment* window = vPayment::getInstance();
    const QString id = placeQrOrder("radioButtonWeChatPay");
    QVERIFY(!id.isEmpty());
    // The order really is paid; what keeps the window polling is the type of payState in the
    // answers.
    QCOMPARE(VDevPayRoutes::pay(server(), id), VDevPayRoutes::Paid);
    const int queries = VDevPayRoutes::queryCount(server(), id);
    // Needs two further ticks, so it gets twice the usual limit.
    QTRY_VERIFY_WITH_TIMEOUT(VDevPayRoutes::queryCount(server(), id) >= queries + 2, 2 * kWaitMs);
    QVERIFY(window->isPolling());
    QVERIFY(!window->findChild<vPaymentSuccess*>()->isVisible());
}

// The Alipay form page is written into a private folder and opened; no polling.
void TstPayment::alipayFormInPrivateFolder()
{
    VDevPayRoutes::setOrderMode(server(), VDevPayRoutes::AlipayForm);
    vPayment* window = vPayment::getInstance();
    // The place in the working directory where no page may appear; it is checked again after the
    // real page has been opened.
    const QString before = QDir::current().filePath(QStringLiteral("pay.html"));
    part<QRadioButton>("radioButtonAliPay")->click();
    gearButtons().first()->click();
    confirm();
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened.size(), 1, kWaitMs);
    const QUrl page = m_urls.opened.first();
    QVERIFY(page.isLocalFile());
    const QFileInfo file(page.toLocalFile());
    QCOMPARE(file.fileName(), QStringLiteral("pay.html"));
    QCOMPARE(file.absolutePath(), QDir(window->payPageFolder()).absolutePath());
    QVERIFY(file.absolutePath() != QDir::current().absolutePath());
    // Masks out the owner's bits: the result is empty when neither the group nor others may read
    // or write the page.
    QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    QCOMPARE(QFileInfo(file.absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther), QFile::Permissions());
    QFile text(file.filePath());
    QVERIFY(text.open(QIODevice::ReadOnly));
    // The address has been opened by now, so the form must already be complete on disk.
    QVERIFY(text.readAll().contains("<form"));
    QVERIFY(!QFileInfo::exists(before));
    QVERIFY(!window->isPolling());
    // The next form replaces the folder.
    const QString folder = window->payPageFolder();
    confirm();
    QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened.size(), 2, kWaitMs);
    QVERIFY(window->payPageFolder() != folder);
    // The folder of the earlier page must be gone, so pages do not pile up with repeated orders.
    QVERIFY(!QFileInfo::exists(folder));
}

// The order's log line hides the sign and never holds the key.
void TstPayment::logHidesSign()
{
    // Has to exist before the order is placed, otherwise its log line is missed.
    CvLogCapture log;
    const QString id = placeQrOrder("radioButtonWeChatPay");
    QVERIFY(!id.isEmpty());
    const QByteArray body = server().httpRequests(VDevPayRoutes::kOrderPath).last().body;
    const QString sign = QString::fromUtf8(body.mid(body.lastIndexOf("&sign=") + 6));
    // An MD5 in hex has 32 characters. Without "&sign=" in the body lastIndexOf gives -1 and
    // mid(5) returns nearly the whole form, which this check would catch.
    QCOMPARE(sign.size(), 32);
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("Payment==>Request QRCode:")));
    QVERIFY(lines.contains(QStringLiteral("sign=***")));
    // The real sign is taken from the request the server received, so this would also find it
    // elsewhere in the log, not just in the order's line.
    QVERIFY(!lines.contains(sign));
    QVERIFY(!lines.contains(VGlobalConfig::getInstance()->getAPPKey()));
}

// A refusal tells the user through a notice. A missing link and a file address are expected to
// open nothing, and these rows make no claim about a notice.
void TstPayment::shopLinksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("channelButton");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("notice");
    QTest::newRow("JingDong diamonds") << int(VDevPayRoutes::LinkNormal) << 2 << "radioButtonJingDong" << true << false;
    QTest::newRow("TaoBao 晶豆") << int(VDevPayRoutes::LinkNormal) << 1 << "radioButtonTaoBao" << true << false;
    QTest::newRow("refused") << int(VDevPayRoutes::LinkRefused) << 2 << "radioButtonJingDong" << false << true;
    QTest::newRow("no link") << int(VDevPayRoutes::NoLink) << 2 << "radioButtonJingDong" << false << false;
    QTest::newRow("a file address") << int(VDevPayRoutes::UnsafeLink) << 2 << "radioButtonTaoBao" << false << false;
}

void TstPayment::shopLinksOpenOnlyWebAddresses()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    QFETCH(QString, channelButton);
    QFETCH(bool, opened);
    QFETCH(bool, notice);
    VDevPayRoutes::setLinkMode(server(), VDevPayRoutes::LinkMode(mode));
    QVERIFY(writeTable(m_tables, 0, "PublicConfig", { QJsonObject { { "id", "310" }, { "value", "1" } } }));
    // The table was loaded without its update signal, so opening the window again is what brings
    // up the shop channels.
    vPayment::getInstance()->showPayment(page);
    part<QRadioButton>(channelButton.toLatin1().constData())->click();
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    FinishedPaths finished;
    const int requests = server().httpRequests(VDevPayRoutes::kLinkPath).size();
    confirm();
    // Asking for a shop link does not hold the button back, unlike an order for a QR code.
    QVERIFY(part<QPushButton>("pushButtonConfirm")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(server().httpRequests(VDevPayRoutes::kLinkPath).size(), requests + 1, kWaitMs);
    const QUrlQuery asked = (server().httpRequests(VDevPayRoutes::kLinkPath).last().query);
    // The numbers run opposite to the window's kinds: 晶豆, kind 1, is asked for as "2" and
    // diamonds, kind 2, as "1".
    QCOMPARE(asked.queryItemValue("rechargeType"), page == 1 ? QStringLiteral("2") : QStringLiteral("1"));
    // JingDong is platform 1 and TaoBao platform 2.
    QCOMPARE(asked.queryItemValue("platformId"),
             channelButton.contains("JingDong") ? QStringLiteral("1") : QStringLiteral("2"));
    if (opened) {
        QTRY_COMPARE_WITH_TIMEOUT(m_urls.opened.size(), 1, kWaitMs);
        QCOMPARE(m_urls.opened.first().path(), QLatin1String(VDevPayRoutes::kShopPage));
    } else if (notice) {
        QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, kWaitMs);
        QVERIFY(!notices.first().first().toString().isEmpty());
    }
    // Takes the shop setting out again; the next opening in init() then shows the QR code
    // channels.
    writeTable(m_tables, 0, "PublicConfig", {});
    // Once the link's answer has been handled nothing else opens.
    QTRY_VERIFY_WITH_TIMEOUT(finished.paths.contains(QLatin1String(VDevPayRoutes::kLinkPath)), kWaitMs);
    QCOMPARE(m_urls.opened.size(), opened ? 1 : 0);
}

CV_TEST_MAIN(TstPayment)
#include "tst_payment.moc"
