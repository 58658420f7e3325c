// The chat page's message rows and history.
#include "vFriendChatWidget.h"

#include "PixmapUtils.h"
#include "SharedTables.h"
#include "vChatImageLabel.h"
#include "vChatShareRoom.h"
#include "vChatSystemSafe.h"
#include "vChatTextBrowser.h"
#include "vContactManager.h"
#include "VCustomItem.h"
#include "VFaceItem.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImageItem.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "vQuickInputMessageWidget.h"
#include "VSoundMsg.h"
#include "VTextItem.h"
#include "VToast.h"
#include "vUserInfoManager.h"
#include "vUserLogoWidget.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
const char kRowNoticeStyle[] = "font-size:10px;color:#8E8E8E;";
const char kRowBlockedStyle[]
    = "background: rgba(55,62,76,1);font-size:11px;color:rgba(255,255,255,1);border-radius: 8px;padding: 5;";
const char kRowBlockedText[]
    = "你已拉黑对方，对方能正常收到你的消息，但你不会收取到对方的消息，若想正常聊天请前往APP解除黑名单";
constexpr int kRowBubbleRadius = 12;
constexpr int kRowHistoryStep = 10;
// In seconds, like the message times it is compared with in addTimeLabel.
constexpr int kRowMessageTimeGap = 60;
constexpr int kRowScrollDelayMs = 100;
constexpr int kRowContactWaitMs = 500;

QString myUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The message time is turned into a local calendar day, so "today" changes at local midnight and
// not 24 hours after sending. A null message counts as not sent.
bool sentTodayByMe(const QSharedPointer<VImMsg>& msg)
{
    return msg && msg->getSenderId() == myUserId()
        && QDateTime::fromSecsSinceEpoch(msg->getTime()).toString(QStringLiteral("yyyy-MM-dd")) == today();
}

// Senders whose texts the server writes: their markup is shown as such.
bool writesMarkup(const QString& senderId)
{
    return senderId == systemNoticeAccount || senderId == QLatin1String("@VEZ#SYSTEM")
        || vUserInfoManager::getInstance()->isServiceAccount(senderId);
}

// A partner's text is text: markup would pass for platform notices or show
// local files.
void insertMessageText(vChatTextBrowser* bubble, const QString& text, const QString& senderId)
{
    if (writesMarkup(senderId) && Qt::mightBeRichText(text))
        bubble->insertHtml(text);
    else
        bubble->insertPlainText(text);
}

// The flag separates "{}", an object without members, from text that is no object at all, such as
// "[1]" or broken JSON. In both cases the returned object is empty, so callers must look at the
// flag.
QJsonObject jsonObjectOf(const QString& data, bool* isObject)
{
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    *isObject = document.isObject();
    return document.object();
}

// Codes without a case of their own get the number appended: the text "abc" with code 5 becomes
// "abc:5".
QString failureText(const QSharedPointer<VImMsg>& msg)
{
    const int code = msg->getErrorCode();
    if (code == 10061)
        return QStringLiteral("发图功能暂停使用");
    if (code == 120009 || code == 120010)
        return msg->getErrorText();
    return QStringLiteral("%1:%2").arg(msg->getErrorText()).arg(code);
}
} // namespace

int vFriendChatWidget::maxShownMessages = vFriendChatWidget::kDefaultMaxShownMessages;

void vFriendChatWidget::setMaxShownMessages(int count)
{
    // The lower bound of 1 matters to two loops. appendMessage drops rows while the list is longer
    // than this, and a negative limit would make it take from an empty list. rebuildMessages needs
    // at least one message left after skipping, because it then reads the key at its start
    // position.
    maxShownMessages = qMax(1, count);
}

// Besides entering the layout, the widget is booked on the newest shown message, so
// dropOldestShown deletes it together with that message. A widget added while no message is shown
// is booked nowhere and stays until the page's rows are cleared.
void vFriendChatWidget::appendToList(QWidget* widget, Qt::Alignment alignment)
{
    ui.verticalLayout_4->addWidget(widget, 0, alignment);
    if (!shownMessages.isEmpty())
        shownMessages.last().widgets.append(widget);
}

