#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "KxServerComm.h"
#include "VDevAdminPush.h"
#include "VDevExchangeCommands.h"
#include "VDevPayRoutes.h"
#include "VDevPictures.h"
#include "VDevRechargeCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QVariantMap>
#include <QVector>

#include <memory>

using namespace CvDevTest;

// Paying for a recharge: the signed order form, the order's query, paying by
// the admin route or the simulator page (credited once), the shop link and
// its page, the answer modes, the diamond exchange and the banner.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kBalancePush = QStringLiteral("UserResult.UpdateAttributes");

enum SignMode
{
    SignGood,
    SignOtherKey,
    SignTampered, // a value changed after signing
    SignNotLast,
    SignMissing,
};

// The client's order pairs for a 6-yuan 晶豆 gear by WeChat, in its order,
// with overrides (an invalid value drops the key).
ParamPairs orderPairs(const QVariantMap& overrides = {})
{
    const ParamPairs base = {
        { "appId", "PC004" },         { "appName", QStringLiteral("PC端") },
        { "appPackage", "pc_user" },  { "appVersion", "3.8.6" },
        { "deviceId", "AA:BB" },      { "deviceType", "4" },
        { "extension", "1_6" },       { "money", "600" },
        { "payChannel", "8" },        { "product", "pc_user" },
        { "productId", "cv_bean_6" }, { "productName", QStringLiteral("6晶豆") },
        { "userId", kViewer },
    };
    ParamPairs pairs;
    for (const auto& pair : base) {
        if (!overrides.contains(pair.first))
            pairs.append(pair);
        else if (overrides.value(pair.first).isValid())
            pairs.append({ pair.first, overrides.value(pair.first).toString() });
    }
    return pairs;
}

QString formText(const ParamPairs& pairs)
{
    QUrlQuery query;
    for (const auto& pair : pairs)
        query.addQueryItem(pair.first, pair.second);
    return query.toString(QUrl::PrettyDecoded);
}

QString md5Lower(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The body as the client sends it: the text, then "&sign=" and the lower-hex
// MD5 of the text followed by the key.
QByteArray signedForm(const ParamPairs& pairs, const QString& key, SignMode mode = SignGood)
{
    const QString text = formText(pairs);
    const QString sign = md5Lower(text + (mode == SignOtherKey ? key + QLatin1Char('x') : key));
    switch (mode) {
    case SignTampered:
        return QString(text + QStringLiteral("&sign=") + sign)
            .replace(QStringLiteral("deviceId=AA:BB"), QStringLiteral("deviceId=AA:BC"))
            .toUtf8();
    case SignNotLast: {
        const int last = text.lastIndexOf(QLatin1Char('&'));
        return (text.left(last) + QStringLiteral("&sign=") + sign + text.mid(last)).toUtf8();
    }
    case SignMissing:
        return text.toUtf8();
    default:
        return (text + QStringLiteral("&sign=") + sign).toUtf8();
    }
}

QJsonObject jsonOf(const Fetched& fetched)
{
    return QJsonDocument::fromJson(fetched.body).object();
}
} // namespace

class TstDevPay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void orderRefused_data();
    void orderRefused();
    void orderAnswered_data();
    void orderAnswered();
    void adminPayCreditsOnce();
    void paidOrderOutlivesTheServer();
    void simulatorPaysOnce();
    void alipayFormMode();
    void queryStates_data();
    void queryStates();
    void emptyAndWrappedAnswers_data();
    void emptyAndWrappedAnswers();
    void heldAnswersLeaveTheServerFree_data();
    void heldAnswersLeaveTheServerFree();
    void rechargeLink_data();
    void rechargeLink();
    void linkModes_data();
    void linkModes();
    void shopPageEscapes();
    void exchange_data();
    void exchange();
    void heldExchangeIsMadeAtOnce();
    void activityPageAndBanner();

private:
    Fetched postOrder(const QByteArray& body);
    Fetched queryOrder(const QString& orderId);
    Fetched adminPay(const QString& orderId, const QByteArray& token);
    // A paid order's id: the 6-yuan 晶豆 gear of orderPairs(overrides).
    QString placeOrder(const QVariantMap& overrides = {});
    // Balance pushes the viewer's link got, after a marker push.
    int balancePushes();

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_link;
    QString m_session;
};

