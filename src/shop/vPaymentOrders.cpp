// The recharge window's payments: QR-code orders and their polling, the shop
// links and the 晶豆 exchange.
#include "vPayment.h"

#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "MyQuestionBox.h"
#include "QRCodeInfo.h"
#include "RechargeCmd.h"
#include "ui_vPayment.h"
#include "VCfgPaths.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLiveSession.h"
#include "vPayMentMgr.h"
#include "VSecretNames.h"
#include "vUserInfoManager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDesktopServices>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <chrono>

namespace {

// Stands in for the server's exchange rate when no recharge data is loaded for the current kind;
// exchangeDiamond reads it.
constexpr double kDefaultDiamondsPerUnit = 100.0;
// QR orders carry their amount in hundredths: a gear of price 30 is sent as 3000. The shop link
// sends the plain price, so this factor belongs to orderFields alone.
constexpr int kYuanCents = 100;
const char kPayPageName[] = "pay.html";
// The side the QR dialog keeps for the code.
constexpr int kQrCodeSide = 180;

QString orderConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The server key names a configuration entry holding the base address, not the address itself; the
// path is joined to it on every call, so a changed entry takes effect with the next request.
QUrl orderUrl(const char* serverKey, const char* path)
{
    return QUrl(VCfgPaths::joinUrl(orderConfig(serverKey), QLatin1String(path)));
}

// The object between the first "{" and the last "}"; *found tells whether
// that text is one.
QJsonObject replyObject(const QByteArray& bytes, bool* found = nullptr)
{
    // Text around the object is cut off, so cb({"code":1}) parses as {"code":1}. With no braces,
    // or a closing one before the opening one, the document stays null.
    const int first = bytes.indexOf('{');
    const int last = bytes.lastIndexOf('}');
    const QJsonDocument document
        = first >= 0 && last > first ? QJsonDocument::fromJson(bytes.mid(first, last - first + 1)) : QJsonDocument();
    // Without a parsed object the result is an empty one, whose lookups all yield defaults. A
    // caller that must tell "{}" from unreadable bytes has to pass found.
    if (found)
        *found = document.isObject();
    return document.object();
}

int replyCode(const QJsonObject& reply)
{
    return int(reply.value(QStringLiteral("code")).toDouble());
}

// The query with the values of secret names hidden, for the log.
QString maskedQuery(const QUrlQuery& query)
{
    QUrlQuery masked;
    // Names stay readable and keep their order; only the values change. The copy is for logging,
    // so the query that is sent must stay the unmasked one.
    for (const auto& item : query.queryItems()) {
        const bool secret = VSecretNames::isSecretName(item.first);
        masked.addQueryItem(item.first, secret ? QStringLiteral("***") : item.second);
    }
    return masked.query();
}

// The QR order's fields in key order; "sign" goes after them.
QMap<QString, QString> orderFields(int kind, int channel, const stRechargeGear& gear)
{
    // Whole price to cents, in int: a price of 50000 gives 5000000, well within range.
    const int cents = gear.price * kYuanCents;
    // The map sorts by key whatever the order written here, and requestQrOrder signs the fields in
    // that order. The extension joins kind and amount: price 30 gives "1_30" for kind 1 but
    // "2_3000" for kind 2, while money is 3000 in both.
    return {
        { QStringLiteral("appId"), QStringLiteral("PC004") },
        { QStringLiteral("appName"), QStringLiteral("PC端") },
        { QStringLiteral("appPackage"), QStringLiteral("pc_user") },
        { QStringLiteral("appVersion"), orderConfig("appVersion") },
        { QStringLiteral("deviceId"), orderConfig("deviceId") },
        { QStringLiteral("deviceType"), QStringLiteral("4") },
        { QStringLiteral("extension"), QStringLiteral("%1_%2").arg(kind).arg(kind == 1 ? gear.price : cents) },
        { QStringLiteral("money"), QString::number(cents) },
        { QStringLiteral("payChannel"), vPayment::s_payChannelCodes.value(channel) },
        { QStringLiteral("product"), QStringLiteral("pc_user") },
        { QStringLiteral("productId"), gear.productId },
        { QStringLiteral("productName"), gear.showTips },
        { QStringLiteral("userId"), orderConfig("userId") },
    };
}

// Only a web address leaves for the browser: other schemes start local programs.
bool isBrowserUrl(const QUrl& url)
{
    // A host is demanded besides the scheme, so a bare "http:" is refused too.
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void popupNotify(const QString& text)
{
    emit VLiveSession::getInstance()->sigPopupNotify(text);
}

void addPayTrack(const char* entry)
{
    // Entry "5" marks an order about to be sent, "9" one reported as paid.
    VHttpComm::getInstance()->addTrack(QStringLiteral("7"), QStringLiteral("12"),
                                       { { QStringLiteral("diamondentry"), QLatin1String(entry) } });
}

// The code in whole pixels per module within the dialog's square, so that
// its modules stay sharp.
QImage fittedQrCode(const QImage& code)
{
    // The generator draws a module kModulePixels wide, so the division recovers the module count.
    // A null image has width 0 and is returned as it came, as is a code already within the side.
    const int modules = code.width() / QRCodeTool::kModulePixels;
    if (code.isNull() || modules <= 0 || code.width() <= kQrCodeSide)
        return code;
    // Integer division picks the largest whole scale that fits: 33 modules give 180 / 33 = 5
    // pixels each, a side of 165. Beyond 180 modules the scale stays at 1 and the image is wider
    // than the square, since a scale of 0 would leave nothing to draw.
    const int side = modules * qMax(1, kQrCodeSide / modules);
    // Fast transformation copies pixels without blending; smoothing would grey the module edges.
    return code.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

bool vPayment::debounceConfirm()
{
    // The steady clock keeps changes of the system time out of the measure. The cast to 32 bits
    // makes the count wrap after about 49.7 days.
    const qint64 now = quint32(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
    const QVariant tick = ui->pushButtonConfirm->property("tick");
    const qint64 elapsed = now - tick.toLongLong();
    // The first click has no tick and passes. After a wrap elapsed is negative and the click
    // passes as well, instead of blocking the button. With a click accepted at 5000, one at 5600
    // is refused and one at 6000 accepted.
    if (tick.isValid() && elapsed >= 0 && elapsed < kConfirmDebounceMs)
        return false;
    // Refused clicks don't move the tick, so the second runs from the last accepted click and
    // steady clicking can't hold the button off forever.
    ui->pushButtonConfirm->setProperty("tick", now);
    return true;
}

void vPayment::sltConfirm()
{
    // Checked before the agreement, so a double click can't stack two agreement boxes either.
    if (!debounceConfirm())
        return;
    if (!ui->checkBoxAgree->isChecked()) {
        askAgreement();
        return;
    }
    // The channel decides the whole path: shops open a link, WeChat and Alipay place an order that
    // is then polled, coins are exchanged after a question. Any other value, E_None included, does
    // nothing.
    switch (m_payChannel) {
    case E_JingDong:
    case E_TaoBao:
        requestThirdPartyLink();
        break;
    case E_WeChatPay:
    case E_AliPay:
        confirmQrOrder();
        break;
    case E_Coin:
        askExchange();
        break;
    default:
        break;
    }
}

void vPayment::askAgreement()
{
    auto* box = new MyMessageBox(
        this, QStringLiteral("提示"),
        QStringLiteral("请勾选同意下方的<font color=blue>《Corvale充值服务协议》</font>，即可马上充值哦~"), QString(),
        QString(), QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    // The handler hangs on finished, so the mask goes away however the box is closed.
    openOverMask(box, [this] { m_maskLayer.hide(); });
}

void vPayment::askExchange()
{
    auto* box = new MyQuestionBox(this, QStringLiteral("提示"), QStringLiteral("是否确认使用晶豆购买蓝钻？"));
    // The box is still readable in the handler although it deletes itself on close, because that
    // deletion is deferred to the event loop.
    openOverMask(box, [this, box] {
        m_maskLayer.hide();
        if (!box->isConfirmed())
            return;
        // The balance is compared after the answer, so it is the one known at that moment. An
        // exact match is enough: 30 beans pay for 30.
        if (qint64(vUserInfoManager::getInstance()->getBeansCount()) >= m_money)
            exchangeDiamond();
        else
            MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("晶豆不足，请先充值"), false);
    });
}

// A box of the window, window-modal and centred on it; answered without a
// nested event loop.
void vPayment::openOverMask(QDialog* box, const std::function<void()>& answered)
{
    // The mask is shown and raised before the box opens, so that the box ends up above it.
    m_maskLayer.show();
    m_maskLayer.raise();
    // The box must come from new and isn't to be kept by the caller: closing it destroys it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    connect(box, &QDialog::finished, this, answered);
    // The size has to be settled first, because the centring below takes half of it.
    box->adjustSize();
    box->move(mapToGlobal(rect().center()) - box->rect().center());
    box->open();
}

// The button waits for the order's answer; an order that is never sent
// gives it back with the order time-out.
void vPayment::confirmQrOrder()
{
    ui->pushButtonConfirm->setEnabled(false);
    m_orderTimeoutTimer.start();
    requestQrOrder();
}

QNetworkRequest vPayment::payRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    // Both posts send a form body, and the header tells the server to read it as one.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("User-Agent", "KxDesktop");
    return request;
}

// The reply is aborted with the window's other requests and deleted once done.
QNetworkReply* vPayment::track(QNetworkReply* reply)
{
    // Aborting makes the reply finish with OperationCanceledError, so handlers of tracked replies
    // must expect a finish that carries no answer.
    connect(this, &vPayment::sigAbortRequest, reply, &QNetworkReply::abort);
    // Connected before the caller's own handler, yet the reply can still be read there, since
    // deleteLater waits for the event loop.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return reply;
}

void vPayment::requestQrOrder()
{
    const QSharedPointer<stRechargeGear> gear = currentGear();
    if (!gear)
        return;
    // A channel without an entry in the code table can't be ordered by QR; the request stops
    // before anything is tracked or sent.
    if (s_payChannelCodes.value(m_payChannel).isEmpty()) {
        qInfo() << "Payment: 支付渠道为空";
        return;
    }
    addPayTrack("5");
    const QUrl url = orderUrl("QRCodeServer", "pay/order");
    const QMap<QString, QString> fields = orderFields(m_rechargeType, m_payChannel, *gear);
    QUrlQuery query;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        query.addQueryItem(it.key(), it.value());
    // The signature covers the query text in key order with the app key appended, and must be
    // taken before "sign" joins the query. The body below is written by the same query() call, so
    // the signed fields go out exactly as hashed; changing the encoding of one alone would break
    // the match.
    const QByteArray signedText = query.query().toUtf8() + VGlobalConfig::getInstance()->getAPPKey().toUtf8();
    query.addQueryItem(QStringLiteral("sign"),
                       QString::fromLatin1(QCryptographicHash::hash(signedText, QCryptographicHash::Md5).toHex()));
    QNetworkReply* reply
        = track(VHttpComm::getInstance()->getNetworkManager()->post(payRequest(url), query.query().toUtf8()));
    qInfo().noquote() << "Payment==>Request QRCode:" << VHttpComm::safeUrlText(url) << maskedQuery(query);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // A cancelled order leaves timer and button alone. Without this check its empty body would
        // run resetPayState a second time, which itself aborts the requests.
        if (reply->error() == QNetworkReply::OperationCanceledError)
            return;
        m_orderTimeoutTimer.stop();
        ui->pushButtonConfirm->setEnabled(true);
        const QByteArray bytes = reply->readAll();
        // Other errors aren't sorted out here: a body sent along with an error status is still
        // parsed, and an empty one puts the window back to idle.
        if (bytes.isEmpty()) {
            resetPayState();
            return;
        }
        qInfo().noquote() << "Payment==>Response QRCode:" << QString::fromUtf8(bytes);
        onQrOrderReply(bytes);
    });
}

void vPayment::onQrOrderReply(const QByteArray& bytes)
{
    bool found = false;
    const QJsonObject reply = replyObject(bytes, &found);
    if (!found)
        return;
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // Success is judged by the presence of a data object, not by the code, which only goes into
    // the message: code 7 shows as "支付请求失败:7" followed by the server's text.
    if (!data.isObject()) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"),
                                  QStringLiteral("支付请求失败:%1").arg(replyCode(reply))
                                      + reply.value(QStringLiteral("msg")).toString(),
                                  false);
        return;
    }
    const QString orderId = data.toObject().value(QStringLiteral("orderId")).toString();
    const QString payData = data.toObject().value(QStringLiteral("payData")).toString();
    // Alipay answers in two shapes. Text starting with "http" or "alipays" is an address to be
    // scanned; anything else, such as text starting with "<form", is a page for the browser.
    // WeChat data goes into the code whatever it looks like.
    if (m_payChannel == E_AliPay && !payData.startsWith(QLatin1String("http"))
        && !payData.startsWith(QLatin1String("alipays"))) {
        openPayForm(payData);
        return;
    }
    showOrderCode(payData, orderId);
}