void vFriendChatWidget::appendMessage(QSharedPointer<VImMsg> msg, bool isNew)
{
    if (!msg)
        return;
    // The entry must exist before anything is built: appendToList books the time label, the
    // notices and the row on the last entry. With a later append they would belong to the previous
    // message and vanish with it.
    shownMessages.append(ShownMessage { msg, {} });
    QLabel* timeLabel = nullptr;
    // Uses the same test as buildMessageRow, so a message that cannot be displayed does not leave
    // a time above nothing. The label has to be added before the row to stand over it.
    if (vFriendChatManager::isDisplayableMsg(msg, true))
        timeLabel = addTimeLabel(msg);
    QWidget* row = buildMessageRow(msg, isNew);
    if (row) {
        addBlockedNotice(msg);
        if (isNew) {
            scrollToBottom();
            if (convType == 1 && msg->getSenderId() == myUserId())
                showSafeCard(true);
        }
    } else if (timeLabel) {
        // The message passed the display test but none of its elements gave a row, so its time is
        // taken off the page again.
        timeLabel->hide();
        ui.verticalLayout_4->removeWidget(timeLabel);
    }
    // A message that put nothing on the page does not count towards maxShownMessages.
    if (shownMessages.last().widgets.isEmpty())
        shownMessages.removeLast();
    while (shownMessages.size() > maxShownMessages)
        dropOldestShown();
}

// The oldest message's rows go and the range shown starts at the next one.
void vFriendChatWidget::dropOldestShown()
{
    // Taken out of the list first, so that the first entry below is already the next message. The
    // widgets are held as QPointers: one that was deleted elsewhere reads null, and deleting null
    // does nothing.
    const ShownMessage oldest = shownMessages.takeFirst();
    for (const QPointer<QWidget>& widget : oldest.widgets)
        delete widget.data();
    if (shownMessages.isEmpty())
        return;
    const QSharedPointer<VImMsgModel> model = VImMgr::getInstance().getImMsgModelById(convId);
    if (!model)
        return;
    // oldestKey has to follow the dropped rows, since rebuildMessages and loadMoreHistory both
    // start from it. Entries do not store their key, so the model is searched for the same message
    // object. If it is not found, the old key stays.
    const QMap<quint64, QSharedPointer<VImMsg>> messages = model->getMsgList();
    for (auto it = messages.cbegin(); it != messages.cend(); ++it) {
        if (it.value() == shownMessages.first().msg) {
            oldestKey = it.key();
            return;
        }
    }
}

QWidget* vFriendChatWidget::buildMessageRow(QSharedPointer<VImMsg> msg, bool isNew)
{
    // Runs before the display test, so it also sees messages that will get no row.
    addCustomElements(msg, isNew);
    if (!vFriendChatManager::isDisplayableMsg(msg, true))
        return nullptr;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 5, 0, 5);
    if (msg->isOwn()) {
        auto* mark = new QLabel(row);
        mark->setObjectName(QStringLiteral("failureMark"));
        mark->setFixedSize(24, 24);
        mark->setScaledContents(true);
        mark->setPixmap(QPixmap(QStringLiteral(":/ic_gantanhao1.png")));
        mark->hide();
        layout->addWidget(mark, 0, Qt::AlignVCenter);
        // The status is read once, while the row is built. The toast is limited to new messages;
        // otherwise each rebuild of the history would repeat old failures.
        if (msg->getStatus() != VImMsg::StatusSent) {
            mark->show();
            if (isNew)
                VToast::getInstance()->showToast(failureText(msg), 2000);
        }
    }
    bool filled = false;
    // A share card stands for the whole message: its texts, pictures and sounds are not built as
    // well.
    if (isShareCardMsg(msg)) {
        auto* card = new vChatShareRoom;
        card->setData(msg);
        rowHolder.add(card);
        layout->addWidget(card);
        filled = true;
    } else {
        // Texts, faces and custom elements are merged into one bubble, which comes first. Pictures
        // and sounds then follow in their own order, so a message of picture, text, picture shows
        // the text before both pictures.
        if (vChatTextBrowser* bubble = buildTextBubble(msg, isNew, QString())) {
            layout->addWidget(bubble, 0, Qt::AlignTop);
            bubble->setMaxWidth(ui.widgetBrowser->width() - 200);
            filled = true;
        }
        for (VMsgItem* element : msg->getMsgList()) {
            if (element->getType() == VMsgItem::ElemImage) {
                layout->addWidget(buildPictureWidget(element, isNew));
                filled = true;
            } else if (element->getType() == VMsgItem::ElemSound) {
                layout->addWidget(buildVoiceWidget(msg, element));
                filled = true;
            }
        }
    }
    // The row has not been placed in the list yet, so dropping it here is enough. The null result
    // tells appendMessage to remove the time label.
    if (!filled) {
        row->deleteLater();
        return nullptr;
    }
    addRowWithAvatar(row, msg, QString());
    rowHolder.add(row);
    return row;
}