void TstDevPay::initTestCase()
{
    initComlane();
}

void TstDevPay::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    m_session = config()->getConfig(QStringLiteral("sessionId"));
    m_link = std::make_unique<PushLink>();
    QVERIFY(m_link->open(*m_server, m_session));
    VDevWallet::setBalance(*m_server, kViewer, { 100, 50 });
}

void TstDevPay::cleanup()
{
    m_link.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

Fetched TstDevPay::postOrder(const QByteArray& body)
{
    return post(m_server->httpBase() + QLatin1String(VDevPayRoutes::kOrderPath), body);
}

Fetched TstDevPay::queryOrder(const QString& orderId)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("orderId"), orderId);
    return post(m_server->httpBase() + QLatin1String(VDevPayRoutes::kQueryPath),
                form.toString(QUrl::FullyEncoded).toUtf8());
}

Fetched TstDevPay::adminPay(const QString& orderId, const QByteArray& token)
{
    HeaderPairs headers;
    if (!token.isEmpty())
        headers.append({ VDevAdminPush::kTokenHeader, token });
    return post(m_server->httpBase() + QLatin1String(VDevPayRoutes::kAdminPayPath),
                QJsonDocument(QJsonObject { { QStringLiteral("orderId"), orderId } }).toJson(), "application/json",
                headers);
}

QString TstDevPay::placeOrder(const QVariantMap& overrides)
{
    const QJsonObject answer = jsonOf(postOrder(signedForm(orderPairs(overrides), m_server->appKey())));
    return answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("orderId")).toString();
}

int TstDevPay::balancePushes()
{
    if (!m_link->settle(*m_server, m_session))
        return -1;
    return m_link->pushNames().count(kBalancePush);
}

void TstDevPay::orderRefused_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<int>("sign");
    QTest::addColumn<int>("code");
    const QVariant drop;
    QTest::newRow("other key") << QVariantMap() << int(SignOtherKey) << VDevPayRoutes::kBadSign;
    QTest::newRow("changed after signing") << QVariantMap() << int(SignTampered) << VDevPayRoutes::kBadSign;
    QTest::newRow("sign not last") << QVariantMap() << int(SignNotLast) << VDevPayRoutes::kBadSign;
    QTest::newRow("no sign") << QVariantMap() << int(SignMissing) << VDevPayRoutes::kBadSign;
    QTest::newRow("no deviceId") << QVariantMap { { "deviceId", drop } } << int(SignGood) << VDevPayRoutes::kBadParams;
    QTest::newRow("other app") << QVariantMap { { "appId", "PC005" } } << int(SignGood) << VDevPayRoutes::kUnknownApp;
    QTest::newRow("channel 7") << QVariantMap { { "payChannel", "7" } } << int(SignGood) << VDevPayRoutes::kBadChannel;
    QTest::newRow("unknown user") << QVariantMap { { "userId", "99999" } } << int(SignGood)
                                  << VDevPayRoutes::kUnknownUser;
    QTest::newRow("kind 3") << QVariantMap { { "extension", "3_6" } } << int(SignGood) << VDevPayRoutes::kBadExtension;
    QTest::newRow("晶豆 n disagrees") << QVariantMap { { "extension", "1_7" } } << int(SignGood)
                                      << VDevPayRoutes::kBadExtension;
    QTest::newRow("diamond n in yuan") << QVariantMap { { "extension", "2_6" }, { "productId", "cv_diamond_6" } }
                                       << int(SignGood) << VDevPayRoutes::kBadExtension;
    QTest::newRow("money not the price") << QVariantMap { { "extension", "1_30" }, { "money", "3000" } }
                                         << int(SignGood) << VDevPayRoutes::kWrongMoney;
    QTest::newRow("unknown product") << QVariantMap { { "productId", "cv_bean_7" } } << int(SignGood)
                                     << VDevPayRoutes::kUnknownProduct;
    QTest::newRow("diamond gear as 晶豆")
        << QVariantMap { { "productId", "cv_diamond_6" } } << int(SignGood) << VDevPayRoutes::kUnknownProduct;
    QTest::newRow("custom 0") << QVariantMap { { "productId", "0" }, { "extension", "1_0" }, { "money", "0" } }
                              << int(SignGood) << VDevPayRoutes::kBadExtension;
    QTest::newRow("custom 50001") << QVariantMap {
        { "productId", "0" }, { "extension", "1_50001" }, { "money", "5000100" }
    } << int(SignGood) << VDevPayRoutes::kBadCustomAmount;
    QTest::newRow("custom 6.50 diamonds")
        << QVariantMap { { "productId", "0" }, { "extension", "2_650" }, { "money", "650" } } << int(SignGood)
        << VDevPayRoutes::kBadCustomAmount;
}

