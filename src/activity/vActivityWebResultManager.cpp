/*
 * Fetches the results of room activities, keeps them by kind and shows them in popups, and opens
 * web pages in browser windows. A result request runs through settleResultRequest; its reply
 * becomes a stored record plus rows of a room ranking model, and then the popup is filled from
 * that record, centred and shown. Pages go to one shared browser, made on first use, or to
 * separate windows tracked by guarded pointers. No browser opens before a browser maker is set.
 * Reply callbacks hold guarded pointers, since their target may be gone by the time they run.
 */
#include "vActivityWebResultManager.h"

#include "ActivityCmd.h"
#include "ActivityRainCmd.h"
#include "ActivityRainDataModel.h"
#include "HongBaoRainCmd.h"
#include "MyCmd.h"
#include "RedEnvelopeRainDataModel.h"
#include "stUserNobleInfo.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityRainSkin.h"
#include "vActivityTextResult.h"
#include "vActivityWebResult.h"
#include "vAnnualEvent.h"
#include "VEverCharge.h"
#include "vFaildWidget.h"
#include "VGlobalConfig.h"
#include "VH5PageWindow.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "VRoomPort.h"
#include "VRoomRect.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

namespace {

constexpr int kSnowFaildKind = 5;
constexpr int kActivityWebWidth = 388;
// Serves twice: as the width of the god page and as the reference against which
// sltOpenBrowserSetWidth works out its sideways shift.
constexpr int kBrowserFormWidth = 505;
constexpr int kGodFunLevel = 140;
constexpr int kGodPageDefine = 56;

} // namespace

// The constructor and destructor are private, so the instance is made through VInstanceOwner,
// which the class declares a friend.
vActivityWebResultManager* vActivityWebResultManager::getInstance()
{
    return VInstanceOwner::instance<vActivityWebResultManager>();
}

// The popups are built up front and have no parent widget, so the unique pointers alone own them.
// The browser is left out because its maker is set later.
vActivityWebResultManager::vActivityWebResultManager()
    : m_rainMiss(std::make_unique<vActivityRainMissWidget>())
    , m_rainObtain(std::make_unique<vActivityRainObtainWidget>())
    , m_snowFaild(std::make_unique<vFaildWidget>())
    , m_rankResult(std::make_unique<vActivityWebResult>())
    , m_awardResult(std::make_unique<vActivityWebResult>())
    , m_textResult(std::make_unique<vActivityTextResult>())
    , m_annualEvent(std::make_unique<vAnnualEvent>())
{
    // Signal to signal: a change in VEverCharge is passed on as this object's own signal, so
    // listeners need to know only the manager.
    connect(VEverCharge::getInstance(), &VEverCharge::sigEverChargeChange, this,
            &vActivityWebResultManager::sigEverChargeChange);
}

// Defaulted here and not in the header, because the unique pointers need the complete popup types,
// which the header only forward declares.
vActivityWebResultManager::~vActivityWebResultManager() = default;

QtPromise::QPromise<void> vActivityWebResultManager::requestEverChargeInfo()
{
    return VEverCharge::getInstance()->requestEverChargeInfo();
}

void vActivityWebResultManager::updateEverCharge(int level)
{
    VEverCharge::getInstance()->updateEverCharge(level);
}

// Text without a percent sign is returned untouched. With one it is decoded as a whole: "A%20B"
// becomes "A B".
QString vActivityWebResultManager::decodedName(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    return QUrl::fromPercentEncoding(text.toLatin1());
}