bool vFriendChatWidget::isShareCardMsg(QSharedPointer<VImMsg> msg) const
{
    for (VMsgItem* element : msg->getMsgList()) {
        if (auto* text = qobject_cast<VTextItem*>(element)) {
            if (text->getText().contains(QLatin1String("shareLive_kX")))
                return true;
        } else if (auto* custom = qobject_cast<VCustomItem*>(element)) {
            if (custom->getDesc().contains(QLatin1String("shareVoiceRoom_kX")))
                return true;
        }
    }
    return false;
}

// The content sits in an inner column, below the sender's name in groups, and the avatar stands
// beside that column: on the right for own messages, on the left for others. Only the outer widget
// goes through appendToList; the rest are its children.
void vFriendChatWidget::addRowWithAvatar(QWidget* content, QSharedPointer<VImMsg> msg, const QString& iconPath)
{
    if (!content || !msg)
        return;
    const bool own = msg->isOwn();
    auto* outer = new QWidget;
    auto* outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 5, 0, 5);
    auto* inner = new QWidget(outer);
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    if (convType == 2) {
        auto* name = new QLabel(outer);
        name->setObjectName(QStringLiteral("groupNickName"));
        innerLayout->addWidget(name, 0, own ? Qt::AlignRight | Qt::AlignTop : Qt::AlignTop);
        // The label is empty when it is placed; the group manager gets it together with the
        // message to fill in the name.
        VGroupMgr::getInstance()->requestChatMembers(msg, name);
    }
    innerLayout->addWidget(content, 0, own ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    outerLayout->addWidget(inner, 1);
    QWidget* avatar = iconPath.isEmpty() ? buildUserLogo(msg->getSenderId()) : buildIconLogo(iconPath);
    if (own) {
        outerLayout->insertStretch(0);
        if (avatar)
            outerLayout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        // The stretch is added at the end and the avatar is then inserted at position 0, ahead of
        // the content that is already in the layout.
        outerLayout->addStretch();
        if (avatar)
            outerLayout->insertWidget(0, avatar, 0, Qt::AlignTop);
    }
    rowHolder.add(outer);
    appendToList(outer);
}

vUserLogoWidget* vFriendChatWidget::buildUserLogo(const QString& userId)
{
    auto* logo = new vUserLogoWidget;
    rowHolder.add(logo);
    if (!userId.isEmpty())
        logo->setUserLogo(50, 50, userId, true, convType == 2);
    return logo;
}

QWidget* vFriendChatWidget::buildIconLogo(const QString& path)
{
    // The null result is expected by addRowWithAvatar, which then builds the row without an
    // avatar.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto* holder = new QWidget;
    holder->setFixedSize(48, 48);
    rowHolder.add(holder);
    auto* picture = new QLabel(holder);
    picture->setFixedSize(40, 40);
    picture->setScaledContents(true);
    picture->setPixmap(generatePixmap(QPixmap(path), QRect(0, 0, 40, 40), 40, false, 0, Qt::white));
    return holder;
}