void TstDevPay::orderRefused()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(int, sign);
    QFETCH(int, code);
    const Fetched answer = postOrder(signedForm(orderPairs(overrides), m_server->appKey(), SignMode(sign)));
    QCOMPARE(answer.status, 200);
    const QJsonObject body = jsonOf(answer);
    QCOMPARE(body.value(QStringLiteral("code")).toInt(), code);
    QVERIFY(!body.value(QStringLiteral("msg")).toString().isEmpty());
    QVERIFY(!body.contains(QStringLiteral("data")));
    QVERIFY(VDevPayRoutes::orderIds(*m_server).isEmpty());
}

void TstDevPay::orderAnswered_data()
{
    QTest::addColumn<QVariantMap>("overrides");
    QTest::addColumn<double>("beans");
    QTest::addColumn<double>("diamonds");
    QTest::newRow("6-yuan 晶豆 gear by WeChat") << QVariantMap() << 6.0 << 0.0;
    QTest::newRow("98-yuan 晶豆 gear with bonus")
        << QVariantMap { { "productId", "cv_bean_98" }, { "extension", "1_98" }, { "money", "9800" } } << 103.0 << 0.0;
    QTest::newRow("30-yuan diamond gear by Alipay") << QVariantMap {
        { "productId", "cv_diamond_30" }, { "extension", "2_3000" }, { "money", "3000" }, { "payChannel", "9" }
    } << 0.0 << 3000.0;
    QTest::newRow("custom 88 yuan of 晶豆")
        << QVariantMap { { "productId", "0" }, { "extension", "1_88" }, { "money", "8800" } } << 88.0 << 0.0;
    QTest::newRow("custom 50000 yuan of diamonds")
        << QVariantMap { { "productId", "0" }, { "extension", "2_5000000" }, { "money", "5000000" } } << 0.0
        << 5000000.0;
    QTest::newRow("name with & and =") << QVariantMap { { "productName", QStringLiteral("6晶豆&礼=包") } } << 6.0
                                       << 0.0;
}

void TstDevPay::orderAnswered()
{
    QFETCH(QVariantMap, overrides);
    QFETCH(double, beans);
    QFETCH(double, diamonds);
    const QByteArray form = signedForm(orderPairs(overrides), m_server->appKey());
    // Signed over raw UTF-8, as the client's text is.
    QVERIFY(form.contains(QStringLiteral("appName=PC端&").toUtf8()));
    const Fetched answer = postOrder(form);
    QCOMPARE(answer.status, 200);
    const QJsonObject body = jsonOf(answer);
    QCOMPARE(body.value(QStringLiteral("code")).toInt(), 1);
    QCOMPARE(body.value(QStringLiteral("msg")).toString(), QString());
    const QJsonObject data = body.value(QStringLiteral("data")).toObject();
    const QString orderId = data.value(QStringLiteral("orderId")).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{16,}$")).match(orderId).hasMatch(), qPrintable(orderId));
    QCOMPARE(data.value(QStringLiteral("payData")).toString(),
             m_server->httpBase() + QStringLiteral("/pay/simulate?orderId=") + orderId);

    const VDevPayRoutes::Order order = VDevPayRoutes::order(*m_server, orderId);
    QCOMPARE(order.userId, kViewer);
    QCOMPARE(order.beans, beans);
    QCOMPARE(order.diamonds, diamonds);
    QVERIFY(!order.paid);
    // Another order of the same form is another order.
    const QString second = placeOrder(overrides);
    QVERIFY(!second.isEmpty());
    QVERIFY(second != orderId);
    QCOMPARE(VDevPayRoutes::orderIds(*m_server), QStringList({ orderId, second }));
}