// The Alipay form page goes into a private folder of its own, kept until the
// next form or exit, and opens in the browser.
void vPayment::openPayForm(const QString& form)
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder. The new
    // one is a member because the browser may read the page after this method has returned.
    m_payPageDir = std::make_unique<QTemporaryDir>();
    if (!m_payPageDir->isValid()) {
        qWarning() << "Payment: no folder for the pay page" << m_payPageDir->errorString();
        // Dropped so that an unusable folder isn't kept as the last page's.
        m_payPageDir.reset();
        return;
    }
    QFile page(m_payPageDir->filePath(QLatin1String(kPayPageName)));
    // The order of the tests matters: permissions are narrowed to the owner after the file exists
    // but before the form is written into it.
    if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !page.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || page.write(form.toUtf8()) < 0) {
        qWarning() << "Payment: pay page not written" << page.errorString();
        return;
    }
    // Closing flushes the buffered text; otherwise the browser could open an incomplete page.
    page.close();
    const QUrl url = QUrl::fromLocalFile(page.fileName());
    qInfo() << "Payment: pay page" << url;
    QDesktopServices::openUrl(url);
}

void vPayment::showOrderCode(const QString& payData, const QString& orderId)
{
    QRCodeInfo info;
    info.text = payData;
    info.centerImagePath = s_payChannelLogos.value(m_payChannel);
    const QImage code = fittedQrCode(m_qrCodeTool.createSquareQrCode(info));
    m_qrDialog.showQRCode(m_money, s_payChannelNames.value(m_payChannel), QPixmap::fromImage(code));
    m_qrDialog.raise();
    // Set before the timer starts, because queryOrder reads the id from the member on each tick.
    m_orderId = orderId;
    qInfo() << "Payment: order id" << m_orderId;
    m_queryTimer.start();
}

