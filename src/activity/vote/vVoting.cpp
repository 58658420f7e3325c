#include "vVoting.h"

#include "stVotingInfo.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "vSignalsMgr.h"
#include "vVoteAnchorMulipleGift.h"
#include "vVoteAnchorSingleGift.h"
#include "vVoteKinds.h"
#include "vVoteLook.h"
#include "vVoteSelectConfirm.h"
#include "vVoteSubjectGift.h"
#include "vVotingItem.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <climits>

namespace {
constexpr int kTitleLineLength = 14;
constexpr int kRedSeconds = 30;

QString votingTitle(const stVotingInfo& info)
{
    if (vVoteKind::isAnchor(info.typeName))
        return QStringLiteral("为你喜欢的主播投票吧");
    if (!vVoteKind::isSubject(info.typeName))
        return QString();
    QString title = info.title.simplified();
    if (title.size() > kTitleLineLength)
        title.insert(kTitleLineLength, QLatin1Char('\n'));
    return title;
}

QString votingTypeText(const QString& typeName, int mulipleLimit, int lessFreeTicket)
{
    if (typeName == vVoteKind::subjectSingle())
        return QStringLiteral("单选");
    if (typeName == vVoteKind::subjectMultiple())
        return QStringLiteral("多选，可多选%1项").arg(mulipleLimit);
    if (lessFreeTicket >= 1)
        return QStringLiteral("你有免费票%1张").arg(lessFreeTicket);
    if (typeName == vVoteKind::anchorDiamond())
        return QStringLiteral("请前往礼物入口赠送");
    if (typeName == vVoteKind::subjectGift() || typeName == vVoteKind::anchorSingle()
        || typeName == vVoteKind::anchorMultiple())
        return QStringLiteral("你有免费票0张");
    return QString();
}

QString votingTimeText(qint64 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("00:00");
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds - hours * 3600) / 60;
    const QString rest = QString::asprintf("%02d:%02d", int(minutes), int(seconds % 60));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + rest : rest;
}
} // namespace

vVoting::vVoting(QWidget* parent)
    : QWidget(parent)
    , m_selectConfirm(new vVoteSelectConfirm)
    , m_subjectGift(new vVoteSubjectGift)
    , m_anchorSingleGift(new vVoteAnchorSingleGift)
    , m_anchorMulipleGift(new vVoteAnchorMulipleGift)
{
    buildForm();
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo, this, &vVoting::sltShowVotingInfo);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &vVoting::sltTimerVotingTimeout);
    if (!scrollAreaWidget->layout())
        new QVBoxLayout(scrollAreaWidget);
    scrollAreaWidget->layout()->setAlignment(Qt::AlignTop);
    vVoteLook::styleScrollBar(scrollArea->verticalScrollBar(), 1);
    m_freeTimer.setInterval(1000);
    m_freeTimer.setSingleShot(true);
    connect(&m_freeTimer, &QTimer::timeout, this, &vVoting::sltTimerContFree);
}

vVoting::~vVoting()
{
    removeItems();
    // The menu may have adopted them; whoever goes first takes them along.
    delete m_selectConfirm.data();
    delete m_subjectGift.data();
    delete m_anchorSingleGift.data();
    delete m_anchorMulipleGift.data();
}

