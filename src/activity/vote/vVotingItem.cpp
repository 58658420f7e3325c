/*
 * Shows one option of a running vote as a fixed-size row and turns a click on it into a signal
 * that fits the vote's kind. The three public setters funnel into setOption, which copies what a
 * later click needs into members and redraws labels and bar from the same data, so a row can be
 * refilled for another option. A left click passes through eventFilter to sigVote and on to
 * sltVote, which sends no request itself. A timer-driven fade shows counted free tickets and can
 * move to another row through handOver. Fetched avatars come back through a voteMenu signal.
 */
#include "vVotingItem.h"

#include "stVotingInfo.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"
#include "vVoteKinds.h"
#include "vVoteLook.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
const QString kVotedToast = QStringLiteral("您已投票，期待下一轮吧");
const QString kFreeUsedUp = QStringLiteral("您的免费票已用完");
const QString kGiftInvalid = QStringLiteral("礼物无效");
// A fade shows steps 0 to 8, the first at once and the rest one per tick, so it lasts 8 x 62 = 496
// ms.
constexpr int kFadeIntervalMs = 62;
constexpr int kFadeLastStep = 8;
// A fade that has passed this step is left to end on its own row.
constexpr int kFadeHandOverStep = 6;
} // namespace

vVotingItem::vVotingItem(QWidget* parent)
    : QWidget(parent)
{
    registerVoteGiftType();
    buildForm();
    // These labels share their area with widget_image. Without mouse events of their own, a click
    // on one that lies above it falls through to widget_image, where the event filter picks it up.
    for (QWidget* passive : { static_cast<QWidget*>(label_myself), static_cast<QWidget*>(label_number),
                              static_cast<QWidget*>(label_option), static_cast<QWidget*>(label_select),
                              static_cast<QWidget*>(widget_showFree) })
        passive->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget_image->installEventFilter(this);
    label_anchor_logo->installEventFilter(this);
    widget_image->setCursor(Qt::PointingHandCursor);
    // The row listens to its own signal, so whoever emits sigVote gets the same checks in sltVote
    // as a mouse click.
    connect(this, &vVotingItem::sigVote, this, &vVotingItem::sltVote);
    connect(voteMenu::getInstance(), &voteMenu::sigSetAnchorLogo, this, &vVotingItem::sltSetAnchorLogo);
    // The label owns the effect once it is set, so m_opacity is a QPointer that turns null when
    // the effect goes. Opacity 0 keeps the label in place but unseen until a fade runs.
    auto* effect = new QGraphicsOpacityEffect(widget_showFree);
    effect->setOpacity(0);
    widget_showFree->setGraphicsEffect(effect);
    m_opacity = effect;
    m_fadeTimer.setInterval(kFadeIntervalMs);
    connect(&m_fadeTimer, &QTimer::timeout, this, &vVotingItem::sltTimerShowFree);
}

vVotingItem::~vVotingItem()
{
    m_fadeTimer.stop();
}