// Every tick asks on its own, answered or not.
void vPayment::queryOrder()
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("orderId"), m_orderId);
    QNetworkReply* reply = track(VHttpComm::getInstance()->getNetworkManager()->post(
        payRequest(orderUrl("QRCodeServer", "pay/queryOrder")), form.query(QUrl::FullyEncoded).toUtf8()));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // The reset after a paid order aborts queries still under way; they end here, so
        // overlapping ticks don't announce the payment twice.
        if (reply->error() == QNetworkReply::OperationCanceledError)
            return;
        const QByteArray bytes = reply->readAll();
        // A failed or empty query is simply passed over, and the next tick asks again.
        if (!bytes.isEmpty())
            onQueryOrderReply(bytes);
    });
}

void vPayment::onQueryOrderReply(const QByteArray& bytes)
{
    const int first = bytes.indexOf('{');
    const int last = bytes.lastIndexOf('}');
    const QByteArray json = first >= 0 && last > first ? bytes.mid(first, last - first + 1) : QByteArray();
    qInfo().noquote() << "Payment: 支付结果" << QString::fromUtf8(json);
    if (json.isEmpty())
        return;
    // Missing levels fall through as empty objects, ending in an undefined state. Only a JSON true
    // counts as paid; 1 or "true" keeps the polling going.
    const QJsonValue payState
        = replyObject(json).value(QStringLiteral("data")).toObject().value(QStringLiteral("payState"));
    if (!payState.isBool() || !payState.toBool())
        return;
    // The reset comes first because it also hides the success popup; after show() it would take
    // the popup away again. It stops the polling as well.
    resetPayState();
    m_qrDialog.clearAndHide();
    m_successPopup.show();
    m_successPopup.raise();
    qInfo() << "Payment: order success" << m_orderId;
    addPayTrack("9");
}