void vVoting::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(328, 432);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    widget_main = new QWidget(this);
    widget_main->setObjectName(QStringLiteral("widget_main"));
    widget_main->setAttribute(Qt::WA_StyledBackground);
    widget_main->setStyleSheet(
        QStringLiteral("#widget_main{border-image: url(:/vote/vote/bg_hs.png);}"
                       "#scrollArea, #scrollAreaWidget{border: none; background: transparent;}"));
    grid->addWidget(widget_main, 0, 0);
    auto* column = new QVBoxLayout(widget_main);
    column->setSpacing(12);
    column->setContentsMargins(0, 15, 7, 15);

    auto* widget_item = new QWidget(widget_main);
    widget_item->setObjectName(QStringLiteral("widget_item"));
    auto* itemRow = new QHBoxLayout(widget_item);
    itemRow->setSpacing(0);
    itemRow->setContentsMargins(15, 0, 0, 0);
    label_item = vVoteLook::label(widget_item, "label_item", QRect(), 16, QStringLiteral("#000000"),
                                  QStringLiteral("决战紫荆之巅"), true);
    label_item->setMinimumSize(224, 22);
    label_item->setMaximumHeight(44);
    label_item->setWordWrap(true);
    vVoteLook::plainText(label_item);
    itemRow->addWidget(label_item);
    itemRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(widget_item);

    widget_type = new QWidget(widget_main);
    widget_type->setObjectName(QStringLiteral("widget_type"));
    widget_type->setFixedHeight(20);
    auto* typeRow = new QHBoxLayout(widget_type);
    typeRow->setSpacing(0);
    typeRow->setContentsMargins(15, 0, 15, 0);
    label_type = vVoteLook::label(widget_type, "label_type", QRect(), 14, QStringLiteral("#000000"),
                                  QStringLiteral("主播投票"));
    label_type->setFixedHeight(20);
    typeRow->addWidget(label_type);
    typeRow->addItem(new QSpacerItem(96, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    widget_time = new QWidget(widget_type);
    widget_time->setObjectName(QStringLiteral("widget_time"));
    widget_time->setFixedHeight(20);
    auto* timeRow = new QHBoxLayout(widget_time);
    timeRow->setSpacing(2);
    timeRow->setContentsMargins(0, 2, 0, 0);
    label_timeIocn = new QLabel(widget_time);
    label_timeIocn->setObjectName(QStringLiteral("label_timeIocn"));
    label_timeIocn->setFixedSize(10, 10);
    label_timeIocn->setStyleSheet(QStringLiteral("#label_timeIocn{border-image: url(:/vote/vote/time.png);}"));
    timeRow->addWidget(label_timeIocn);
    label_time = vVoteLook::label(widget_time, "label_time", QRect(), 12, QStringLiteral("#000000"),
                                  QStringLiteral("1:35:00后投票结束"));
    timeRow->addWidget(label_time);
    typeRow->addWidget(widget_time);
    column->addWidget(widget_type);

    auto* widget_scroll = new QWidget(widget_main);
    widget_scroll->setObjectName(QStringLiteral("widget_scroll"));
    widget_scroll->setFixedHeight(300);
    auto* scrollColumn = new QVBoxLayout(widget_scroll);
    scrollColumn->setSpacing(0);
    scrollColumn->setContentsMargins(2, 0, 5, 0);
    scrollArea = new QScrollArea(widget_scroll);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidget = new QWidget;
    scrollAreaWidget->setObjectName(QStringLiteral("scrollAreaWidget"));
    scrollAreaWidget->setGeometry(0, 0, 314, 300);
    auto* rows = new QVBoxLayout(scrollAreaWidget);
    rows->setSpacing(4);
    rows->setContentsMargins(0, 0, 0, 4);
    scrollArea->setWidget(scrollAreaWidget);
    scrollColumn->addWidget(scrollArea);
    column->addWidget(widget_scroll);

    label_result = vVoteLook::label(widget_main, "label_result", QRect(), 16, QStringLiteral("#444444"),
                                    QStringLiteral("已投票"));
    label_result->setAlignment(Qt::AlignCenter);
    column->addWidget(label_result);
}

// ---- a record ----

void vVoting::sltShowVotingInfo(const stVotingInfo& info)
{
    const bool rebuild = !(m_hasVoting && info.voteId == m_currentVoteId);
    m_hasVoting = info.bHasVoting;
    emit sigHasVoting(m_hasVoting);
    if (!info.bHasVoting) {
        resetVoting();
        return;
    }
    m_currentVoteId = info.voteId;
    label_item->setText(votingTitle(info));
    m_endTime = info.autoOverDuration > 0 ? info.planOverTime : 0;
    setTypeLine(info.typeName, info.mulipleLimit, info.lessFreeTicket, m_endTime);
    updateCountdown();
    if (m_endTime > 0)
        m_countdown.start();
    else
        m_countdown.stop();
    buildOptionItems(info, rebuild);
    m_selectConfirm->refreshInfo(info);
    setResultLine(info.typeName, info.mulipleLimit, info.voteMore);
}

void vVoting::setTypeLine(const QString& typeName, int mulipleLimit, int lessFreeTicket, qint64 endTime)
{
    const bool known = vVoteKind::isSubject(typeName) || vVoteKind::isAnchor(typeName);
    const bool shown = known || lessFreeTicket >= 1 || endTime > 0;
    widget_type->setVisible(shown);
    if (shown) {
        label_type->setText(votingTypeText(typeName, mulipleLimit, lessFreeTicket));
        widget_time->setVisible(endTime > 0);
    }
    auto* column = static_cast<QVBoxLayout*>(widget_main->layout());
    if (label_item->text().size() > kTitleLineLength && shown) {
        column->setContentsMargins(0, 4, 7, 13);
        column->setSpacing(10);
    } else {
        column->setContentsMargins(0, 15, 7, 15);
        column->setSpacing(12);
    }
}

void vVoting::sltTimerVotingTimeout()
{
    updateCountdown();
}

void vVoting::updateCountdown()
{
    if (!m_hasVoting || m_endTime <= 0) {
        label_time->clear();
        return;
    }
    const qint64 seconds = (m_endTime - VLiveSession::getInstance()->getServerTimeMs()) / 1000;
    const bool black = seconds > kRedSeconds;
    const QString text = QStringLiteral("%1后投票结束").arg(votingTimeText(seconds));
    label_time->setText(QStringLiteral("<font color=#%1>%2</font>")
                            .arg(black ? QStringLiteral("000000") : QStringLiteral("ff0000"), text));
    label_timeIocn->setStyleSheet(QStringLiteral("#label_timeIocn{border-image: url(:/vote/vote/%1);}")
                                      .arg(black ? QStringLiteral("time.png") : QStringLiteral("time_red.png")));
}

void vVoting::setResultLine(const QString& typeName, int mulipleLimit, int voteMore)
{
    QString text;
    if (typeName == vVoteKind::subjectSingle() && voteMore > 0)
        text = QStringLiteral("已投票");
    else if (typeName == vVoteKind::subjectMultiple() && voteMore > 0)
        text = voteMore < mulipleLimit ? QStringLiteral("已投%1票，还可再投").arg(voteMore) : QStringLiteral("已投票");
    label_result->setText(text);
}

vVotingItem* vVoting::makeItem()
{
    auto* item = new vVotingItem;
    connect(item, &vVotingItem::sigShowToast, this, &vVoting::sigShowToast);
    connect(item, &vVotingItem::sigVoteSubjectSelect, this, &vVoting::sltVoteSubjectSelect);
    connect(item, &vVotingItem::sigVoteSubjectGift, this, &vVoting::sltVoteSubjectGift);
    connect(item, &vVotingItem::sigVoteAnchorSingleGift, this, &vVoting::sltVoteAnchorSingleGift);
    connect(item, &vVotingItem::sigVoteAnchorMulipleGift, this, &vVoting::sltVoteAnchorMulipleGift);
    connect(item, &vVotingItem::sigVoteFree, this, &vVoting::sltVoteFreeTicket);
    connect(this, &vVoting::sigShowVoteFree, item, &vVotingItem::sltShowVoteFree);
    return item;
}

void vVoting::buildOptionItems(const stVotingInfo& info, bool rebuild)
{
    QLayout* rows = scrollAreaWidget->layout();
    if (!rows)
        return;
    if (rebuild)
        removeItems();
    QVector<stVoteFreeShow> handed;
    for (int i = 0; i < info.options.size(); ++i) {
        vVotingItem* item = nullptr;
        if (rebuild) {
            item = makeItem();
        } else if (i >= m_items.size()) {
            qInfo() << "voteMenu::showVotingItem vecVotingItem overflow" << i << m_items.size();
            continue;
        } else if (!(item = m_items.at(i))) {
            qInfo() << "voteMenu::showVotingItem vecVotingItem null";
            continue;
        }
        stVoteFreeShow handOver;
        const stVoteOption& option = info.options.at(i);
        if (vVoteKind::isSubjectChoice(info.typeName))
            item->setSelectOption(info, option, handOver);
        else if (info.typeName == vVoteKind::subjectGift())
            item->setGiftOption(info, option, handOver);
        else if (vVoteKind::isAnchor(info.typeName))
            item->setAnchorOption(info, option, handOver);
        if (handOver.number > 0)
            handed.append(handOver);
        if (rebuild) {
            rows->addWidget(item);
            m_items.append(item);
        }
    }
    for (const stVoteFreeShow& show : std::as_const(handed)) {
        if (!show.voteId.isEmpty() && !show.optionId.isEmpty() && show.number > 0)
            emit sigShowVoteFree(show.voteId, show.optionId, show.number);
    }
}

void vVoting::removeItems()
{
    QLayout* rows = scrollAreaWidget ? scrollAreaWidget->layout() : nullptr;
    for (vVotingItem* item : std::as_const(m_items)) {
        if (rows)
            rows->removeWidget(item);
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
}

void vVoting::resetVoting()
{
    m_hasVoting = false;
    m_currentVoteId.clear();
    m_countdown.stop();
    m_endTime = 0;
    m_freeTimer.stop();
    clearFreeRun();
    removeItems();
    for (QWidget* dialog :
         { static_cast<QWidget*>(m_selectConfirm.data()), static_cast<QWidget*>(m_subjectGift.data()),
           static_cast<QWidget*>(m_anchorSingleGift.data()), static_cast<QWidget*>(m_anchorMulipleGift.data()) }) {
        if (dialog && dialog->isVisible())
            dialog->close();
    }
}

// ---- option clicks ----

void vVoting::hostDialog(QWidget* dialog)
{
    voteMenu::getInstance()->showDialog(dialog);
}

void vVoting::sltVoteSubjectSelect(const stVoteGift& voteSelect)
{
    hostDialog(m_selectConfirm);
    m_selectConfirm->setVoteGift(voteSelect);
    m_selectConfirm->show();
}

void vVoting::sltVoteSubjectGift(const stVoteGift& voteGift)
{
    if (!vVoteSubjectGift::isGiftValid(voteGift)) {
        emit sigShowToast(QStringLiteral("该礼物已下架"));
        return;
    }
    hostDialog(m_subjectGift);
    m_subjectGift->setVoteGift(voteGift);
    m_subjectGift->show();
}

void vVoting::sltVoteAnchorSingleGift(const stVoteGift& voteGift)
{
    if (!vVoteAnchorSingleGift::isGiftValid(voteGift)) {
        emit sigShowToast(QStringLiteral("该礼物已下架"));
        return;
    }
    hostDialog(m_anchorSingleGift);
    m_anchorSingleGift->setVoteGift(voteGift);
    m_anchorSingleGift->show();
}

void vVoting::sltVoteAnchorMulipleGift(const stVoteGift& voteGift)
{
    hostDialog(m_anchorMulipleGift);
    m_anchorMulipleGift->setVoteGift(voteGift);
    m_anchorMulipleGift->show();
}

// ---- free tickets in batches ----

void vVoting::sltVoteFreeTicket(const QString& anchorId, int lessFreeTicket)
{
    const QString& optionId = anchorId;
    const int free = lessFreeTicket;
    if (optionId.isEmpty() || free <= 0)
        return;
    if (m_freeClicks > 0 && optionId == m_pendingOptionId) {
        if (m_freeClicks < INT_MAX) {
            ++m_pendingFree;
            ++m_freeClicks;
        }
        if (free != m_reportedFree) {
            m_freeClicks += free - m_reportedFree;
            m_reportedFree = free;
        }
        if (m_freeClicks > free) {
            // A run never votes more tickets than the row reports.
            m_pendingFree = qMax(0, m_pendingFree - (m_freeClicks - free));
            m_freeClicks = free;
        }
        if (!m_freeTimer.isActive())
            m_freeTimer.start();
        return;
    }
    if (!m_pendingOptionId.isEmpty() && m_pendingFree > 0)
        voteMenu::getInstance()->freeTicketVote(m_pendingOptionId, m_pendingFree);
    m_pendingFree = 1;
    m_freeClicks = 1;
    m_reportedFree = free;
    m_pendingOptionId = optionId;
    m_freeTimer.start();
}

void vVoting::sltTimerContFree()
{
    if (m_pendingOptionId.isEmpty() || m_pendingFree <= 0)
        return;
    voteMenu::getInstance()->freeTicketVote(m_pendingOptionId, m_pendingFree);
    m_pendingFree = 0;
}

void vVoting::clearFreeRun()
{
    m_pendingFree = 0;
    m_freeClicks = 0;
    m_reportedFree = 0;
    m_pendingOptionId.clear();
}

vVoteSelectConfirm* vVoting::selectConfirm() const
{
    return m_selectConfirm;
}

vVoteSubjectGift* vVoting::subjectGift() const
{
    return m_subjectGift;
}

vVoteAnchorSingleGift* vVoting::anchorSingleGift() const
{
    return m_anchorSingleGift;
}

vVoteAnchorMulipleGift* vVoting::anchorMulipleGift() const
{
    return m_anchorMulipleGift;
}