// Walks the elements in order and pours them into one bubble. Null means that there is nothing to
// show as a bubble, either because no text came together or because the message turned into a
// notice. Callers must test for it.
vChatTextBrowser* vFriendChatWidget::buildTextBubble(QSharedPointer<VImMsg> msg, bool isNew,
                                                     const QString& fallbackText)
{
    if (!msg)
        return nullptr;
    auto* bubble = new vChatTextBrowser(msg);
    rowHolder.add(bubble);
    bubbles.append(bubble);
    QString bubbleId;
    for (VMsgItem* element : msg->getMsgList()) {
        if (auto* text = qobject_cast<VTextItem*>(element)) {
            insertMessageText(bubble, text->getText(), msg->getSenderId());
        } else if (auto* custom = qobject_cast<VCustomItem*>(element)) {
            bool isObject = false;
            const QJsonObject data = jsonObjectOf(custom->getData(), &isObject);
            const QJsonValue hello = data.value(QStringLiteral("sayHiFromType"));
            // A non-empty "sayHiFromType" turns the message into a centred notice. The unfinished
            // bubble is given up, together with what earlier elements wrote into it, and elements
            // after this one are not read.
            if (isObject && hello.isString() && !hello.toString().isEmpty()) {
                addNoticeLabel(custom->getDesc());
                bubble->deleteLater();
                return nullptr;
            }
            if (isObject) {
                // The description becomes visible text only when the element has an extension
                // string, as the pieces of text built by sendTextMsg do.
                if (!custom->getExt().isEmpty())
                    insertMessageText(bubble, custom->getDesc(), msg->getSenderId());
                // Going through QVariant accepts the id as a JSON number or as a string: 7 and "7"
                // both give "7". When several elements carry data, the last one decides.
                bubbleId = data.value(QStringLiteral("useBubbleId")).toVariant().toString();
            } else if (!fallbackText.isEmpty()) {
                if (Qt::mightBeRichText(fallbackText))
                    bubble->setHtml(fallbackText);
                else
                    bubble->insertPlainText(fallbackText);
            }
        } else if (auto* face = qobject_cast<VFaceItem*>(element)) {
            bubble->insertHtml(
                QStringLiteral("<img src=':/emoji/%1@3x.png' width='28' height='28'>").arg(face->getIndex()));
        }
    }
    // An inline emoji counts as one object replacement character in the plain text, so a bubble of
    // faces alone is not empty here. The discarded bubble stays in the bubbles list until it is
    // deleted; its QPointer then reads null.
    if (bubble->toPlainText().isEmpty()) {
        bubble->deleteLater();
        return nullptr;
    }
    if (isNew) {
        // Effects start for new messages on a visible page, so loading history or receiving in the
        // background does not set them off.
        if (isVisible() && ui.widget_quickInput->containsTriggerText(bubble->toPlainText()))
            sltTriggerTextEffects(!msg->isOwn());
        if (!bubbleId.isEmpty()) {
            bubble->updateBubble(bubbleId);
            return bubble;
        }
    }
    // Reached by history rows and by new messages that name no bubble style: these take the style
    // from the sender's contact record, not from the message.
    const QString user = msg->isOwn() ? myUserId() : msg->getSenderId();
    const QPointer<vChatTextBrowser> guard(bubble);
    // A refused or failed request leaves the bubble as built.
    vContactManager::getInstance()
        ->requestContactInfo(user, true)
        .then(bubble,
              [guard, user] {
                  if (guard)
                      guard->updateBubble(vContactManager::getInstance()->getContactInfo(user).useBubbleId);
              })
        .fail([] {});
    return bubble;
}