QtPromise::QPromise<void> vActivityWebResultManager::requestHongBaoRainResult(const QString& hongbaoId, int kind)
{
    // takeHongBaoRainResult only appends, so the rows of the previous result must go first.
    // Clearing before the request also keeps them from being seen while the answer is awaited. A
    // kind without a model gives null and is skipped.
    if (RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(kind))
        ranking->clear();
    QPointer<vActivityWebResultManager> self(this);
    return settleResultRequest(
        HongBaoRainCmd_getHongBaoRainResultInfo(hongbaoId), QStringLiteral("HongBaoRainCmd_getHongBaoRainResultInfo"),
        QStringLiteral("ProtoMessage is null, state = %1"), [self, kind](const KxServerResponse& reply) {
            if (self)
                self->takeHongBaoRainResult(reply, kind);
        });
}

// A reply without a message fails with the text nullText; a failure is
// logged under name (nothing is logged without one); whatever the outcome,
// sigRequestDataFinshed follows while the manager lives.
QtPromise::QPromise<void>
vActivityWebResultManager::settleResultRequest(const QtPromise::QPromise<KxServerResponse>& request,
                                               const QString& name, const QString& nullText,
                                               const std::function<void(const KxServerResponse&)>& take)
{
    QPointer<vActivityWebResultManager> self(this);
    // Runs inside a promise handler, where a throw turns into a rejection. The placeholder in
    // nullText is filled with the reply code, and take can therefore rely on pbMsg being set.
    const auto taken = [nullText, take](const KxServerResponse& reply) {
        if (!reply.pbMsg)
            throw nullText.arg(reply.code);
        take(reply);
    };
    // QPromise has no default constructor, so a resolved promise holds the place until one of the
    // two branches assigns the real one.
    QtPromise::QPromise<void> settled = QtPromise::resolve();
    // Without a name there is nothing to log under, so the code check is done here, ahead of the
    // message check. With a name vSettleReplyOrText takes over the settling.
    if (name.isEmpty()) {
        settled = request.then([taken](const KxServerResponse& reply) {
            vCheckCode(reply);
            taken(reply);
        });
    } else {
        settled = vSettleReplyOrText(request, name, taken);
    }
    // finally passes the outcome on unchanged, so the caller still sees a rejection. As it is
    // chained after take, the signal comes when the result has been stored and its popup handled.
    return settled.finally([self] {
        if (self)
            emit self->sigRequestDataFinshed();
    });
}

namespace {

// The avatar address of a rank element registered under its user; the
// download starts and onAvatar runs once it is there.
QString rankAvatarPath(const VProtoBufMessage& msg, const QString& userId, const std::function<void()>& onAvatar)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (msg.hasField(QStringLiteral("headUrl"))) {
        QString headUrl = msg.stringValue(QStringLiteral("headUrl"));
        // Addresses that do not start with "http" are completed in place before they are
        // registered. An element without headUrl registers nothing, and the load below works with
        // what is known for the user already.
        if (!headUrl.startsWith(QLatin1String("http")))
            vUserImageInfoManager::completeUrl(headUrl);
        images->setImageUrl(userId, headUrl, E_LoadImage_Avatar);
    }
    // The path is returned at once, without waiting for the download. The row can be built
    // straight away, and onAvatar later tells the view to paint again. A failed download is
    // ignored and onAvatar does not run.
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    images->requestLoadImage(userId, E_LoadImage_Avatar, true).then(onAvatar, [] {});
    return path;
}

HongBaoRainResultInfo hongBaoResultOf(const VProtoBufMessage& msg)
{
    HongBaoRainResultInfo info;
    msg.getString(QStringLiteral("hongbaoId"), &info.hongbaoId);
    msg.getInt32(QStringLiteral("level"), &info.level);
    msg.getString(QStringLiteral("userId"), &info.userId);
    msg.getString(QStringLiteral("anchorId"), &info.anchorId);
    msg.getString(QStringLiteral("text"), &info.text);
    // Both names may arrive percent-encoded, hence the decoding. An absent field leaves the
    // default empty string.
    if (msg.hasField(QStringLiteral("userName")))
        info.userName = vActivityWebResultManager::decodedName(msg.stringValue(QStringLiteral("userName")));
    if (msg.hasField(QStringLiteral("anchorName")))
        info.anchorName = vActivityWebResultManager::decodedName(msg.stringValue(QStringLiteral("anchorName")));
    if (msg.hasField(QStringLiteral("image")))
        info.image = vActivityRainSkin::skinAddress(msg.stringValue(QStringLiteral("image")));
    return info;
}

} // namespace

