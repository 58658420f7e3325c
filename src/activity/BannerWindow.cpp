/*
 * Shows one banner page at a time and turns to the next on a timer. A rebuild makes an ordered
 * page list from the first-recharge banner and the configured banners; the index in that list ties
 * together a page, its dot and m_currentIndex. Page changes go through showCurrentPage, which
 * checks the time windows again, hides the old content, shows the first eligible page from
 * m_currentIndex on and updates the tip badge. A press on the content opens the page's address or
 * raises a notice, then queues the click report. Tip numbers arrive separately, by banner id, and
 * touch only the badge.
 */
#include "BannerWindow.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "vActivityWebResultManager.h"
#include "VBannerMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "vUiKitRelay.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

const QString kBannerBrothersPage = QStringLiteral("h5/brotherhood/index.html");
const QString kBannerUnsupported = QStringLiteral("该活动不支持电脑操作，请去APP参与活动");

const char kPrevArrowStyle[]
    = "QPushButton{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_left_nor.png);}"
      "QPushButton:hover{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_left_hover.png);}";
const char kNextArrowStyle[]
    = "QPushButton{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_right_nor.png);}"
      "QPushButton:hover{background: rgba(0,0,0,0); image: url(:/Room/RoomInfo/ic_right_hover.png);}";
const char kDotStyle[] = "QPushButton{border-image: url(:/banner_1.png); border: none;}"
                         "QPushButton:checked{border-image: url(:/banner_2.png); border: none;}";

// Asks the configuration on each call and keeps nothing here, so the server, user and room are
// looked up at the moment of use.
QString bannerWindowSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

} // namespace

BannerWindow::BannerWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BannerWindow"));
    // Only the period is set here; the timer first runs once pages have been built.
    m_switchTimer.setInterval(4000);
    connect(&m_switchTimer, &QTimer::timeout, this, &BannerWindow::onImageChangeTimeout);
    setWindowFlag(Qt::FramelessWindowHint);
    // The window filters its own events: eventFilter sees Enter and Leave before the window's
    // handlers do.
    installEventFilter(this);
    // The arrows must exist before the layout below takes them in, and before an Enter or Leave
    // reaches eventFilter, which uses both without a null check.
    initSwitchButtons();

    m_mainLayout = new QHBoxLayout;
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_dotLayout = new QHBoxLayout;
    m_mainLayout->addStretch(0);
    m_mainLayout->addWidget(m_prevButton, 1);
    m_mainLayout->addLayout(m_dotLayout, 4);
    m_mainLayout->addWidget(m_nextButton, 1);
    setLayout(m_mainLayout);

    // A plain child outside the layout, so it keeps its fixed place at (50, 0) whatever page is
    // shown.
    m_tipBadge = new QLabel(this);
    m_tipBadge->setObjectName(QStringLiteral("label_bannerTip"));
    m_tipBadge->move(50, 0);
    m_tipBadge->setFixedSize(6, 6);
    m_tipBadge->setAlignment(Qt::AlignHCenter);
    m_tipBadge->setStyleSheet(QStringLiteral("background-color: #FF2626; border-radius:3px; color:white;"));
    m_tipBadge->hide();

    // New pictures or changed recharge levels rebuild the list for the same position. Passing
    // false leaves m_currentIndex and the first-recharge countdown as they are, and the current
    // page gets a full period again.
    const auto rebuild = [this] {
        rebuildPages(false);
        showCurrentPage(false);
        update();
        m_switchTimer.start();
    };
    connect(VBannerMgr::getInstance(), &VBannerMgr::sigDownloadImages, this, rebuild);
    connect(vActivityWebResultManager::getInstance(), &vActivityWebResultManager::sigEverChargeChange, this, rebuild);

    // This child is a member, not a heap object. Members are destroyed before the QWidget base, so
    // it has left the child list by the time the base deletes its remaining children.
    m_firstCharge.setParent(this);
    m_firstCharge.hide();
    setAttribute(Qt::WA_MouseTracking);
}

BannerWindow::~BannerWindow() = default;