void vFriendChatWidget::addGreetingRow(const QString& text, QSharedPointer<VImMsg> msg)
{
    if (text.isEmpty())
        return;
    // A missing message means that the greeting is the user's own. This also protects the line
    // choosing the user, which reads the sender only when a message exists.
    const bool own = !msg || msg->isOwn();
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 5);
    auto* bubble = new vChatTextBrowser(msg, row);
    bubbles.append(bubble);
    const QString user = own ? myUserId() : msg->getSenderId();
    // Takes the contact record as it is known now; unlike buildTextBubble, it requests nothing.
    bubble->updateBubble(vContactManager::getInstance()->getContactInfo(user).useBubbleId);
    bubble->showHello();
    if (Qt::mightBeRichText(text))
        bubble->insertHtml(text);
    else
        bubble->insertPlainText(text);
    QWidget* avatar = buildUserLogo(user);
    if (own) {
        layout->addStretch();
        layout->addWidget(bubble, 0, Qt::AlignTop);
        layout->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        layout->addWidget(avatar, 0, Qt::AlignTop);
        layout->addWidget(bubble, 0, Qt::AlignTop);
        layout->addStretch();
    }
    rowHolder.add(row);
    appendToList(row);
    bubble->setMaxWidth(ui.widgetBrowser->width() - 200);
}

QLabel* vFriendChatWidget::addTimeLabel(QSharedPointer<VImMsg> msg)
{
    // A message without a time is treated as sent now.
    qint64 t = msg->getTime();
    if (t == 0)
        t = QDateTime::currentSecsSinceEpoch();
    // The distance is taken from the last label, not from the last message. With a label at 1000,
    // messages at 1030 and 1060 get none and one at 1061 does. The absolute value also gives a
    // label to a message that is more than a minute older.
    if (std::llabs(t - lastTimeLabelSecs) <= kRowMessageTimeGap)
        return nullptr;
    lastTimeLabelSecs = t;
    const QDateTime when = QDateTime::fromSecsSinceEpoch(t);
    const QString text = when.date() == QDate::currentDate() ? when.toString(QStringLiteral("hh:mm:ss"))
                                                             : QLocale().toString(when, QLocale::ShortFormat);
    return addNoticeLabel(text);
}

QLabel* vFriendChatWidget::addNoticeLabel(const QString& text)
{
    auto* label = new QLabel;
    // Notices can carry text taken from a message, so markup in it is shown literally and not
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setStyleSheet(QLatin1String(kRowNoticeStyle));
    label->setText(text);
    rowHolder.add(label);
    // The whole width, its text centred: a centred item would get a wrapped label one line high.
    appendToList(label);
    return label;
}

void vFriendChatWidget::addBlockedNotice(QSharedPointer<VImMsg> msg)
{
    if (!VLiveSession::im().blackFriendIds().contains(msg->getConvId()))
        return;
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setStyleSheet(QLatin1String(kRowBlockedStyle));
    // The text holds Chinese characters as UTF-8 bytes; the QLatin1String used for the style above
    // would garble them.
    label->setText(QString::fromUtf8(kRowBlockedText));
    rowHolder.add(label);
    appendToList(label);
}

vChatImageLabel* vFriendChatWidget::buildPictureWidget(VMsgItem* element, bool isNew)
{
    auto* label = new vChatImageLabel;
    rowHolder.add(label);
    auto* image = qobject_cast<VImageItem*>(element);
    // An element of another class still gets a label, but an empty one without retry or
    // double-click.
    if (!image)
        return label;
    const QPointer<VImageItem> item(image);
    label->setRetry([item] {
        if (item)
            VImMgr::getInstance().retryFetch(item.data());
    });
    label->setImage(image->getPreviewPath(), image->getPreviewUrl());
    connect(label, &vChatImageLabel::sigMouseDoubleClick, this, [this, item] {
        if (!item)
            return;
        // The full picture; one that names neither a file nor an address opens the preview.
        const bool full = !item->getFullPath().isEmpty() || !item->getFullUrl().isEmpty();
        // A picture that has a full path but no full address is fetched from the address of its
        // preview.
        const QString url = item->getFullUrl().isEmpty() ? item->getPreviewUrl() : item->getFullUrl();
        openChatPicture(full ? item->getFullPath() : item->getPreviewPath(), full ? url : item->getPreviewUrl());
    });
    // The file of a received picture arrives after its row: show it then.
    connect(
        image, &VMsgItem::sigItemUpdated, label,
        [this, label, item, isNew] {
            // The connection is queued, so the item may be gone or in another state by the time
            // this runs.
            if (!item || item->getState() != VMsgItem::FileReady)
                return;
            // When the path has not changed, the label already points at the right file, and only
            // the loading has to be repeated now that the file is there.
            if (label->localPath() != item->getPreviewPath())
                label->setImage(item->getPreviewPath(), item->getPreviewUrl());
            else
                label->loadImage();
            if (isNew)
                restartScrollTimer(kRowScrollDelayMs);
        },
        Qt::QueuedConnection);
    return label;
}