void vActivityWebResultManager::takeHongBaoRainResult(const KxServerResponse& reply, int kind)
{
    // Stored before the rows are read, because showResultPopup at the end takes the result out of
    // this hash by kind. A later result of the same kind replaces it.
    m_hongBaoResults.insert(kind, hongBaoResultOf(*reply.pbMsg));
    RedEnvelopeRainDataModel* ranking = VLiveSession::room().redEnvelopeRainModel(kind);
    for (const VProtoMsgPtr& element : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList"))) {
        RedEnvelopeRainData row;
        row.userId = element->stringValue(QStringLiteral("userId"));
        row.nickName = element->stringValue(QStringLiteral("nickName"));
        // The avatar may arrive long after this reply, so the callback holds a guarded pointer to
        // the model and finds the row by user id, not by position.
        QPointer<RedEnvelopeRainDataModel> guarded(ranking);
        const QString userId = row.userId;
        row.headPath = rankAvatarPath(*element, userId, [guarded, userId] {
            if (guarded)
                guarded->headLoaded(userId);
        });
        // The avatar has been requested even when there is no model; only the row is dropped.
        if (ranking)
            ranking->appendData(row);
    }
    showResultPopup(kind);
}

QtPromise::QPromise<void> vActivityWebResultManager::requestRainAwardDetail(const QString& rainId, int kind)
{
    // The empty name selects the unlogged branch of settleResultRequest, so the returned promise
    // is the only place where a failure with its text can be picked up.
    QPointer<vActivityWebResultManager> self(this);
    return settleResultRequest(ActivityRainCmd_getRainAwardDetail(rainId, kind == 0), QString(),
                               QStringLiteral("ProtoMessage为空，status = %1!"),
                               [self, kind](const KxServerResponse& reply) {
                                   if (self)
                                       self->takeRainAwardDetail(reply, kind);
                               });
}

namespace {

RainAwardDetail rainDetailOf(const VProtoBufMessage& msg)
{
    // Helper for the many plain text fields; skin builds on it and also turns a picture name into
    // its full address.
    const auto text = [&msg](const char* name) { return msg.stringValue(QLatin1String(name)); };
    // A picture field that is absent stays empty.
    const auto skin = [&msg, &text](const char* name) {
        return msg.hasField(QLatin1String(name)) ? vActivityRainSkin::skinAddress(text(name)) : QString();
    };
    RainAwardDetail detail;
    detail.rainId = text("rainId");
    detail.awardId = text("awardId");
    detail.awardImage = skin("awardImage");
    detail.awardName = text("awardName");
    detail.awardTime = text("awardTime");
    detail.sendThanksMsg = msg.boolValue(QStringLiteral("sendThanksMsg"));
    detail.userId = text("userId");
    detail.userName = text("userName");
    detail.anchorId = text("anchorId");
    detail.anchorName = text("anchorName");
    detail.turnOffIcon = skin("turnOffIcon");
    detail.successBg = skin("successBg");
    detail.buttonIcon = skin("buttonIcon");
    detail.awardFontColor = text("awardFontColor");
    detail.rankFontColor = text("rankFontColor");
    detail.userNameColor = text("userNameColor");
    return detail;
}

// The entry of a rank element; its avatar is registered and its download started.
ActivityRainRankEntry rainRankEntryOf(const VProtoBufMessage& msg, const std::function<void()>& onAvatar)
{
    // The user id has to be read before the last step, which registers the avatar under it.
    ActivityRainRankEntry entry;
    entry.userId = msg.stringValue(QStringLiteral("userId"));
    entry.nickName = msg.stringValue(QStringLiteral("nickName"));
    entry.awardId = msg.stringValue(QStringLiteral("awardId"));
    entry.awardImage = msg.stringValue(QStringLiteral("awardImage"));
    entry.awardName = msg.stringValue(QStringLiteral("awardName"));
    entry.awardTime = msg.stringValue(QStringLiteral("awardTime"));
    entry.headPath = rankAvatarPath(msg, entry.userId, onAvatar);
    return entry;
}

} // namespace