void vPayment::requestThirdPartyLink()
{
    const QSharedPointer<stRechargeGear> gear = currentGear();
    if (!gear)
        return;
    QUrl url = orderUrl("cmsServer", "rechargeLink/rechargeGear");
    QUrlQuery query;
    // The enum value itself goes out, 1 for JingDong and 2 for TaoBao, so renumbering E_Payment
    // would change this request.
    query.addQueryItem(QStringLiteral("platformId"), QString::number(m_payChannel));
    // The link request swaps the two kinds: the window's 1 is sent as "2" and its 2 as "1".
    // Passing m_rechargeType straight through would ask for the other kind. Other values send an
    // empty type.
    const QString crossedType = m_rechargeType == 1 ? QStringLiteral("2")
        : m_rechargeType == 2                       ? QStringLiteral("1")
                                                    : QString();
    query.addQueryItem(QStringLiteral("rechargeType"), crossedType);
    query.addQueryItem(QStringLiteral("rechargeValue"), QString::number(gear->price));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", "KxDesktop");
    QNetworkReply* reply = track(VHttpComm::getInstance()->getNetworkManager()->get(request));
    qInfo().noquote() << "Payment==>Request third:" << VHttpComm::safeUrlText(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty())
            return;
        onThirdPartyLinkReply(bytes);
        qInfo().noquote() << "Payment==>Response third:" << QString::fromUtf8(bytes);
    });
}