VSoundMsg* vFriendChatWidget::buildVoiceWidget(QSharedPointer<VImMsg> msg, VMsgItem* element)
{
    auto* voice = new VSoundMsg;
    rowHolder.add(voice);
    if (!msg || !element)
        return voice;
    const QString own = QStringLiteral("color: white;background:rgba(52, 248, 219, 67%);border: "
                                       "none;border-top-left-radius: %1px;border-top-right-radius:4px;"
                                       "border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;");
    const QString other = QStringLiteral("color: white;background:rgba(100, 127, 179, 30%);border: "
                                         "none;border-top-left-radius:4px;border-top-right-radius: "
                                         "%1px;border-bottom-left-radius: %1px;border-bottom-right-radius: %1px;");
    // One call to arg() fills in every %1, so the three round corners share the radius of 12 while
    // the fourth stays at 4px on the avatar's side. The percent signs of the colours are left
    // alone because no digit follows them.
    voice->setStyleSheet((msg->isOwn() ? own : other).arg(kRowBubbleRadius));
    voice->setVoice(msg, element);
    return voice;
}

// The card is a single widget that moves around the layout. It does not pass through appendToList,
// so it belongs to no message and dropOldestShown does not delete it.
void vFriendChatWidget::showSafeCard(bool on)
{
    if (!safeCard)
        return;
    const QString day = safeCard->property("DayKey").toString();
    // A card already shown today keeps its place; otherwise it would jump to the end with each
    // message sent. On a new day it is moved down once. isVisibleTo ignores whether the page
    // itself is hidden at the moment.
    if (on && day == today() && safeCard->isVisibleTo(this))
        return;
    ui.verticalLayout_4->removeWidget(safeCard.data());
    if (on) {
        ui.verticalLayout_4->addWidget(safeCard.data());
        safeCard->setProperty("DayKey", today());
    } else {
        safeCard->setProperty("DayKey", QString());
    }
    safeCard->setVisible(on);
}