void BannerWindow::initSwitchButtons()
{
    m_prevButton = new QPushButton(this);
    m_prevButton->setObjectName(QStringLiteral("pushButton_bannerPrev"));
    m_prevButton->setFixedSize(15, 32);
    m_prevButton->setStyleSheet(QLatin1String(kPrevArrowStyle));
    connect(m_prevButton, &QPushButton::clicked, this, &BannerWindow::onSwitchPreBanner);
    m_nextButton = new QPushButton(this);
    m_nextButton->setObjectName(QStringLiteral("pushButton_bannerNext"));
    m_nextButton->setFixedSize(15, 32);
    m_nextButton->setStyleSheet(QLatin1String(kNextArrowStyle));
    connect(m_nextButton, &QPushButton::clicked, this, &BannerWindow::onSwitchNextBanner);
    // An explicit setVisible(false) keeps the arrows hidden when the window itself is shown;
    // otherwise they would appear along with it.
    m_prevButton->setVisible(!m_arrowsOnHoverOnly);
    m_nextButton->setVisible(!m_arrowsOnHoverOnly);
}

int BannerWindow::positionOfKind(int bannerKind)
{
    switch (bannerKind) {
    case 1:
        return 2;
    case 2:
    case 3:
        return 1;
    // No kind maps to 0, the initial m_position, so a rebuild before the first updateBanners
    // yields the first-recharge page alone.
    default:
        return 3;
    }
}

void BannerWindow::updateBanners(int position, bool withTips)
{
    m_position = position;
    // With withTips the rebuild also goes back to page 0; without it the current index stays.
    rebuildPages(withTips);
    showCurrentPage(false);
    if (withTips)
        requestBannerTips();
    update();
    m_switchTimer.start();
}

QSharedPointer<QPushButton> BannerWindow::makeDot(int pageIndex)
{
    // The page holds the dot through this shared pointer, so dropping the page list is what
    // deletes it.
    QSharedPointer<QPushButton> dot(new QPushButton(this));
    dot->setCursor(Qt::PointingHandCursor);
    dot->setFixedSize(4, 4);
    dot->setCheckable(true);
    dot->setStyleSheet(QLatin1String(kDotStyle));
    m_dotLayout->addWidget(dot.data());
    // The index is captured by value and must equal the page's place in m_pages, so dots and pages
    // have to be created in the same order.
    connect(dot.data(), &QPushButton::clicked, this, [this, pageIndex] { switchTo(pageIndex, false); });
    return dot;
}

void BannerWindow::rebuildPages(bool reset)
{
    // Empties the layout of dots and both stretches. Deleting a layout item does not delete its
    // widget, so the dots are only detached here and go when m_pages is cleared.
    while (QLayoutItem* item = m_dotLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->setParent(nullptr);
        delete item;
    }
    // Deletes the pictures and web views of the previous build. The first-recharge banner was
    // never added to m_contents, so it survives and is used again.
    m_contents.clear();
    m_pages.clear();
    m_dotLayout->addStretch();
    addFirstChargePage(reset);
    // Index 0 belongs to the first-recharge page. Only accepted banners use up a number: if the
    // second of three is skipped, the others get 1 and 2, matching their places in m_pages.
    int pageNumber = 1;
    for (const VBannerInfo& info : VBannerMgr::getInstance()->getList(false)) {
        if (positionOfKind(info.bannerType) != m_position || (info.client != 1 && info.client != 3))
            continue;
        addConfiguredPage(info, pageNumber);
        ++pageNumber;
    }
    m_dotLayout->addStretch();
    m_dotLayout->setContentsMargins(4, 4, 4, 4);
}

// Level 1 open, or level 1 reached and level 2 open: the page shows. Its id
// 0 keeps it out of the click report; a press beside the banner opens
// nothing (its jump address is empty).
void BannerWindow::addFirstChargePage(bool reset)
{
    const EverChargeInfo& levels = vActivityWebResultManager::getInstance()->everChargeInfo();
    BannerPage page;
    page.shown = levels.level1Reached ? !levels.level2Reached : true;
    m_firstCharge.updateImage();
    page.dot = makeDot(0);
    page.startTime = 0;
    // With -1 refreshShown leaves shown alone, so the recharge levels decided above keep their say
    // until the next rebuild.
    page.endTime = -1;
    page.contentKind = 0;
    page.content = &m_firstCharge;
    page.id = 0;
    // A value of 0 would raise the unsupported-activity notice on a press; 1 with an empty jumpUrl
    // does nothing.
    page.opensAddress = 1;
    page.halfScreen = false;
    m_pages.append(page);
    // Only a reset returns to this page and restarts its countdown; a rebuild caused by new
    // pictures does not disturb either.
    if (reset) {
        m_currentIndex = 0;
        m_firstCharge.startCountdown();
    }
}

