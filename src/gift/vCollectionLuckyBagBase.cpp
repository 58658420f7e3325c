/*
 * Drives the widgets of a lucky bag window: the gifts inside, the guaranteed gift and the progress
 * bar. bindForm must come first, since the other steps write to the widgets it stores.
 * showLuckyBag sends two requests: the description reply fills m_contentGiftIds and calls
 * contentsArrived, while the progress reply reads that list, updates the two gifts and the bar and
 * calls progressArrived. startCountdown asks for the progress again a second later.
 */
#include "vCollectionLuckyBagBase.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "SpecialLuckyBagCmd.h"
#include "VGiftListMgr.h"
#include "vGiftTipLinks.h"
#include "VProtoBufMessage.h"
#include "WishPoolCmd.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QListWidgetItem>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <climits>

namespace {

const char kCollectionBagFont[] = "微软雅黑";

// Cuts the text to the label's width and font at this moment; a later resize or font change does
// not cut it again.
QString collectionBagElided(const QLabel* label, const QString& text)
{
    return label->fontMetrics().elidedText(text, Qt::ElideRight, label->width(), Qt::TextShowMnemonic);
}

QString collectionBagName(const QString& giftId)
{
    return VGiftListMgr::getInstance()->getGiftInfoById(giftId).shownName();
}

// The gift's picture scaled to size; the label keeps its picture when none loads.
void collectionBagPicture(QLabel* label, const QString& giftId, const QSize& size)
{
    QPixmap picture;
    if (label && picture.load(VGiftListMgr::getInstance()->getGiftImagePathById(giftId)))
        label->setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Clamps before the cast, because converting a double outside the int range is undefined: 3e9
// gives 2147483647. Any fraction is dropped.
int collectionBagInt(double value)
{
    return int(qBound(double(INT_MIN), value, double(INT_MAX)));
}

// One gift of the contents: its picture over its name.
QWidget* collectionBagItem(QWidget* parent, const QString& giftId, bool compact)
{
    const int width = compact ? 50 : 60;
    auto* item = new QWidget(parent);
    auto* icon = new QLabel(item);
    icon->setFixedSize(36, 36);
    icon->move(compact ? 4 : 12, 2);
    collectionBagPicture(icon, giftId, icon->size());
    auto* name = new QLabel(item);
    name->setFixedSize(width, 10);
    name->move(0, 39);
    name->setAlignment(Qt::AlignCenter);
    QFont font(QString::fromUtf8(kCollectionBagFont));
    font.setPixelSize(9);
    // Must come before the name is cut, as the metrics are those of the label's font.
    name->setFont(font);
    name->setStyleSheet(QStringLiteral("color: rgba(255,255,255,1);"));
    name->setText(collectionBagElided(name, collectionBagName(giftId)));
    item->setFixedSize(width, 50);
    return item;
}

} // namespace

vCollectionLuckyBagBase::vCollectionLuckyBagBase(QWidget* parent, const QStringList& servedIds)
    : vFestivalLuckyBagBase(parent)
    , m_servedLuckyIds(servedIds)
{
    m_countdownTimer.setInterval(1000);
}

// Meant to run once per window: a second call with the same widgets would connect them again, and
// each click would run its slot twice.
void vCollectionLuckyBagBase::bindForm(const Form& form)
{
    m_form = form;
    m_form.prompt->hide();
    connect(m_form.questButton, &QPushButton::clicked, this, &vCollectionLuckyBagBase::sltOpenToast);
    connect(m_form.closeButton, &QPushButton::clicked, this, &vCollectionLuckyBagBase::sltCloseToast);
    connect(&m_countdownTimer, &QTimer::timeout, this, &vCollectionLuckyBagBase::sltUpdateTimerOuttime);
    // The labels' fonts come from their style sheets; names are elided with them.
    ensurePolished();
    // A form may come without a stack; its list is then not prepared here either.
    if (m_form.stack) {
        m_form.stack->setCurrentWidget(m_form.pageNormal);
        m_form.list->setFlow(QListView::LeftToRight);
        m_form.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_form.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setListMargins(QMargins(1, 2, 1, 2));
    }
}

void vCollectionLuckyBagBase::setBarStyle(const QString& styleSheet)
{
    m_form.bar->setStyleSheet(styleSheet);
}

// Under a style sheet the list's contents margins are its padding.
void vCollectionLuckyBagBase::setListMargins(const QMargins& margins)
{
    // A style sheet counts top, right, bottom, left, while QMargins starts with the left:
    // QMargins(1, 2, 1, 2) becomes 2px 1px 2px 1px.
    m_form.list->setStyleSheet(QStringLiteral("QListWidget{background: transparent; padding: %1px %2px %3px %4px;}")
                                   .arg(margins.top())
                                   .arg(margins.right())
                                   .arg(margins.bottom())
                                   .arg(margins.left()));
    m_form.list->setContentsMargins(margins);
}

// Sorts a reply into three cases. A code other than 1 throws, which rejects the promise of the
// calling handler; a reply without a message gives false; true means that pbMsg can be read.
bool vCollectionLuckyBagBase::replyUsable(const KxServerResponse& reply, const char* command) const
{
    if (reply.code != 1)
        throw KxPromiseError(reply.text, reply.code);
    if (!reply.pbMsg && logsEmptyReply())
        qInfo().noquote() << QStringLiteral("error: %1 pbMsg is null").arg(QLatin1String(command));
    return bool(reply.pbMsg);
}

bool vCollectionLuckyBagBase::containsLuckyId(const QString& luckyId) const
{
    return m_servedLuckyIds.contains(luckyId);
}

bool vCollectionLuckyBagBase::servesBag(const QString& luckyId) const
{
    return m_serverLuckyIds.contains(luckyId) && m_servedLuckyIds.contains(luckyId);
}

// A window whose own list is empty keeps it empty, so it does not start to serve bags here; a
// filled list is replaced by the new ids.
void vCollectionLuckyBagBase::setLuckyBagIds(const QStringList& ids)
{
    m_serverLuckyIds = ids;
    if (!m_servedLuckyIds.isEmpty())
        m_servedLuckyIds = ids;
}

// An empty id changes nothing, and an id that is not served hides the window. The two requests go
// out together, neither waiting for the other. The stored id is what openBagPage uses later.
void vCollectionLuckyBagBase::showLuckyBag(const QString& luckyId)
{
    if (luckyId.isEmpty())
        return;
    if (!servesBag(luckyId)) {
        hide();
        return;
    }
    m_currentLuckyId = luckyId;
    m_form.prompt->hide();
    requestGiftDesc(luckyId);
    requestProgress(luckyId);
}

// Replaces the server's list alone, unlike setLuckyBagIds; without a message the old list stays.
void vCollectionLuckyBagBase::requestLuckyBagIds()
{
    WishPoolCmd_getLuckyBagGiftIds().then(this, [this](const KxServerResponse& reply) {
        if (!reply.pbMsg) {
            if (logsEmptyReply())
                qInfo() << "error: WishPoolCmd_getLuckyBagGiftIds pbMsg is null";
            return;
        }
        m_serverLuckyIds = reply.pbMsg->getRepeatedString(QStringLiteral("giftIds"));
    });
}

void vCollectionLuckyBagBase::requestGiftDesc(QString luckyId)
{
    if (luckyId.isEmpty())
        return;
    if (!servesBag(luckyId)) {
        hide();
        return;
    }
    setLuckyBagIcon(luckyId);
    SpecialLuckyBagCmd_listGiftDescByLuckyBagId(luckyId).then(this, [this, luckyId](const KxServerResponse& reply) {
        if (!replyUsable(reply, "SpecialLuckyBagCmd_listGiftDescByLuckyBagId"))
            return;
        // Emptied only once the reply is usable, so a failed request leaves the old contents in
        // place.
        m_contentGiftIds.clear();
        for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infos")))
            m_contentGiftIds << info->stringValue(QStringLiteral("giftId"));
        contentsArrived(luckyId);
    });
}

void vCollectionLuckyBagBase::requestProgress(QString luckyId)
{
    if (luckyId.isEmpty())
        return;
    if (!servesProgress(luckyId)) {
        hide();
        return;
    }
    setLuckyBagIcon(luckyId);
    SpecialLuckyBagCmd_getProgressByLuckyBagId(luckyId).then(this, [this](const KxServerResponse& reply) {
        if (!replyUsable(reply, "SpecialLuckyBagCmd_getProgressByLuckyBagId"))
            return;
        const qint64 threshold = reply.pbMsg->intValue(QStringLiteral("thresholdValue"));
        const qint64 progress = reply.pbMsg->intValue(QStringLiteral("progress"));
        const QString guaranteed = reply.pbMsg->stringValue(QStringLiteral("openGiftId"));
        QString other;
        // The last gift that is not the guaranteed one is kept: of A, B and C with C guaranteed,
        // that is B. With no other gift the id stays empty.
        for (const QString& giftId : qAsConst(m_contentGiftIds)) {
            if (giftId != guaranteed)
                other = giftId;
        }
        updateCollectionGifts(other, guaranteed);
        const int value = progressValue(threshold, progress);
        // The range has to be set before the value: QProgressBar ignores a value outside its
        // range, so 538 would be lost while the maximum was still 100.
        m_form.progressBar->setMinimum(0);
        m_form.progressBar->setMaximum(progressMaximum(threshold, progress));
        m_form.progressBar->setValue(value);
        progressArrived(value, progress, threshold);
    });
}

// Maps the progress to the bar in pieces, which gives the first 100 points about 23.1 % of its
// length. With threshold 1000, progress 1 gives 131, 50 gives 180 and 100 gives 231. The pieces
// meet at 100, as a tenth plus 131 thousandths makes 231 thousandths. Without a positive threshold
// the bar stands at 0 or at 100, the maximum progressMaximum then returns.
int vCollectionLuckyBagBase::progressValue(qint64 threshold, qint64 progress)
{
    if (threshold <= 0)
        return progress > 0 ? 100 : 0;
    if (progress <= 0)
        return 0;
    if (progress == 1)
        return collectionBagInt(double(threshold * 131 / 1000));
    if (progress <= 100)
        return collectionBagInt((progress - 1) / 99.0 * double(threshold / 10) + double(threshold * 131 / 1000));
    // For progress 500 of 1000: 769 * 400 / 1000 + 231 is 538.6, cut to 538.
    const qint64 product = (threshold * 769 / 1000) * (progress - 100);
    return collectionBagInt(double(product) / double(threshold) + double(threshold * 231 / 1000));
}

// Without a positive threshold the maximum is 100, since a range of 0 to 0 would turn the bar into
// a busy indicator.
int vCollectionLuckyBagBase::progressMaximum(qint64 threshold, qint64 progress)
{
    Q_UNUSED(progress)
    return threshold <= 0 ? 100 : collectionBagInt(double(threshold));
}

// A running timer is left alone and only the id changes, so calls for A and then B within the same
// second end in one request, for B.
void vCollectionLuckyBagBase::startCountdown(const QString& luckyId)
{
    if (!m_serverLuckyIds.contains(luckyId))
        return;
    m_countdownLuckyId = luckyId;
    if (!m_countdownTimer.isActive())
        m_countdownTimer.start(1000);
}

void vCollectionLuckyBagBase::sltUpdateTimerOuttime()
{
    // The timer repeats by default; stopping it gives one request per wait and lets startCountdown
    // start it again.
    m_countdownTimer.stop();
    if (!m_countdownLuckyId.isNull())
        requestProgress(m_countdownLuckyId);
}

// A form without pages, or one already on its collection page, shows the prompt; from another page
// the click opens the bag's web page.
void vCollectionLuckyBagBase::sltOpenToast()
{
    if (!m_form.stack || m_form.stack->currentWidget() == m_form.pageCollection) {
        m_form.prompt->show();
        return;
    }
    openBagPage();
}

void vCollectionLuckyBagBase::sltCloseToast()
{
    m_form.prompt->hide();
}

// The bag's page: an address beginning with "http" as it is, any other
// resolved against the H5 server; only a page of that server opens.
void vCollectionLuckyBagBase::openBagPage()
{
    giftTipOpenPage(m_currentLuckyId, metaObject()->className());
}

void vCollectionLuckyBagBase::setLuckyBagIcon(const QString& giftId)
{
    collectionBagPicture(m_form.bagIcon, giftId, m_form.bagIcon->size());
}

void vCollectionLuckyBagBase::updateCollectionGifts(const QString& otherId, const QString& guaranteedId)
{
    const QString elided = collectionBagElided(m_form.proName, collectionBagName(guaranteedId));
    m_form.proName->setText(elided);
    // Gets the cut text, the same as the label shows, not the full name.
    guaranteedNameShown(elided);
    collectionBagPicture(m_form.proIcon, guaranteedId, m_form.proIcon->size());
    m_form.proNum->setText(
        QStringLiteral("%1蓝钻").arg(VGiftListMgr::getInstance()->getGiftInfoById(guaranteedId).price));
    m_form.normalName->setText(collectionBagElided(m_form.normalName, collectionBagName(otherId)));
    collectionBagPicture(m_form.normalIcon, otherId, m_form.proIcon->size());
}

void vCollectionLuckyBagBase::fillContentList(int widthHint, const QMargins& margins, bool compact)
{
    QListWidget* list = m_form.list;
    // Clearing the list also disposes of the earlier cells, which the view owns since
    // setItemWidget.
    list->clear();
    setListMargins(margins);
    for (const QString& giftId : qAsConst(m_contentGiftIds)) {
        QWidget* cell = collectionBagItem(this, giftId, compact);
        // Built with the list as parent, the item is already a row, as setItemWidget needs. The
        // hint's height of 50 matches the cell's own.
        auto* item = new QListWidgetItem(list);
        item->setData(Qt::UserRole, giftId);
        item->setSizeHint(QSize(widthHint, 50));
        list->setItemWidget(item, cell);
    }
}

void vCollectionLuckyBagBase::showPage(QWidget* page)
{
    if (m_form.stack && page)
        m_form.stack->setCurrentWidget(page);
}

void vCollectionLuckyBagBase::showQuestForLink(const QString& luckyId)
{
    m_form.quest->setVisible(!VGiftListMgr::getInstance()->getGiftInfoById(luckyId).descUrl.isEmpty());
}

void vCollectionLuckyBagBase::logProgress(int value, qint64 progress, qint64 threshold)
{
    qInfo().noquote() << QStringLiteral("进度条值 ：") << value << QStringLiteral(" 真正的值：") << progress
                      << QStringLiteral(" 总值 ： ") << threshold;
}

// The event arrives accepted and is left so, which means the window still closes; the base class's
// handler is not called.
void vCollectionLuckyBagBase::closeEvent(QCloseEvent* event)
{
    Q_UNUSED(event)
}