void vVotingItem::buildForm()
{
    setObjectName(QStringLiteral("vVotingItem"));
    setWindowTitle(QStringLiteral("vVotingItem"));
    setFixedSize(310, 46);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    widget_bg = new QWidget(this);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    layout->addWidget(widget_bg);

    // Created bottom to top.
    progressBar_voting = new QProgressBar(widget_bg);
    progressBar_voting->setObjectName(QStringLiteral("progressBar_voting"));
    progressBar_voting->setGeometry(15, 6, 291, 40);
    progressBar_voting->setCursor(Qt::PointingHandCursor);
    progressBar_voting->setValue(0);
    progressBar_voting->setTextVisible(false);
    progressBar_voting->setStyleSheet(
        QStringLiteral("#progressBar_voting{border: none;}#progressBar_voting::chunk{background-color:#FFCBC1;}"));
    const QString ink = QStringLiteral("rgb(34, 34, 34)");
    // The sample texts given to the labels here last until setOption replaces or hides them.
    label_option = vVoteLook::label(widget_bg, "label_option", QRect(35, 16, 196, 20), 14, ink,
                                    QStringLiteral("一二三四五六七八九零一二三四"));
    vVoteLook::plainText(label_option);
    label_number = vVoteLook::label(widget_bg, "label_number", QRect(16, 16, 270, 20), 14, ink, QStringLiteral("1票"));
    label_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_anchor_logo = new QLabel(widget_bg);
    label_anchor_logo->setObjectName(QStringLiteral("label_anchor_logo"));
    label_anchor_logo->setGeometry(15, 6, 40, 40);
    label_anchor_logo->setCursor(Qt::PointingHandCursor);
    label_anchor_logo->setAlignment(Qt::AlignCenter);
    label_anchor_logo->setStyleSheet(
        QStringLiteral("#label_anchor_logo{border-radius: 20px; border: 2px solid #222222;}"));
    widget_image = new QWidget(widget_bg);
    widget_image->setObjectName(QStringLiteral("widget_image"));
    widget_image->setGeometry(15, 6, 291, 40);
    widget_image->setAttribute(Qt::WA_StyledBackground);
    widget_image->setStyleSheet(QStringLiteral("#widget_image { border-image: url(:/vote/vote/bgprogress2.png); }"));
    label_myself
        = vVoteLook::label(widget_bg, "label_myself", QRect(241, 0, 69, 23), 10, ink, QStringLiteral("贡献12.4w票"));
    label_myself->setStyleSheet(
        QStringLiteral("#label_myself{border-image: url(:/vote/vote/voted.png); color: rgb(34, 34, 34);}"));
    label_myself->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_select = new QLabel(widget_bg);
    label_select->setObjectName(QStringLiteral("label_select"));
    label_select->setGeometry(1, 11, 29, 30);
    label_select->setStyleSheet(QStringLiteral("#label_select{border-image: url(:/vote/vote/gouxuan.png);}"));
    // placeFreeLabel later moves this label along x to follow the option text; its y of 16 and its
    // size stay as set here.
    widget_showFree = vVoteLook::label(widget_bg, "widget_showFree", QRect(245, 16, 58, 20), 14, ink);
}

void vVotingItem::setSelectOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver)
{
    setOption(Kind::Select, info, option, handOver);
}

void vVotingItem::setGiftOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver)
{
    setOption(Kind::Gift, info, option, handOver);
}

void vVotingItem::setAnchorOption(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver)
{
    setOption(Kind::Anchor, info, option, handOver);
}

// Refills the row for any of the three kinds. A field the kind has no use for is set to zero or
// empty instead of being left, so a row that goes from a gift vote to a choice vote takes no free
// tickets or gifts along.
void vVotingItem::setOption(Kind kind, const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver)
{
    // Must run before the ids below are overwritten: it compares the row's old vote and option
    // with the new ones and hands over under the old ids.
    handOverFreeShow(info, option, handOver);
    m_voteId = info.voteId;
    m_typeName = info.typeName;
    const bool select = kind == Kind::Select;
    m_mulipleLimit = select ? info.mulipleLimit : 0;
    m_voteMore = select ? info.voteMore : 0;
    m_lessFreeTicket = select ? 0 : info.lessFreeTicket;
    m_option = option;
    m_giftTickets = select ? QList<stVoteGiftTicket>() : info.giftTickets;
    m_topTicket = kind == Kind::Anchor ? info.topTicket : 0;
    m_secondTicket = kind == Kind::Anchor ? info.secondTicket : 0;

    // The avatar covers x 15 to 55, so the bar starts at 65 and is narrower. Both layouts end at x
    // = 306: 65 + 241 and 15 + 291.
    if (kind == Kind::Anchor) {
        label_select->hide();
        placeBar(65, 241);
        label_option->setGeometry(85, 16, 146, 20);
        label_anchor_logo->show();
        // m_option already holds the new option and the logo is no longer hidden. sltSetAnchorLogo
        // tests both when a fetched avatar arrives later.
        loadAnchorLogo(option.optionId);
    } else {
        label_anchor_logo->hide();
        label_select->hide();
        placeBar(15, 291);
        label_option->setGeometry(35, 16, 196, 20);
    }
    if (select) {
        label_myself->hide();
        // One ticket of the viewer is enough to count as voted. Mark and background are written in
        // both cases, since a refilled row may still show those of its last option.
        const bool voted = option.userJoinTicket > 0;
        label_select->setVisible(voted);
        widget_image->setStyleSheet(
            QStringLiteral("#widget_image { border-image: url(:/vote/vote/%1); }")
                .arg(voted ? QStringLiteral("bgprogress3.png") : QStringLiteral("bgprogress2.png")));
    } else {
        showContribution();
    }

    // The text is cut by pixel width, not by character count; the full text stays readable in the
    // tooltip.
    const QFontMetrics optionMetrics(label_option->font());
    label_option->setText(optionMetrics.elidedText(option.content, Qt::ElideRight, 98, Qt::TextShowMnemonic));
    // The option text is shown as text, not as markup.
    widget_image->setToolTip(option.content.isEmpty() ? QString() : Qt::convertFromPlainText(option.content));
    // Has to follow the new text and geometry of label_option, as both go into the position of the
    // "+N".
    placeFreeLabel();
    progressBar_voting->setValue(vVoteLook::sharePercent(option.optionTicket, info.totalTicket));
    progressBar_voting->setStyleSheet(vVoteLook::barStyle(QStringLiteral("progressBar_voting"), option.rank));
    QString number;
    int numberWidth = 0;
    formatTickets(option.optionTicket, false, QFontMetrics(label_number->font()), number, numberWidth);
    label_number->setText(number);
}