// A banner whose end time is -1 shows whatever the clock says.
void BannerWindow::addConfiguredPage(const VBannerInfo& info, int pageNumber)
{
    BannerPage page;
    page.dot = makeDot(pageNumber);
    page.id = info.id;
    page.startTime = info.startTime;
    page.endTime = info.endTime;
    page.halfScreen = info.halfScreen != 0;
    page.shown = true;
    // The picture is scaled once, here, to the window height less the 12-pixel dot strip: a window
    // 100 high gives a picture 88 high. A later resize does not rescale it until the next rebuild.
    const int contentHeight = height() - m_dotBarSize.height();
    if (info.bannerType == 1 || info.bannerType == 2) {
        page.contentKind = 0;
        auto* label = new QLabel(this);
        // m_contents deletes the widget at the next rebuild; the page's QPointer merely observes
        // it.
        m_contents.add(label);
        label->setAlignment(Qt::AlignCenter);
        const QPixmap picture(VBannerMgr::getInstance()->getBannerImagePathById(info.id));
        if (!picture.isNull())
            label->setPixmap(picture.scaledToHeight(contentHeight, Qt::SmoothTransformation));
        label->hide();
        page.content = label;
    } else if (info.bannerType == 3) {
        page.contentKind = 1;
        auto* view = new QWebEngineView(this);
        m_contents.add(view);
        // A disabled widget takes no mouse input, so a press on the H5 page goes on to this
        // window's mousePressEvent.
        view->setEnabled(false);
        view->page()->setBackgroundColor(Qt::transparent);
        // Runs after each load, since a newly loaded document starts with its own overflow style.
        // The view is the context object, so the connection ends with it.
        connect(view, &QWebEngineView::loadFinished, view, [view](bool) {
            view->page()->runJavaScript(QStringLiteral("document.body.style.overflow='hidden';"));
        });
        page.pageUrl = info.address;
        view->hide();
        page.content = view;
    }
    // Other jump types keep opensAddress at 0, and a press on them raises the notice instead of
    // opening a page.
    if (info.jumpType == 1 || info.jumpType == 5) {
        page.opensAddress = 1;
        page.jumpUrl = info.jumpUrl;
    }
    m_pages.append(page);
}

// Below the H5 server, with "userId" and "roomId"; "" off that server.
QString BannerWindow::pageAddressWithIds(const QString& pageUrl)
{
    const QUrl page = h5ServerPage(pageUrl, QUrl(bannerWindowSetting("H5WebServer")));
    if (page.isEmpty())
        return QString();
    const QString address = page.toString(QUrl::FullyEncoded);
    // An address that already has a query is extended with "&": "page.html?x=1" becomes
    // "page.html?x=1&userId=...", while "page.html" gets "?userId=...".
    const int mark = address.indexOf(QLatin1Char('?'));
    // Both ids go in through a single arg call. A "+" in the user id is encoded as "%2B", and a
    // second chained arg would take its "%2" for the room's place marker.
    return address + (mark > 0 ? QStringLiteral("&") : QStringLiteral("?"))
        + QStringLiteral("userId=%1&roomId=%2")
              .arg(QString::fromLatin1(QUrl::toPercentEncoding(bannerWindowSetting("userId"))),
                   QString::fromLatin1(QUrl::toPercentEncoding(bannerWindowSetting("roomId"))));
}

void BannerWindow::refreshShown()
{
    // The time windows are judged by the server's time, not the local clock.
    const qint64 now = VLiveSession::getInstance()->getServerTimeMs();
    for (BannerPage& page : m_pages) {
        // Both ends are included: with start 1000 and end 2000 the page shows at 2000 and not at
        // 2001.
        if (page.endTime != -1)
            page.shown = page.startTime <= now && now <= page.endTime;
        if (page.content)
            page.content->hide();
        if (page.dot) {
            page.dot->hide();
            page.dot->setChecked(false);
        }
        // Null for picture pages and for a view that has already been destroyed.
        auto* view = page.contentKind == 1 ? qobject_cast<QWebEngineView*>(page.content.data()) : nullptr;
        if (!view)
            continue;
        // The address is built anew at each page change but loaded only when it differs from the
        // view's current one, so an unchanged page is not reloaded at every turn, while a new room
        // id takes effect at the next.
        const QString address = pageAddressWithIds(page.pageUrl);
        if (address.isEmpty())
            qInfo().noquote() << "small banner page not below H5WebServer, left out:" << page.pageUrl;
        else if (view->url().toString(QUrl::FullyEncoded) != address)
            view->load(QUrl(address));
    }
}