void TstDevPay::adminPayCreditsOnce()
{
    const QString orderId = placeOrder();
    QVERIFY(!orderId.isEmpty());
    const int pushesBefore = balancePushes();
    QVERIFY(pushesBefore >= 0);
    QCOMPARE(jsonOf(queryOrder(orderId)).value(QStringLiteral("data")).toObject().value(QStringLiteral("payState")),
             QJsonValue(false));

    QCOMPARE(adminPay(orderId, QByteArray()).status, 403);
    QCOMPARE(adminPay(orderId, "wrong-token").status, 403);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 100.0);

    const Fetched first = adminPay(orderId, m_server->adminToken().toUtf8());
    QCOMPARE(first.status, 200);
    QCOMPARE(jsonOf(first).value(QStringLiteral("result")).toString(), QStringLiteral("paid"));
    const Fetched second = adminPay(orderId, m_server->adminToken().toUtf8());
    QCOMPARE(second.status, 200);
    QCOMPARE(jsonOf(second).value(QStringLiteral("result")).toString(), QStringLiteral("alreadyPaid"));
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 106.0);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, 50.0);
    QCOMPARE(balancePushes(), pushesBefore + 1);

    QCOMPARE(jsonOf(queryOrder(orderId)).value(QStringLiteral("data")).toObject().value(QStringLiteral("payState")),
             QJsonValue(true));
    QCOMPARE(VDevPayRoutes::queryCount(*m_server, orderId), 2);
    QCOMPARE(adminPay(QStringLiteral("0123456789abcdef"), m_server->adminToken().toUtf8()).status, 404);
}

// On a server keeping its state in a file, an order paid before a restart
// is known after it, paid, and not credited again.
void TstDevPay::paidOrderOutlivesTheServer()
{
    m_link.reset();
    stopCommandServer(m_server);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("state.db"));
    const auto onFile = [&] { return std::make_unique<VDevServer>(VDevServer::OwnThread, path, false); };
    m_server = startCommandServer(onFile);
    QVERIFY(m_server);
    VDevWallet::setBalance(*m_server, kViewer, { 100, 50 });
    const QString paid = placeOrder();
    const QString open = placeOrder();
    QVERIFY(!paid.isEmpty() && !open.isEmpty());
    QCOMPARE(VDevPayRoutes::pay(*m_server, paid), VDevPayRoutes::Paid);
    stopCommandServer(m_server);

    m_server = startCommandServer(onFile);
    QVERIFY(m_server);
    QCOMPARE(VDevPayRoutes::orderIds(*m_server), QStringList({ paid, open }));
    QVERIFY(VDevPayRoutes::order(*m_server, paid).paid);
    QCOMPARE(VDevPayRoutes::order(*m_server, open).beans, 6.0);
    QCOMPARE(VDevPayRoutes::pay(*m_server, paid), VDevPayRoutes::AlreadyPaid);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 106.0);
    QCOMPARE(VDevPayRoutes::pay(*m_server, open), VDevPayRoutes::Paid);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 112.0);
}

void TstDevPay::simulatorPaysOnce()
{
    const QString orderId = placeOrder();
    QVERIFY(!orderId.isEmpty());
    const Fetched page = fetch(m_server->httpBase() + QStringLiteral("/pay/simulate?orderId=") + orderId);
    QCOMPARE(page.status, 200);
    QVERIFY(page.type.startsWith("text/html"));
    const QString html = QString::fromUtf8(page.body);
    QVERIFY(html.contains(QStringLiteral("模拟支付")));
    QVERIFY(html.contains(QStringLiteral("¥6.00")));
    QVERIFY(html.contains(QStringLiteral("确认支付")));
    QVERIFY(html.contains(QStringLiteral("action=\"/pay/confirm\"")));
    QVERIFY(html.contains(orderId));

    const QString confirm = m_server->httpBase() + QLatin1String(VDevPayRoutes::kConfirmPath);
    const QByteArray form = "orderId=" + orderId.toUtf8();
    QVERIFY(QString::fromUtf8(post(confirm, form).body).contains(QStringLiteral("支付成功")));
    QVERIFY(QString::fromUtf8(post(confirm, form).body).contains(QStringLiteral("已支付")));
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 106.0);
    QVERIFY(VDevPayRoutes::order(*m_server, orderId).paid);
    QCOMPARE(post(confirm, "orderId=0123456789abcdef").status, 404);
    QCOMPARE(fetch(m_server->httpBase() + QStringLiteral("/pay/simulate?orderId=%3Cscript%3E")).status, 404);
}