// widget_image lies over the bar as its frame and click area, so the two must keep the same
// rectangle.
void vVotingItem::placeBar(int x, int width)
{
    progressBar_voting->setGeometry(x, 6, width, 40);
    widget_image->setGeometry(x, 6, width, 40);
}

void vVotingItem::showContribution()
{
    if (m_option.userJoinTicket <= 0) {
        label_myself->hide();
        return;
    }
    QString text;
    int width = 0;
    formatTickets(m_option.userJoinTicket, true, QFontMetrics(label_myself->font()), text, width);
    label_myself->setText(text);
    // The label keeps its right edge at 310, the row's width, and grows to the left. A text 80
    // wide gives x = 221 and width 89. At 60 both forms agree (241 and 69), so nothing jumps at
    // the limit.
    label_myself->setGeometry(width > 60 ? QRect(301 - width, 0, width + 9, 23) : QRect(241, 0, 69, 23));
    label_myself->show();
}

void vVotingItem::formatTickets(qint64 tickets, bool withPrefix, const QFontMetrics& metrics, QString& text, int& width)
{
    text = withPrefix ? QStringLiteral("贡献") : QString();
    text += vVoteLook::ticketText(tickets) + QStringLiteral("票");
    width = metrics.horizontalAdvance(text);
}

void vVotingItem::placeFreeLabel()
{
    // With the label at x = 35 and a text 60 wide, the "+N" starts at 35 + 60 + 14 = 109.
    const int textWidth = QFontMetrics(label_option->font()).horizontalAdvance(label_option->text());
    widget_showFree->move(label_option->x() + textWidth + 14, widget_showFree->y());
}

void vVotingItem::logVote(const char* label, const QString& numbers) const
{
    qInfo().noquote() << QString::fromUtf8(label) << m_typeName << m_option.optionId << m_option.content << numbers;
}

// withStanding adds the tickets and rank the anchor votes need. Without wholeList an empty gift
// list is tolerated: giftId and ticket then keep their defaults.
stVoteGift vVotingItem::giftRecord(bool withStanding, bool wholeList) const
{
    stVoteGift record;
    record.voteId = m_voteId;
    record.lessFreeTicket = m_lessFreeTicket;
    if (wholeList) {
        record.giftTickets = m_giftTickets;
    } else if (!m_giftTickets.isEmpty()) {
        record.giftId = m_giftTickets.first().giftId;
        record.ticket = m_giftTickets.first().ticket;
    }
    record.optionId = m_option.optionId;
    if (withStanding) {
        record.optionTicket = m_option.optionTicket;
        record.rank = m_option.rank;
        record.topTicket = m_topTicket;
        record.secondTicket = m_secondTicket;
    }
    return record;
}