void vActivityWebResultManager::takeRainAwardDetail(const KxServerResponse& reply, int kind)
{
    // The model numbers run against the kinds: kind 1 uses model 1 and kind 0 uses model 2.
    // Another kind has no ranking, so its rows are dropped.
    ActivityRainDataModel* ranking
        = kind == 0 || kind == 1 ? VLiveSession::room().activityRainModel(kind == 1 ? 1 : 2) : nullptr;
    // Cleared only once a reply with a message is here, so a failed request leaves the earlier
    // rows in place.
    if (ranking)
        ranking->clear();
    m_rainDetails.insert(kind, rainDetailOf(*reply.pbMsg));
    // One repaint callback serves every row's avatar. It refreshes the popup and not the model,
    // and the guard covers a popup deleted before a download ends.
    QPointer<vActivityRainObtainWidget> popup(m_rainObtain.get());
    const auto repaint = [popup] {
        if (popup)
            popup->refreshRows();
    };
    for (const VProtoMsgPtr& element : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("rankList"))) {
        const ActivityRainRankEntry entry = rainRankEntryOf(*element, repaint);
        if (ranking)
            ranking->appendData(entry);
    }
    showRainResult(kind, QString());
}

void vActivityWebResultManager::showRainResult(int kind, const QString& picture)
{
    if (kind == 0 || kind == 1) {
        // The second argument matches the model filled in takeRainAwardDetail: 2 for kind 0, 1 for
        // kind 1. value() gives a default detail when nothing is stored, so the popup can be shown
        // without a prior request.
        m_rainObtain->setAwardDetail(m_rainDetails.value(kind), kind == 0 ? 2 : 1);
        centreOnRoomRect(m_rainObtain.get());
        m_rainObtain->startCloseTimer();
        m_rainObtain->show();
        // Only kind 1 takes the window focus; the kind 0 popup appears without activating itself.
        if (kind == 1)
            m_rainObtain->activateWindow();
    } else if (kind == 3) {
        m_rainMiss->setSkin(picture);
        centreOnRoomRect(m_rainMiss.get());
        m_rainMiss->show();
        m_rainMiss->activateWindow();
    }
}

// The first browser stands for the one made at start: 388 px wide.
VH5PageWindow* vActivityWebResultManager::sharedBrowser()
{
    if (!m_browser) {
        // Without a maker nothing is created and callers get null, which each of them checks. The
        // next call tries again, so the maker may be set at a later time.
        if (!m_browserMaker)
            return nullptr;
        m_browser.reset(m_browserMaker());
        // Set on creation only. A width given later by sltOpenBrowserSetWidth or sltOpenGodBrowser
        // stays for the pages that follow.
        m_browser->resize(kActivityWebWidth, m_browser->height());
    }
    return m_browser.get();
}

void vActivityWebResultManager::sltOpenBrowser(const QString& url, bool isHalf, bool isToastVisble)
{
    VH5PageWindow* browser = sharedBrowser();
    if (!browser)
        return;
    centreOnRoomRect(browser);
    browser->loadUrl(url, isHalf);
    if (isToastVisble)
        browser->showToast(m_pendingMessage);
}

void vActivityWebResultManager::sltOpenBrowser(const QString& url, bool isHalf)
{
    sltOpenBrowser(url, isHalf, false);
}