void TstDevPay::alipayFormMode()
{
    VDevPayRoutes::setOrderMode(*m_server, VDevPayRoutes::AlipayForm);
    const QByteArray alipay = signedForm(orderPairs({ { "payChannel", "9" } }), m_server->appKey());
    const QJsonObject data = jsonOf(postOrder(alipay)).value(QStringLiteral("data")).toObject();
    const QString orderId = data.value(QStringLiteral("orderId")).toString();
    const QString payData = data.value(QStringLiteral("payData")).toString();
    QVERIFY2(payData.startsWith(QStringLiteral("<form")), qPrintable(payData));
    QVERIFY(payData.contains(QStringLiteral("action=\"%1/pay/simulate\"").arg(m_server->httpBase())));
    QVERIFY(payData.contains(QStringLiteral("value=\"%1\"").arg(orderId)));
    QVERIFY(payData.contains(QStringLiteral(".submit()")));
    // The form's target shows the page and pays nothing.
    const Fetched page
        = post(m_server->httpBase() + QLatin1String(VDevPayRoutes::kSimulatePath), "orderId=" + orderId.toUtf8());
    QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("确认支付")));
    QVERIFY(!VDevPayRoutes::order(*m_server, orderId).paid);
    // WeChat keeps the address.
    const QJsonObject weChat = jsonOf(postOrder(signedForm(orderPairs(), m_server->appKey())));
    QVERIFY(weChat.value(QStringLiteral("data"))
                .toObject()
                .value(QStringLiteral("payData"))
                .toString()
                .startsWith(m_server->httpBase() + QStringLiteral("/pay/simulate?orderId=")));
}

void TstDevPay::queryStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QJsonValue>("unpaid");
    QTest::addColumn<QJsonValue>("paid");
    QTest::newRow("booleans") << int(VDevPayRoutes::QueryNormal) << QJsonValue(false) << QJsonValue(true);
    QTest::newRow("strings") << int(VDevPayRoutes::PayStateString) << QJsonValue(QStringLiteral("false"))
                             << QJsonValue(QStringLiteral("true"));
    QTest::newRow("numbers") << int(VDevPayRoutes::PayStateNumber) << QJsonValue(0) << QJsonValue(1);
}

void TstDevPay::queryStates()
{
    QFETCH(int, mode);
    QFETCH(QJsonValue, unpaid);
    QFETCH(QJsonValue, paid);
    VDevPayRoutes::setQueryMode(*m_server, VDevPayRoutes::QueryMode(mode));
    const QString orderId = placeOrder();
    QVERIFY(!orderId.isEmpty());
    const auto stateOf = [this, &orderId] {
        return jsonOf(queryOrder(orderId)).value(QStringLiteral("data")).toObject().value(QStringLiteral("payState"));
    };
    QCOMPARE(stateOf(), unpaid);
    QCOMPARE(VDevPayRoutes::pay(*m_server, orderId), VDevPayRoutes::Paid);
    QCOMPARE(stateOf(), paid);

    const QJsonObject unknown = jsonOf(queryOrder(QStringLiteral("0123456789abcdef")));
    QCOMPARE(unknown.value(QStringLiteral("code")).toInt(), VDevPayRoutes::kUnknownOrder);
    QVERIFY(!unknown.value(QStringLiteral("msg")).toString().isEmpty());
    QVERIFY(!unknown.contains(QStringLiteral("data")));
    QCOMPARE(VDevPayRoutes::queryCount(*m_server), 3);
    QCOMPARE(VDevPayRoutes::queryCount(*m_server, orderId), 2);
}