void BannerWindow::showCurrentPage(bool backward)
{
    if (m_pages.isEmpty())
        return;
    refreshShown();
    const int count = m_pages.size();
    // A rebuild without reset keeps the index, which may lie past the end of a shorter list.
    if (m_currentIndex >= count)
        return;
    // Looks at each page at most once, starting with the current one. If none may be shown, the
    // index has gone full circle to where it began and no content appears.
    for (int looked = 0; looked < count; ++looked) {
        if (m_pages.at(m_currentIndex).shown) {
            showAt(m_currentIndex, backward);
            break;
        }
        // Wraps both ways: with three pages, backward from 0 gives 2 and forward from 2 gives 0.
        m_currentIndex = backward ? (m_currentIndex == 0 ? count : m_currentIndex) - 1 : (m_currentIndex + 1) % count;
    }
    if (count == 1 && m_pages.first().dot)
        m_pages.first().dot->hide();
    // Comes last because the badge depends on the index the search settled on.
    updateTipBadge();
}

void BannerWindow::showAt(int index, bool backward)
{
    Q_UNUSED(backward);
    const BannerPage& page = m_pages.at(index);
    if (page.dot)
        page.dot->setChecked(true);
    // Null for a banner type that was given neither picture nor web view; there is nothing to
    // place then.
    QWidget* content = page.content;
    if (!content)
        return;
    // Leaves room for both 15-pixel arrows, even while they are hidden: in a window of 230 by 100
    // the content is 200 by 88 and starts at x = 15.
    const int contentWidth = width() - m_nextButton->width() - m_prevButton->width();
    content->resize(contentWidth, height() - m_dotBarSize.height());
    content->move((width() - content->width()) / 2, 0);
    content->show();
}

int BannerWindow::shownPageIndex() const
{
    for (int i = 0; i < m_pages.size(); ++i) {
        // isVisibleTo ignores whether the window itself is on screen, so the answer also holds
        // while the banner is hidden.
        if (m_pages.at(i).content && m_pages.at(i).content->isVisibleTo(this))
            return i;
    }
    return -1;
}

void BannerWindow::updateTipBadge()
{
    m_tipBadge->clear();
    // An index out of range counts as id 0, the same id as the first-recharge page.
    const int id = m_currentIndex >= 0 && m_currentIndex < m_pages.size() ? m_pages.at(m_currentIndex).id : 0;
    if (m_tipNums.value(id, 0) > 0) {
        // Content shown later may cover the badge, so it is raised each time.
        m_tipBadge->raise();
        m_tipBadge->show();
    } else {
        m_tipBadge->hide();
    }
}

void BannerWindow::onImageChangeTimeout()
{
    if (m_pages.isEmpty())
        return;
    // The modulo also brings an index left past the end back into range.
    m_currentIndex = (m_currentIndex + 1) % m_pages.size();
    showCurrentPage(false);
    update();
}

void BannerWindow::onImageSwitchButtonClicked(int buttonId)
{
    if (!m_pages.isEmpty())
        switchTo(buttonId, false);
}

void BannerWindow::onSwitchNextBanner()
{
    if (!m_pages.isEmpty())
        switchTo((m_currentIndex + 1) % m_pages.size(), false);
}

void BannerWindow::onSwitchPreBanner()
{
    if (!m_pages.isEmpty())
        switchTo((m_currentIndex == 0 ? m_pages.size() : m_currentIndex) - 1, true);
}

// A chosen page restarts the 4-second period.
void BannerWindow::switchTo(int index, bool backward)
{
    // The page being chosen cannot be turned away by a timeout, and it then gets a full period.
    m_switchTimer.stop();
    m_currentIndex = index;
    showCurrentPage(backward);
    update();
    m_switchTimer.start();
}

bool BannerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool shown = !m_arrowsOnHoverOnly || event->type() == QEvent::Enter;
        m_prevButton->setVisible(shown);
        m_nextButton->setVisible(shown);
        // Enter and Leave end here and do not reach the window's own handlers.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void BannerWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    // The arrow strips count even when the arrows are hidden: in a window of 230 by 100, x from 16
    // to 214 and y below 88 are content.
    const bool inContent = at.x() > m_prevButton->width() && at.x() < width() - m_nextButton->width()
        && at.y() < height() - m_dotBarSize.height();
    if (inContent) {
        if (m_currentIndex >= m_pages.size() || !m_pages.at(m_currentIndex).shown)
            return;
        // A copy, because handlers of the signals below may rebuild m_pages, and the queued report
        // runs after this function has returned.
        const BannerPage page = m_pages.at(m_currentIndex);
        if (page.opensAddress == 0) {
            // Should the notice's handler block, the banner does not turn meanwhile; afterwards
            // the page gets a full period.
            m_switchTimer.stop();
            emit VLiveSession::getInstance()->sigPopupNotify(kBannerUnsupported);
            m_switchTimer.start();
        } else if (!page.jumpUrl.isEmpty()) {
            openPage(page);
        }
        // Queued so that the press is finished before the report is sent. With the window as
        // context the report is dropped if the window is destroyed first.
        if (page.id > 0)
            QTimer::singleShot(0, this, [this, page] { reportClick(page); });
    }
    QWidget::mousePressEvent(event);
}