void vActivityWebResultManager::sltOpenBrowserSetWidth(const QString& url, int width, bool isHalf, bool isToastVisble)
{
    VH5PageWindow* browser = sharedBrowser();
    if (!browser)
        return;
    centreOnRoomRect(browser);
    // Integer half of the difference to 505: width 388 shifts by 117 / 2 = 58 px to the right,
    // width 505 not at all, and a wider 605 by 50 px to the left. It starts from the position just
    // centred, so it must follow that call.
    browser->move(browser->x() + (kBrowserFormWidth - width) / 2, browser->y());
    browser->resize(width, browser->height());
    browser->loadUrl(url, isHalf);
    if (isToastVisble)
        browser->showToast(m_pendingMessage);
}

void vActivityWebResultManager::sltOpenGodBrowser()
{
    VH5PageWindow* browser = sharedBrowser();
    if (!browser)
        return;
    centreOnRoomRect(browser);
    browser->resize(kBrowserFormWidth, browser->height());
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // The page needs the user's noble data for its flags. When the user or that data is not there,
    // the function ends without loading a page.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QSharedPointer<stUserNobleInfo> noble = user ? user->getNobleInfo() : nullptr;
    if (!noble)
        return;
    // One condition is enough: fun level 139 with noble id 6 qualifies, and so does level 140 with
    // any noble id.
    const bool qualified = user->getFunLevel() >= kGodFunLevel || noble->nobleId == 200 || noble->nobleId == 6;
    // -1 is the one status that needs the set-up request below. Any other status loads the page
    // directly, without the animation.
    if (noble->godNobleStatus != -1) {
        loadGodPage(qualified, false);
        return;
    }
    QPointer<vActivityWebResultManager> self(this);
    // Any server answer opens the page; the channel's own failures open nothing.
    ActivityCmd_initGodNobleInfo().then(
        [self, qualified, userId](const KxServerResponse& reply) {
            if (!self || reply.code == KxResultCode::NetworkError || reply.code == KxResultCode::Timeout)
                return;
            // The qualification worked out before the request is reused, while the animation flag
            // is on because the set-up was just asked for. The noble data is then requested anew,
            // and a failure of that is ignored.
            self->loadGodPage(qualified, true);
            vUserInfoManager::getInstance()->requestNobleInfo(userId).fail([] {});
        },
        [] {});
}

void vActivityWebResultManager::loadGodPage(bool qualified, bool animation)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QUrl page(vH5WebConfigMgr::getInstance()->getURLByDefine(kGodPageDefine));
    // Starting from the page's own query keeps the parameters the configured address already has;
    // the two flags are added behind them.
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("isQualification"), flag(qualified));
    query.addQueryItem(QStringLiteral("isAnimation"), flag(animation));
    page.setQuery(query);
    if (VH5PageWindow* browser = sharedBrowser())
        browser->loadUrl(page.toString(), false);
}

int vActivityWebResultManager::openActivityWebCount()
{
    QVector<QPointer<VH5PageWindow>>& webs = getInstance()->m_activityWebs;
    // A deleted window turns its guarded pointer null, and those entries are dropped here before
    // counting. A window closed a moment ago still counts until Qt has carried out its deferred
    // deletion.
    webs.erase(std::remove_if(webs.begin(), webs.end(), [](const QPointer<VH5PageWindow>& web) { return !web; }),
               webs.end());
    return webs.size();
}