void TstDevPay::emptyAndWrappedAnswers_data()
{
    QTest::addColumn<bool>("query");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("order empty") << false << int(VDevPayRoutes::OrderEmptyBody) << QByteArray();
    QTest::newRow("order wrapped") << false << int(VDevPayRoutes::OrderWrappedJson) << QByteArray("callback(");
    QTest::newRow("query empty") << true << int(VDevPayRoutes::QueryEmptyBody) << QByteArray();
}

void TstDevPay::emptyAndWrappedAnswers()
{
    QFETCH(bool, query);
    QFETCH(int, mode);
    QFETCH(QByteArray, prefix);
    const QString orderId = placeOrder();
    QVERIFY(!orderId.isEmpty());
    if (query)
        VDevPayRoutes::setQueryMode(*m_server, VDevPayRoutes::QueryMode(mode));
    else
        VDevPayRoutes::setOrderMode(*m_server, VDevPayRoutes::OrderMode(mode));
    const Fetched answer = query ? queryOrder(orderId) : postOrder(signedForm(orderPairs(), m_server->appKey()));
    QCOMPARE(answer.status, 200);
    if (prefix.isEmpty()) {
        QVERIFY(answer.body.isEmpty());
        return;
    }
    QVERIFY(answer.body.startsWith(prefix));
    const int open = answer.body.indexOf('{');
    const QByteArray inner = answer.body.mid(open, answer.body.lastIndexOf('}') - open + 1);
    QCOMPARE(QJsonDocument::fromJson(inner).object().value(QStringLiteral("code")).toInt(), 1);
    QVERIFY(!QJsonDocument::fromJson(answer.body).isObject());
}

void TstDevPay::heldAnswersLeaveTheServerFree_data()
{
    QTest::addColumn<bool>("query");
    QTest::newRow("order") << false;
    QTest::newRow("query") << true;
}

void TstDevPay::heldAnswersLeaveTheServerFree()
{
    QFETCH(bool, query);
    const QString orderId = placeOrder();
    QVERIFY(!orderId.isEmpty());
    if (query)
        VDevPayRoutes::setQueryMode(*m_server, VDevPayRoutes::QueryNoAnswer);
    else
        VDevPayRoutes::setOrderMode(*m_server, VDevPayRoutes::OrderNoAnswer);
    QNetworkAccessManager manager;
    QNetworkRequest request(
        QUrl(m_server->httpBase() + QLatin1String(query ? VDevPayRoutes::kQueryPath : VDevPayRoutes::kOrderPath)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> held(
        manager.post(request, query ? "orderId=" + orderId.toUtf8() : signedForm(orderPairs(), m_server->appKey())));
    QSignalSpy finished(held.get(), &QNetworkReply::finished);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server->httpRequests(QLatin1String(query ? VDevPayRoutes::kQueryPath : VDevPayRoutes::kOrderPath)).size(),
        query ? 1 : 2, 10000);
    // Other requests are answered meanwhile.
    QCOMPARE(fetch(m_server->httpBase() + QLatin1String(VDevPayRoutes::kActivityPage)).status, 200);
    QCOMPARE(adminPay(orderId, m_server->adminToken().toUtf8()).status, 200);
    QVERIFY(!finished.wait(1500));
    QVERIFY(!held->isFinished());
    held->abort();
}

void TstDevPay::rechargeLink_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("link"); // after the server's address
    QTest::addColumn<QString>("shop");
    QTest::addColumn<QString>("product");
    QTest::newRow("JD, type 1 is diamonds")
        << "platformId=1&rechargeType=1&rechargeValue=6" << 1 << "/shop/index.html?platform=1&type=2&value=6"
        << QStringLiteral("京东店铺") << QStringLiteral("600钻石");
    QTest::newRow("Taobao, type 2 is 晶豆")
        << "platformId=2&rechargeType=2&rechargeValue=30" << 1 << "/shop/index.html?platform=2&type=1&value=30"
        << QStringLiteral("淘宝店铺") << QStringLiteral("30晶豆");
    const int bad = VDevPayRoutes::kBadLinkParams;
    QTest::newRow("platform 3") << "platformId=3&rechargeType=1&rechargeValue=6" << bad << QString() << QString()
                                << QString();
    QTest::newRow("type 0") << "platformId=1&rechargeType=0&rechargeValue=6" << bad << QString() << QString()
                            << QString();
    QTest::newRow("value 0") << "platformId=1&rechargeType=1&rechargeValue=0" << bad << QString() << QString()
                             << QString();
    QTest::newRow("value -6") << "platformId=1&rechargeType=1&rechargeValue=-6" << bad << QString() << QString()
                              << QString();
    QTest::newRow("value text") << "platformId=1&rechargeType=1&rechargeValue=six" << bad << QString() << QString()
                                << QString();
    QTest::newRow("no value") << "platformId=1&rechargeType=1" << bad << QString() << QString() << QString();
}