// Decides by m_typeName what a click means. Choice votes are settled first, then unknown types are
// dropped with a log line, and the gift and anchor kinds go on to the gift check, the free tickets
// and last the gift signals. The order matters, because each refusal returns before a later signal
// can go out.
void vVotingItem::sltVote()
{
    const QString counts = QStringLiteral("voteMore=%1 limit=%2 joined=%3 free=%4")
                               .arg(m_voteMore)
                               .arg(m_mulipleLimit)
                               .arg(m_option.userJoinTicket)
                               .arg(m_lessFreeTicket);
    const bool single = m_typeName == vVoteKind::subjectSingle();
    if (single || m_typeName == vVoteKind::subjectMultiple()) {
        // Being full is tested before the option's own state. In a multiple vote with limit 3, a
        // third counted vote makes a click on any option report the vote as used up, even on one
        // already chosen.
        if (single ? m_voteMore >= 1 : m_voteMore >= m_mulipleLimit) {
            logVote("投票已满", counts);
            emit sigShowToast(kVotedToast);
        } else if (m_option.userJoinTicket > 0) {
            logVote("已投票", counts);
            emit sigShowToast(single ? kVotedToast : QStringLiteral("该选项已投票"));
        } else {
            logVote("请求投票", counts);
            stVoteGift choice;
            choice.voteId = m_voteId;
            choice.optionId = m_option.optionId;
            choice.optionTicket = m_option.optionTicket;
            choice.content = m_option.content;
            emit sigVoteSubjectSelect(choice);
        }
        return;
    }
    const bool diamond = m_typeName == vVoteKind::anchorDiamond();
    if (m_typeName != vVoteKind::subjectGift() && m_typeName != vVoteKind::anchorSingle()
        && m_typeName != vVoteKind::anchorMultiple() && !diamond) {
        logVote("无效投票", counts);
        return;
    }
    // anchorMultiple passes on its whole list, so the list just has to hold something. The other
    // gift kinds use the first entry, which therefore needs an id.
    const bool wholeList = m_typeName == vVoteKind::anchorMultiple();
    const bool noGift = m_giftTickets.isEmpty() || (!wholeList && m_giftTickets.first().giftId.isEmpty());
    // The diamond kind is let through without a gift, since it emits no gift signal and ends in a
    // free vote or a hint.
    if (!diamond && noGift) {
        logVote("打开投票 礼物无效", counts);
        emit sigShowToast(kGiftInvalid);
        return;
    }
    logVote("打开投票", counts);
    // Free tickets go before gifts, and the full remaining number is sent in one signal. The first
    // argument is the option id for subject gift votes too, although the signal calls it anchorId.
    if (m_lessFreeTicket > 0) {
        emit sigVoteFree(m_option.optionId, m_lessFreeTicket);
        return;
    }
    if (diamond) {
        emit sigShowToast(QStringLiteral("在礼物或包裹入口选择想帮助的主播赠送即可"));
        return;
    }
    // The toast does not end the click: the gift signal for the kind follows at once, with the
    // standing added for the anchor kinds.
    emit sigShowToast(kFreeUsedUp);
    if (m_typeName == vVoteKind::subjectGift())
        emit sigVoteSubjectGift(giftRecord(false, false));
    else if (wholeList)
        emit sigVoteAnchorMulipleGift(giftRecord(true, true));
    else
        emit sigVoteAnchorSingleGift(giftRecord(true, false));
}

// A vote needs the left button released inside widget_image, so dragging off the row cancels it.
// The avatar reacts on press and opens the user panel. Events are not consumed here; the base
// class decides the result.
bool vVotingItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget_image && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && widget_image->rect().contains(mouse->pos()))
            emit sigVote();
    } else if (watched == label_anchor_logo && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !m_option.optionId.isEmpty())
            VLiveSession::pages().showUserInfoPanel(m_option.optionId, false);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the "+N" fade ----

void vVotingItem::sltShowVoteFree(const QString& voteId, const QString& optionId, int number)
{
    // Ids are compared because a row may have been refilled between the vote and its answer; a
    // number meant for another vote or option is dropped.
    if (voteId != m_voteId || optionId != m_option.optionId || number < 1)
        return;
    m_fadeNumber = number;
    widget_showFree->setText(QStringLiteral("+%1").arg(number));
    // A new number restarts a running fade. Step 0 is drawn right away at opacity 0, and start()
    // then begins a full interval for step 1.
    m_fadeStep = 0;
    sltTimerShowFree();
    m_fadeTimer.start();
}