VH5PageWindow* vActivityWebResultManager::openActivityWeb(const QString& url, bool isHalf, bool centre)
{
    qInfo().noquote() << "openActivityWeb: url = " + VHttpComm::safeUrlText(QUrl(url));
    vActivityWebResultManager* self = getInstance();
    // A window of a refused address would never show nor close.
    if (h5ServerPage(url, QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")))).isEmpty()) {
        qInfo() << "vActivityWebResultManager::openActivityWeb: not a page of H5WebServer, refused" << QUrl(url).host();
        return nullptr;
    }
    // The count comes first and also tidies the list. With five windows open the sixth call
    // returns null and creates nothing.
    if (openActivityWebCount() >= kMaxActivityWebs || !self->m_browserMaker)
        return nullptr;
    VH5PageWindow* browser = self->m_browserMaker();
    // The window deletes itself on close, so the list holds guarded pointers and does not own it.
    // Callers should guard the returned pointer as well.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->resize(kActivityWebWidth, browser->height());
    self->m_activityWebs.append(browser);
    if (centre) {
        const PCInfo& hall = VGlobalConfig::getInstance()->getPCInfo_Hall();
        // Uses the width set above, so the resize has to come first. A lobby at x 100 with width
        // 1000 puts the 388 px window at 100 + 612 / 2 = 406.
        browser->move(hall.x + (hall.width - browser->width()) / 2, hall.y + (hall.height - browser->height()) / 2);
        if (self->m_centreOnRoomWindow)
            self->m_centreOnRoomWindow(browser, 0);
    }
    browser->loadUrl(url, isHalf);
    return browser;
}

// The browser itself does not count, only what lies inside it.
bool vActivityWebResultManager::isInBrowser(const QWidget* widget) const
{
    if (!widget || !m_browser)
        return false;
    // Starts at the parent, which is why the browser itself gives false, and climbs until the
    // browser or the top of the parent chain is reached.
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (up == m_browser.get())
            return true;
    }
    return false;
}

void vActivityWebResultManager::closeBrowser()
{
    // Also while its page is still loading, which would show it later.
    if (m_browser)
        m_browser->close();
}

void vActivityWebResultManager::closeRoomWindows()
{
    closeBrowser();
    // Works on a copy, so the loop stays valid if closing a window leads to a call that changes
    // the member list.
    const QVector<QPointer<VH5PageWindow>> webs = m_activityWebs;
    for (const QPointer<VH5PageWindow>& web : webs) {
        if (web)
            web->close();
    }
    closeShownWidgets({ m_rainMiss.get(), m_rainObtain.get(), m_snowFaild.get(), m_rankResult.get(),
                        m_awardResult.get(), m_textResult.get(), m_annualEvent.get() });
}

void vActivityWebResultManager::addActivityEndResult(const ActivityEndResult& result)
{
    // Kept in two places: this list is emptied by the next result popup of whatever kind, while
    // the annual event popup receives its own entry.
    m_endResults.append(result);
    m_annualEvent->addResult(result);
}

namespace {

// Filled before it is moved, moved before it shows.
void showCentred(QWidget* popup, bool activate)
{
    centreOnRoomRect(popup);
    popup->show();
    if (activate)
        popup->activateWindow();
}

} // namespace

void vActivityWebResultManager::showResultPopup(int kind)
{
    switch (kind) {
    case 1:
        m_rankResult->showRankResult(m_hongBaoResults.value(1));
        showCentred(m_rankResult.get(), true);
        break;
    case 2:
        // The timed list is the one popup here that is shown without being activated, so it does
        // not take the focus from what the user is doing.
        m_awardResult->showAwardResult(m_hongBaoResults.value(2));
        showCentred(m_awardResult.get(), false);
        break;
    case 3:
        // The timer is started just before the popup is shown, here and for the snow-rain failure.
        m_textResult->startCloseTimer();
        showCentred(m_textResult.get(), true);
        break;
    case 4:
        m_annualEvent->startShow();
        showCentred(m_annualEvent.get(), true);
        break;
    case kSnowFaildKind:
        m_snowFaild->startCloseTimer();
        showCentred(m_snowFaild.get(), true);
        break;
    // An unknown kind returns early, so it neither emits the signal nor empties the collected
    // entries.
    default:
        return;
    }
    // Emitted before the entries are cleared, so a directly connected slot can still read
    // endResults().
    emit sigResultPopup(kind);
    m_endResults.clear();
}