void TstDevPay::rechargeLink()
{
    QFETCH(QString, query);
    QFETCH(int, code);
    QFETCH(QString, link);
    QFETCH(QString, shop);
    QFETCH(QString, product);
    const QJsonObject answer
        = jsonOf(fetch(m_server->httpBase() + QLatin1String(VDevPayRoutes::kLinkPath) + QLatin1Char('?') + query));
    QCOMPARE(answer.value(QStringLiteral("code")).toInt(), code);
    if (code != 1) {
        QVERIFY(!answer.value(QStringLiteral("msg")).toString().isEmpty());
        QVERIFY(!answer.contains(QStringLiteral("data")));
        return;
    }
    const QString linkInfo
        = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("linkInfo")).toString();
    QCOMPARE(linkInfo, m_server->httpBase() + link);
    const Fetched page = fetch(linkInfo);
    QCOMPARE(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    QVERIFY(html.contains(QStringLiteral("<title>官方店铺</title>")));
    QVERIFY(html.contains(shop));
    QVERIFY(html.contains(product));
    QVERIFY(html.contains(QStringLiteral("本地演示店铺")));
}

void TstDevPay::linkModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("linkInfo");
    QTest::newRow("refused") << int(VDevPayRoutes::LinkRefused) << VDevPayRoutes::kLinkRefused << QString();
    QTest::newRow("no link") << int(VDevPayRoutes::NoLink) << 1 << QString();
    QTest::newRow("unsafe") << int(VDevPayRoutes::UnsafeLink) << 1 << QStringLiteral("file:///etc/passwd");
}

void TstDevPay::linkModes()
{
    QFETCH(int, mode);
    QFETCH(int, code);
    QFETCH(QString, linkInfo);
    VDevPayRoutes::setLinkMode(*m_server, VDevPayRoutes::LinkMode(mode));
    const QJsonObject answer = jsonOf(fetch(m_server->httpBase() + QLatin1String(VDevPayRoutes::kLinkPath)
                                            + QStringLiteral("?platformId=1&rechargeType=1&rechargeValue=6")));
    QCOMPARE(answer.value(QStringLiteral("code")).toInt(), code);
    QVERIFY(!answer.value(QStringLiteral("msg")).isUndefined());
    if (code != 1) {
        QVERIFY(!answer.value(QStringLiteral("msg")).toString().isEmpty());
        QVERIFY(!answer.contains(QStringLiteral("data")));
        return;
    }
    const QJsonValue link = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("linkInfo"));
    QVERIFY(link.isString());
    QCOMPARE(link.toString(), linkInfo);
}

void TstDevPay::shopPageEscapes()
{
    const Fetched page = fetch(m_server->httpBase() + QLatin1String(VDevPayRoutes::kShopPage)
                               + QStringLiteral("?platform=%3Cb%3E&type=2&value=%3Cscript%3Ealert(1)%3C/script%3E"));
    QCOMPARE(page.status, 200);
    const QString html = QString::fromUtf8(page.body);
    QVERIFY(!html.contains(QStringLiteral("<script>")));
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    QVERIFY(html.contains(QStringLiteral("官方店铺")));
}