// The brothers-group window for its page elsewhere than at the start of the
// address; any other address only below the H5 server.
void BannerWindow::openPage(const BannerPage& page)
{
    // The address only selects the window here; it is not passed on.
    if (page.jumpUrl.indexOf(kBannerBrothersPage) > 0) {
        VLiveSession::pages().openBrothersHome();
        return;
    }
    const QUrl server(bannerWindowSetting("H5WebServer"));
    const QUrl target = h5ServerPage(page.jumpUrl, server);
    if (target.isEmpty()) {
        // Only the host is logged. Resolving against the server first gives a relative address a
        // host as well.
        qInfo().noquote() << "small banner jump refused, not below H5WebServer:"
                          << server.resolved(QUrl(page.jumpUrl)).host();
        return;
    }
    // The first-recharge page reads the user's offers from its address, as the first page gives them.
    const QUrl firstCharge(m_firstCharge.firstChargePage());
    // Compared without the query, so a configured banner that leads to this page with other
    // parameters still opens the first-recharge banner's own address.
    const bool isFirstCharge
        = !firstCharge.isEmpty() && target.adjusted(QUrl::RemoveQuery) == firstCharge.adjusted(QUrl::RemoveQuery);
    const QUrl opened = isFirstCharge ? firstCharge : target;
    emit vUiKitRelay::getInstance()->sigOpenBrowser(opened.toString(QUrl::FullyEncoded), page.halfScreen, false);
}

void BannerWindow::reportClick(const BannerPage& page)
{
    // The outcome is only logged. The callbacks capture nothing of the window, so they may run
    // after it is gone.
    VHttpComm::getInstance()
        ->addPasBannerTrack(QStringLiteral("143"), QString::number(page.id),
                            QStringLiteral("win %1").arg(kxUtility::getWindowsVersion()))
        .then([](const QByteArray& bytes) {
            qInfo().noquote() << QStringLiteral("视频房小banner上报成功。") << QString::fromUtf8(bytes);
        })
        .fail([](const KxPromiseError& error) {
            qInfo().noquote() << QStringLiteral("视频房小banner上报失败。 code: ") << error.code()
                              << QStringLiteral(" text: ") << error.message();
        });
}

void BannerWindow::setTipNums(const QMap<int, int>& tips)
{
    // tipNums() returns a reference to this very map; handing that back only refreshes the badge.
    if (&tips != &m_tipNums)
        m_tipNums = tips;
    updateTipBadge();
}

void BannerWindow::onTipNumBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // Replaces the number held for that banner. A tipNum of 0 removes the badge if its page is the
    // current one.
    m_tipNums.insert(int(pbMsg->intValue(QStringLiteral("id"))), int(pbMsg->intValue(QStringLiteral("tipNum"))));
    updateTipBadge();
}

void BannerWindow::reportShown()
{
    requestBannerTips();
}

void BannerWindow::requestBannerTips()
{
    // The reply may come after the window is destroyed; the QPointer is null then and the reply is
    // ignored. A failed request leaves the tips as they were.
    const QPointer<BannerWindow> self(this);
    ActivityCmd_getActivityBannerTip()
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->onTipListReply(reply);
        })
        .fail([] {});
}

// A successful reply replaces every tip; anything else changes nothing.
void BannerWindow::onTipListReply(const KxServerResponse& reply)
{
    if (reply.code != 1)
        return;
    // Cleared before the message is looked at, so a successful reply without one means no tips at
    // all. If an id is listed twice, the later number stays.
    m_tipNums.clear();
    if (reply.pbMsg) {
        for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
            if (entry)
                m_tipNums.insert(int(entry->intValue(QStringLiteral("id"))),
                                 int(entry->intValue(QStringLiteral("tipNum"))));
        }
    }
    updateTipBadge();
}