void vPayment::onThirdPartyLinkReply(const QByteArray& bytes)
{
    bool found = false;
    const QJsonObject reply = replyObject(bytes, &found);
    if (!found)
        return;
    // A reply without a numeric code reads as 0 and is treated as a refusal, showing the server's
    // message.
    if (replyCode(reply) != 1) {
        popupNotify(reply.value(QStringLiteral("msg")).toString());
        return;
    }
    const QString link = reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("linkInfo")).toString();
    if (link.isEmpty())
        return;
    // Strict parsing turns a malformed link into an invalid URL, which the next test drops, where
    // tolerant parsing would try to repair it.
    const QUrl url(link, QUrl::StrictMode);
    if (!isBrowserUrl(url)) {
        qWarning() << "Payment: shop link dropped, not a web address" << VHttpComm::safeUrlText(url);
        return;
    }
    QDesktopServices::openUrl(url);
}

// The exchange leaves no state behind; a rejected request shows nothing.
void vPayment::exchangeDiamond()
{
    const QSharedPointer<stRechargeGear> gear = currentGear();
    if (!gear)
        return;
    double rate = kDefaultDiamondsPerUnit;
    // The rate belongs to the recharge data of the current kind; the default holds only when there
    // is none.
    if (const QSharedPointer<stRechargeData> data = vPayMentMgr::getInstance()->getRechargeList(m_rechargeType))
        rate = data->exchangeDiamond;
    // The cast cuts off fractions: price 3 at a rate of 33.5 gives 100.5 and asks for 100.
    const int diamond = int(gear->price * rate);
    RechargeCmd_exchangeDiamond(diamond)
        .then(this, [this](const KxServerResponse& reply) { onExchangeResult(reply); })
        .fail([] {});
}

void vPayment::onExchangeResult(const KxServerResponse& reply)
{
    // Success closes the window before the notice; on failure it stays open for another try.
    if (reply.code == KxResultCode::Success) {
        close();
        popupNotify(QStringLiteral("充值成功"));
        return;
    }
    qInfo() << "兑换蓝钻失败" << reply.code << reply.text;
    // The channel's own failures carry no text of the server's.
    popupNotify(reply.text.isEmpty() ? promiseErrorMessage(reply) : reply.text);
}