// Draws the step in m_fadeStep and moves on, so between ticks the member names the next step, not
// the visible one. After step 8 it stands at 9, which stops the timer and clears the number.
void vVotingItem::sltTimerShowFree()
{
    if (!m_opacity)
        return;
    bool over = m_fadeStep < 0;
    if (!over) {
        // Rises to step 4 and falls again: step 3 gives 0.75, step 4 gives 1, step 6 gives 8 - 6 =
        // 2 and so 0.5.
        const int level = m_fadeStep <= 4 ? m_fadeStep : kFadeLastStep - m_fadeStep;
        m_opacity->setOpacity(0.25 * level);
        ++m_fadeStep;
        over = m_fadeStep > kFadeLastStep;
    }
    if (over) {
        m_fadeNumber = 0;
        m_fadeTimer.stop();
    }
}

// Fills handOver when a running fade would lose its option to a refill. A row that keeps its
// option goes on fading, and handOver stays untouched when there is nothing to pass on.
void vVotingItem::handOverFreeShow(const stVotingInfo& info, const stVoteOption& option, stVoteFreeShow& handOver)
{
    const bool otherOption = info.voteId != m_voteId || option.optionId != m_option.optionId;
    if (m_fadeNumber <= 0 || m_fadeStep > kFadeHandOverStep || !otherOption)
        return;
    handOver.voteId = m_voteId;
    handOver.optionId = m_option.optionId;
    handOver.number = m_fadeNumber;
    handOver.step = m_fadeStep;
    // Jumping to the last step lets sltTimerShowFree finish the fade in one call: opacity 0,
    // number cleared, timer stopped.
    m_fadeStep = kFadeLastStep;
    sltTimerShowFree();
}

// ---- the anchor's avatar ----

void vVotingItem::loadAnchorLogo(const QString& anchorId)
{
    if (anchorId.isEmpty()) {
        setDefaultLogo();
        return;
    }
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(anchorId, E_LoadImage_Avatar);
    const QFileInfo file(path);
    // A file that exists but cannot be read as a picture ends in the default logo without a new
    // request.
    if (!path.isEmpty() && file.isFile()) {
        const QPixmap picture = vVoteLook::avatarFile(file.absoluteFilePath());
        if (!picture.isNull()) {
            label_anchor_logo->setPixmap(vVoteLook::circularAvatar(picture));
            return;
        }
        qInfo() << "投票选项头像图片不存在" << path;
        setDefaultLogo();
        return;
    }
    // The answer goes to every row through the menu, also when this row is gone.
    images->requestLoadImage(anchorId, E_LoadImage_Avatar, true)
        .then(voteMenu::getInstance(), [path, anchorId] { onAnchorLogoLoaded(path, anchorId); })
        .fail([] {});
    // Stands in until the answer arrives, and remains if the request fails, as the failure handler
    // does nothing.
    setDefaultLogo();
}

// Static and given copies of its arguments, so it touches no row. It reads the path looked up
// before the request, and the signal then reaches the rows that exist by now.
void vVotingItem::onAnchorLogoLoaded(const QString& path, const QString& anchorId)
{
    const QPixmap picture = vVoteLook::avatarFile(path);
    if (picture.isNull()) {
        qInfo() << "投票选项头像异步图片不存在" << path;
        return;
    }
    emit voteMenu::getInstance()->sigSetAnchorLogo(anchorId, vVoteLook::circularAvatar(picture));
}

// If the fallback picture cannot be loaded, the label is left as it is.
void vVotingItem::setDefaultLogo()
{
    const QPixmap fallback(QStringLiteral(":/default.jpg"));
    if (!fallback.isNull())
        label_anchor_logo->setPixmap(vVoteLook::circularAvatar(fallback));
}

// Gets the avatars of other anchors as well, hence the id test. isHidden() asks about the label's
// own state, so a row in a window that is not shown still takes its picture.
void vVotingItem::sltSetAnchorLogo(const QString& anchorId, const QPixmap& logo)
{
    if (anchorId == m_option.optionId && !label_anchor_logo->isHidden())
        label_anchor_logo->setPixmap(logo);
}