void vFriendChatWidget::scrollToBottom()
{
    // The new row may not be laid out yet, so the maximum used below can still be the old one.
    // With scrollKeep at 0, sltScrollRange moves on to the real end when the range grows.
    scrollKeep = 0;
    QScrollBar* bar = ui.scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void vFriendChatWidget::restartScrollTimer(int ms)
{
    // Each call begins the wait again, so a burst of arriving pictures ends in one timeout after
    // the last of them.
    scrollTimer.stop();
    scrollTimer.start(ms);
}

void vFriendChatWidget::rebuildMessages(QString convId)
{
    if (convId.isEmpty() || convId != this->convId)
        return;
    const QSharedPointer<VImMsgModel> model = VImMgr::getInstance().getImMsgModelById(convId);
    if (!model)
        return;
    // oldestKey survives the clearing on purpose: the new start is worked out from it below.
    clearMessages();
    const QMap<quint64, QSharedPointer<VImMsg>> messages = model->getMsgList();
    if (messages.isEmpty())
        return;
    // Goes back up to ten messages from the oldest one shown. With 50 messages and oldestKey at
    // position 40, the start moves to 30 and 20 messages are built. A key beyond the newest gives
    // the end position, from which the same steps reach the last ten.
    auto start = messages.lowerBound(oldestKey);
    for (int step = 0; step < kRowHistoryStep && start != messages.cbegin(); ++step)
        --start;
    // At most maxShownMessages of the newest stand on the page.
    const int shown = static_cast<int>(std::distance(start, messages.cend()));
    // With 20 messages from the start and a limit of 15, five are skipped and the start moves from
    // 30 to 35.
    for (int skip = shown - maxShownMessages; skip > 0; --skip)
        ++start;
    oldestKey = start.key();
    // Remembers the old height for sltScrollRange. It is read before the rows are added, since it
    // is the growth beyond it that counts.
    scrollKeep = ui.scrollArea->verticalScrollBar()->maximum();
    if (convType != 1) {
        for (auto it = start; it != messages.cend(); ++it)
            appendMessage(it.value(), false);
        return;
    }
    showSafeCard(false);
    bool cardDone = false;
    // Looks for a message sent today among those before the shown range. If there is one, the
    // card's place is above the range and it is not put under a later message.
    for (auto it = messages.cbegin(); it != start && !cardDone; ++it)
        cardDone = vFriendChatManager::isDisplayableMsg(it.value(), true) && sentTodayByMe(it.value());
    for (auto it = start; it != messages.cend(); ++it) {
        appendMessage(it.value(), false);
        // The card goes to the end of the layout, which at this moment is right under the first
        // message the user sent today.
        if (!cardDone && sentTodayByMe(it.value())) {
            showSafeCard(true);
            cardDone = true;
        }
    }
}

// Every page receives every answer: only the page of that conversation
// rebuilds, but each one greets and ends its wait for the first history.
void vFriendChatWidget::onHistoryReceived(QString convId)
{
    const bool own = convId == this->convId;
    rebuildMessages(convId);
    showServiceHello();
    showSystemHello();
    if (firstHistoryPending || (own && newestPageAsked)) {
        firstHistoryPending = false;
        newestPageAsked = false;
        // Must come after rebuildMessages, which sets scrollKeep to hold the reading position.
        // Here the newest message is wanted, so the value is cleared again.
        scrollKeep = 0;
        restartScrollTimer(kRowScrollDelayMs);
    }
}

// Keeps the reader's place when older rows are added above: with scrollKeep 800 and a new maximum
// of 1300 the bar goes to 500, where the former first row now begins. With scrollKeep 0 it goes to
// the end.
void vFriendChatWidget::sltScrollRange(int from, int to)
{
    Q_UNUSED(from)
    if (to > 0)
        ui.scrollArea->verticalScrollBar()->setValue(to - scrollKeep);
}

void vFriendChatWidget::loadMoreHistory()
{
    VImMgr::getInstance().getConvHistoryMsg(convId, oldestKey);
}

// A wheel turn at the top asks for older history once the partner's record
// answered (at most every 600 ms).
void vFriendChatWidget::askMoreHistory()
{
    // A refusal, or no answer within the 500 ms limit, ends in the empty fail handler, and no
    // history is requested for this turn.
    const QPointer<vFriendChatWidget> page(this);
    vContactManager::getInstance()
        ->requestContactInfo(convId, false)
        .timeout(kRowContactWaitMs)
        .then(this,
              [page] {
                  if (page)
                      page->loadMoreHistory();
              })
        .fail([] {});
}

void vFriendChatWidget::clearMessages()
{
    rowHolder.clear();
    bubbles.clear();
    shownMessages.clear();
    // Back to 0, so the first message added afterwards is far from the last label and gets a time.
    lastTimeLabelSecs = 0;
}

void vFriendChatWidget::setBubbleMaxWidth(int width)
{
    // Deleted bubbles remain in the list as null pointers until clearMessages, hence the test.
    for (const QPointer<vChatTextBrowser>& bubble : qAsConst(bubbles)) {
        if (bubble)
            bubble->setMaxWidth(width);
    }
}