void TstDevPay::exchange_data()
{
    QTest::addColumn<int>("diamond");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("beansAfter");
    QTest::addColumn<double>("diamondsAfter");
    // The wallet holds 100 晶豆 and 50 diamonds.
    QTest::newRow("0") << 0 << VDevExchangeCommands::kBadAmount << 100.0 << 50.0;
    QTest::newRow("-10") << -10 << VDevExchangeCommands::kBadAmount << 100.0 << 50.0;
    QTest::newRow("above the bound") << VDevExchangeCommands::kMaxDiamonds + 10 << VDevExchangeCommands::kBadAmount
                                     << 100.0 << 50.0;
    QTest::newRow("not whole 晶豆") << 15 << VDevExchangeCommands::kNotWholeBeans << 100.0 << 50.0;
    QTest::newRow("more than held") << 10100 << VDevExchangeCommands::kShortBeans << 100.0 << 50.0;
    QTest::newRow("some") << 2500 << 1 << 75.0 << 2550.0;
    QTest::newRow("all held") << 10000 << 1 << 0.0 << 10050.0;
}

void TstDevPay::exchange()
{
    QFETCH(int, diamond);
    QFETCH(int, code);
    QFETCH(double, beansAfter);
    QFETCH(double, diamondsAfter);
    const int pushesBefore = balancePushes();
    QVERIFY(pushesBefore >= 0);
    const KxServerResponse answer = requestFields(QLatin1String(VDevExchangeCommands::kCommand),
                                                  { { "diamond", diamond }, { "rechargeId", "0" } });
    QCOMPARE(answer.code, code);
    if (code == VDevExchangeCommands::kShortBeans)
        QCOMPARE(answer.text, QStringLiteral("晶豆不足"));
    if (code != 1)
        QVERIFY(!answer.text.isEmpty());
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, beansAfter);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, diamondsAfter);
    QCOMPARE(balancePushes(), pushesBefore + (code == 1 ? 1 : 0));
    QCOMPARE(VDevExchangeCommands::requestCount(*m_server), 1);
    if (code != 1)
        return;
    const VProtoMsgPtr push = PushLink::parsed(m_link->pushes().at(m_link->pushNames().lastIndexOf(kBalancePush)));
    QVERIFY(push);
    QVector<qint64> values;
    push->getRepeatedInt64(QStringLiteral("attrValues"), values);
    QCOMPARE(values, QVector<qint64>({ qint64(beansAfter * 100), qint64(diamondsAfter) }));
}

void TstDevPay::heldExchangeIsMadeAtOnce()
{
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("120000"));
    VDevExchangeCommands::holdAnswers(*m_server, 60000);
    const QString command = QLatin1String(VDevExchangeCommands::kCommand);
    const VProtoMsgPtr msg = VDevPushBuilder::build(command, { { "diamond", 100 }, { "rechargeId", "0" } });
    QVERIFY(msg);
    auto answered = std::make_shared<bool>(false);
    KxServerComm::getInstance()->requestKxServer(command, *msg, false, false).then([answered](const KxServerResponse&) {
        *answered = true;
    });
    QTRY_COMPARE_WITH_TIMEOUT(VDevExchangeCommands::requestCount(*m_server), 1, 10000);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).beans, 99.0);
    // Later commands of the connection are answered meanwhile.
    QCOMPARE(requestFields(QLatin1String(VDevRechargeCommands::kCommand), { { "type", 1 }, { "appId", "PC004" } }).code,
             1);
    QVERIFY(!*answered);
    VDevExchangeCommands::holdAnswers(*m_server, 0);
    QCOMPARE(requestFields(command, { { "diamond", 100 }, { "rechargeId", "0" } }).code, 1);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, 250.0);
}

void TstDevPay::activityPageAndBanner()
{
    const Fetched page = fetch(m_server->httpBase() + QLatin1String(VDevPayRoutes::kActivityPage));
    QCOMPARE(page.status, 200);
    QVERIFY(page.type.startsWith("text/html"));
    QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("<title>充值活动</title>")));
    const Fetched banner = fetch(m_server->httpBase() + QLatin1String(VDevPictures::kRechargeBanner));
    QCOMPARE(banner.status, 200);
    const QImage image = QImage::fromData(banner.body, "PNG");
    QCOMPARE(image.size(), QSize(420, 123));
}

CV_TEST_MAIN(TstDevPay)
#include "tst_devpay.moc"
