// The room window's chat part: its construction steps, sending room chat
// (the checks before a public or private line leaves, the speaking interval,
// quick phrases, private lines in the private view, the greeting of a new
// friend and the trigger-text effects), the room's public chat as it comes
// back from the IM group, and the horn pushes with the horn bar over the chat
// column.
#include "VRoomChat.h"

#include "FlashEffectItem.h"
#include "kxMessageParser.h"
#include "KxPromiseError.h"
#include "MyMessageBox.h"
#include "VAtChatList.h"
#include "vCertificationWidget.h"
#include "VChatList.h"
#include "VCustomItem.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VHornChat.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VLivePushFields.h"
#include "VPanelChildren.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "vQuickInputMessageWidget.h"
#include "VRoomChatLines.h"
#include "VRoomHost.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "VTalkToPrivateDelegate.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWebEngineSettings>

namespace {
// The one error code sendPrivateLine reacts to: any other failure of a private line ends there
// without a word to the user.
constexpr int kFilterRefused = 4008;
constexpr int kPrivateSensitiveType = 2;
constexpr int kPrivateSource = 2021;
constexpr int kPrivateChatType = 3;
constexpr int kPublicPhoneDefine = 83;
constexpr int kPrivatePhoneDefine = 36;
constexpr int kMaintenanceDefine = 32;
constexpr int kTriggerTextDefine = 389;
// These texts are UTF-8 bytes, so they have to pass through QString::fromUtf8 before they are
// shown; QLatin1String would garble the Chinese.
const char kTitle[] = "提示";
const char kNotLive[] = "主播暂未开播，换一个主播试试吧";
const char kMuted[] = "你已被禁言";
const char kLocked[] = "当前公屏已锁定，无法公聊";
const char kEmpty[] = "发送内容不能为空";
const char kTooFast[] = "说话太快啦~";
const char kNoTarget[] = "发送目标不能为空";

QString sendConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

void chatToast(const QString& text)
{
    emit VLiveMgr::getInstance()->sigShowToast(text);
}

// Only the exact value "0" means off. An empty value, or one such as "00", counts as on.
bool systemDefineOff(int define)
{
    return VSystemConfigMgr::getInstance()->getInfoByDefine(define).value == QLatin1String("0");
}

// Two conditions must meet: the define's value is "0" and the user has no mobile number. With any
// other value a user without a number passes too.
bool needsPhone(int define)
{
    return systemDefineOff(define) && !vUserInfoManager::getInstance()->hasMobile();
}

// The speak switch locks the public screen of a channel room for all but its host.
bool publicScreenLocked()
{
    const VLiveMgr* live = VLiveMgr::getInstance();
    return live->channelSpeakSwitch && live->roleType != 1 && live->roomType == 2;
}

// The entry of the highest level not above the user's: "eq" for a repeated
// text, else "neq"; -1 without such an entry.
int levelInterval(const QJsonArray& entries, int level, bool repeated)
{
    // The map sorts the entries, so the config may list them in any order. Of two entries with the
    // same level the later one wins, and an entry without a level counts as level 0.
    QMap<int, QJsonObject> byLevel;
    for (const QJsonValue& entry : entries)
        byLevel.insert(entry.toObject().value(QStringLiteral("level")).toInt(), entry.toObject());
    // Walks down from the highest level. With levels 0, 5 and 10 and a user at 7, entry 10 is
    // passed over and entry 5 answers. The step back comes before the read because cend() lies
    // past the last entry; an empty map skips the loop.
    for (auto it = byLevel.cend(); it != byLevel.cbegin();) {
        --it;
        if (it.key() <= level)
            return it->value(repeated ? QStringLiteral("eq") : QStringLiteral("neq")).toInt();
    }
    return -1;
}

// The interval in milliseconds. The noble list decides first; the fun list is asked only when the
// noble list has no entry at or below the user's id. A noble entry of 0 therefore still wins over
// a longer fun interval.
int speakInterval(const vUserInfo& me, bool repeated)
{
    const QJsonDocument config = QJsonDocument::fromJson(
        VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_SPEAK_INTERVALS).value.toUtf8());
    const QJsonObject levels = config.object();
    int interval = levelInterval(levels.value(QStringLiteral("noble")).toArray(), me.getNobleId(), repeated);
    if (interval < 0)
        interval = levelInterval(levels.value(QStringLiteral("fun")).toArray(), me.getFunLevel(), repeated);
    // Turns "no entry in either list" (-1) into 0, which means no waiting. Config text that is not
    // valid JSON ends here as well, since both lists are then empty.
    return qMax(interval, 0);
}

// Faces (images named ".../emoji/<index>@3x...") and texts of the edit, in order.
void fillParser(kxMessageParser& parser, const QTextDocument& document)
{
    // Blocks are the paragraphs of the edit. Nothing is added between them, so line breaks do not
    // reach the parser.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                const int from = name.indexOf(QLatin1String("emoji/"));
                const int to = from < 0 ? -1 : name.indexOf(QLatin1String("@3x"), from);
                bool number = false;
                const int index = to < 0 ? 0 : name.mid(from + 6, to - from - 6).toInt(&number);
                // Neighbouring images of the same format share one fragment, with one placeholder
                // character for each image. Counting the characters keeps a face typed three times
                // as three faces.
                for (int i = 0; number && i < fragment.text().size(); ++i)
                    parser.addFaceElem(index);
            }
            // Runs for image fragments too: U+FFFC is the placeholder Qt stores for an image, and
            // removing it leaves them an empty text. simplified() also trims the ends of each
            // fragment and folds inner runs of whitespace to one space.
            QString text = fragment.text().simplified();
            text.remove(QChar(0xFFFC));
            parser.addTextElem(text);
        }
    }
}

void clearEdit(QTextEdit* edit)
{
    edit->clear();
    edit->document()->clearUndoRedoStacks();
}

void showBox(QWidget* parent, const char* text)
{
    MyMessageBox::information(parent, QString::fromUtf8(kTitle), QString::fromUtf8(text), false);
}

// The content travels percent-encoded; plain UTF-8 text passes unchanged.
HornInfo hornOf(const VProtoBufMessage& msg, bool withGift)
{
    HornInfo info;
    info.userId = msg.stringValue(QStringLiteral("userId"));
    // The push has no cloak of its sender: the user data knows it.
    info.nickName
        = vUserInfoManager::getInstance()->shownName(info.userId, msg.stringValue(QStringLiteral("nickName")));
    info.content = utf8Decoded(msg.stringValue(QStringLiteral("content")));
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    // Without a gift, giftId keeps its default, and sltShowThousandBroadcast hands it to the bar
    // as it is.
    if (withGift)
        info.giftId = msg.stringValue(QStringLiteral("giftId"));
    return info;
}
} // namespace

VRoomChat::VRoomChat(VRoomHost& host)
    : m_host(host)
{
    QWidget* window = host.roomWindow();
    m_talkToPrivateDelegate = new VTalkToPrivateDelegate(window);
    m_textEffect = makeHiddenChild<vFlashManager>(window);
    m_textEffect2 = makeHiddenChild<vFlashManager>(window);
}

VRoomChat::~VRoomChat() = default;

void VRoomChat::initWebPublic(const VRoomChatForm& form)
{
    // The later construction steps use m_form.chat without a null check, so this step has to run
    // before them. The struct holds plain pointers: the part does not own the form's widgets.
    m_form = form;
    vWebLobby* web = m_form.webPublic;
    web->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Microsoft YaHei"));
    // It shows other users' lines.
    web->setKeepsLinesWhileHidden(true);
    connect(web, &vWebLobby::sigReceiveFromWebPage, this, &VRoomChat::handleWebPublicMessage);
}

void VRoomChat::initChat()
{
    VChatList* chat = m_form.chat;
    for (vWebLobby* view : { chat->publicChatWeb(), chat->privateChatWeb() }) {
        if (view)
            view->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Microsoft YaHei"));
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    // UniqueConnection keeps a second run of this step from connecting again, which would show
    // every incoming line twice. It works because the slots are member functions; a lambda could
    // not be matched this way.
    connect(live, &VLiveMgr::sigRecvLiveRoomMsg, this, &VRoomChat::sltNewLiveRoomMsg, Qt::UniqueConnection);
    connect(live, &VLiveMgr::sigRecvPrivateMsg, this, &VRoomChat::sltShowPrivateMsg, Qt::UniqueConnection);
}

void VRoomChat::initTalkTo()
{
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigToSendFriText, this, &VRoomChat::sltToSendFriText);
    QComboBox* talkTo = m_form.chat->talkToComboPrivate();
    talkTo->setModel(VLiveMgr::getInstance()->getOnlineUserModel());
    talkTo->setUpdatesEnabled(true);
    talkTo->setItemDelegate(m_talkToPrivateDelegate);
}

void VRoomChat::initTextEffects()
{
    m_quickInputPublic = m_form.chat->quickInputPublic();
    m_quickInputPrivate = m_form.chat->quickInputPrivate();
    // Either quick input may be absent, so the members can stay null. The other methods that use
    // them check for that, and without the public one no trigger text starts an effect.
    if (m_quickInputPublic)
        connect(m_quickInputPublic, &vQuickInputMessageWidget::sigSelectCopywriter, this,
                &VRoomChat::sltQuickInputClick);
    if (m_quickInputPrivate)
        connect(m_quickInputPrivate, &vQuickInputMessageWidget::sigSelectCopywriter, this,
                &VRoomChat::sltQuickInputPrivateClick);
    for (vFlashManager* effect : { m_textEffect, m_textEffect2 }) {
        adoptChild(effect, m_host.roomWindow());
        effect->show();
        effect->resize(125, 250);
    }
    // Only the first effect reports its end. sltTextEffectsTrigger starts both together with one
    // play each, so this single signal frees the pair for the next trigger.
    connect(m_textEffect, &vFlashManager::sigFinished, this, &VRoomChat::sltTextEffectsEnd);
}

void VRoomChat::placeTextEffects()
{
    // The effects overhang the middle column by 5 pixels on each side. With the column at (300,
    // 40) and 600 wide, the first goes to (295, 113) and the second, 125 wide, to (780, 113),
    // ending at 905. mapToParent gives coordinates of the column's parent, so that parent must
    // share its origin with the effects' parent.
    QWidget* mid = m_host.midColumn();
    m_textEffect->move(mid->mapToParent(QPoint(-5, 73)));
    m_textEffect2->move(mid->mapToParent(QPoint(mid->width() - m_textEffect2->width() + 5, 73)));
}

void VRoomChat::prepareQuickInputs()
{
    // Read anew at each pass, so the phrase buttons follow the present width of the chat column.
    const int width = m_form.chat->width();
    for (vQuickInputMessageWidget* quick : { m_quickInputPublic, m_quickInputPrivate }) {
        if (!quick)
            continue;
        quick->loadData(1);
        quick->setMaxWidth(width);
        quick->hide();
    }
}

// The room closes: the phrase buttons go; the next room loads them anew.
void VRoomChat::hideQuickInputs()
{
    for (vQuickInputMessageWidget* quick : { m_quickInputPublic, m_quickInputPrivate }) {
        if (!quick)
            continue;
        quick->clearButtons();
        quick->hide();
    }
}

void VRoomChat::clearTextEffects()
{
    for (vFlashManager* effects : { m_textEffect, m_textEffect2 }) {
        if (effects)
            effects->clearFlash();
    }
}

namespace {
// Returned by reference so that setSpeakClock can assign through it. An empty function, the
// initial state, makes isSpeakAllowed read the system time.
VRoomChat::SpeakClock& speakClock()
{
    static VRoomChat::SpeakClock clock;
    return clock;
}
} // namespace

void VRoomChat::setSpeakClock(SpeakClock clock)
{
    speakClock() = std::move(clock);
}

bool VRoomChat::isSpeakAllowed(const QString& text)
{
    // One memory for the whole program, shared by typed lines and quick phrases and kept across
    // rooms. A true answer records the text at once, so ask once per line and after the other
    // local checks. With "neq" 1000 and "eq" 5000, after "a" at 0 s a second "a" at 3 s is refused
    // while "b" passes. A refusal records nothing, so the wait still counts from the last allowed
    // line.
    static QString lastText;
    static QDateTime lastTime;
    const QDateTime now = speakClock() ? speakClock()() : QDateTime::currentDateTime();
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    // Without user data there is no level to look up, so the line passes and is recorded. The very
    // first line passes as well, because lastTime is not yet valid.
    if (!me) {
        qInfo() << "登陆用户信息异常(公聊限制)";
    } else if (lastTime.isValid()) {
        const qint64 elapsed = lastTime.msecsTo(now);
        // A clock set back gives a negative span. The line passes and the new time is stored;
        // comparing the span would block the user until the clock caught up.
        if (elapsed < 0)
            qInfo() << "时间相差异常(公聊限制)";
        else if (elapsed < speakInterval(*me, text == lastText))
            return false;
    }
    lastText = text;
    lastTime = now;
    return true;
}

// The forbid time of the user in the shown room; an answer for a room left
// meanwhile, or a failed request, does nothing.
void VRoomChat::whenNotMuted(const std::function<void()>& allowed, const std::function<void()>& refused)
{
    // Taken when the request leaves and compared when the answer comes. Both callbacks run after
    // this method has returned, so they must read the room and the edit at that moment rather than
    // rely on values from before.
    const int generation = m_host.roomGeneration();
    const auto onForbidTime = [this, generation, allowed, refused](int forbidTime) {
        if (generation != m_host.roomGeneration())
            return;
        // Only exactly 0 lets the line go; a negative time is refused like a positive one.
        if (forbidTime == 0)
            allowed();
        else
            refused();
    };
    VLiveMgr::getInstance()
        ->getUserForbidTime(sendConfig("userId"), sendConfig("roomId"))
        .then(this, onForbidTime)
        .fail([] {});
}

void VRoomChat::sltSendGroupMsg_Judge()
{
    // The first check that matches decides, so the user gets one message at a time, and the server
    // is asked about a mute only after all local checks pass. The edit is not touched here: a
    // stopped line stays in it.
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserAttr3()) {
        chatToast(users->getUserAttr3());
    } else if (needsPhone(kPublicPhoneDefine)) {
        vCertificationWidget::getInstance()->showWindow();
    } else if (systemDefineOff(kMaintenanceDefine)) {
        chatToast(QStringLiteral("系统维护中，请稍后"));
    } else if (VLiveMgr::getInstance()->playback) {
        showBox(m_host.roomWindow(), kNotLive);
    } else {
        whenNotMuted([this] { emit sigSendGroupMsg(); }, [this] { showBox(m_host.roomWindow(), kMuted); });
    }
}

// The room the window shows, viewer, anchor or host alike.
void VRoomChat::sltSendGroupMsg()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Asked here although the judge step came before: the mute answer takes time, and the user may
    // have left the room or the screen may have been locked since.
    if (!live->roomEntered)
        return;
    if (publicScreenLocked()) {
        showBox(m_host.roomWindow(), kLocked);
        return;
    }
    VChatList* chat = m_form.chat;
    QTextEdit* edit = chat->sendTextEdit();
    // Kept before the edit is cleared, since a failed send puts this text back. It is plain text,
    // so formatting does not return with it.
    const QString typed = edit->toPlainText();
    // remove() works in place, so it gets a copy; typed must keep its spaces for a later restore.
    if (QString(typed).remove(QRegularExpression(QStringLiteral("\\s"))).isEmpty()) {
        chat->atChatList()->clearCandidates();
        chatToast(QString::fromUtf8(kEmpty));
        return;
    }
    QString message;
    QString text;
    QStringList ids;
    QStringList nickNames;
    QStringList names;
    chat->atChatList()->takeAtMessage(message, text, ids, nickNames, names);
    // Stands before clearEdit, so a line sent too soon stays in the edit and can be sent again
    // after the wait.
    if (!isSpeakAllowed(message)) {
        chatToast(QString::fromUtf8(kTooFast));
        return;
    }
    clearEdit(edit);
    // Stays disabled until finishPublicSend, which runs on success and on failure alike, so a
    // second click cannot send while the first line is under way.
    chat->sendButtonPublic()->setEnabled(false);
    sltTextEffectsTrigger(message);
    // A line that did not go out comes back into the edit.
    const auto onFinished = [this](const QString& restoredText) { finishPublicSend(restoredText); };
    live->sendRoomChatText(message, ids, nickNames)
        .then(
            this, [onFinished] { onFinished(QString()); }, [onFinished, typed] { onFinished(typed); });
}

void VRoomChat::finishPublicSend(const QString& restoredText)
{
    VChatList* chat = m_form.chat;
    chat->atChatList()->clearCandidates();
    chat->sendButtonPublic()->setEnabled(true);
    // Restores only into an empty edit: what the user typed while the send was running is not
    // overwritten. Success passes an empty text and so restores nothing.
    if (!restoredText.isEmpty() && chat->sendTextEdit()->toPlainText().isEmpty())
        chat->sendTextEdit()->setPlainText(restoredText);
}

void VRoomChat::sltQuickInputClick(const QString& text)
{
    // isSpeakAllowed comes last in the chain because its true answer already counts the phrase as
    // spoken. The edit is left alone, so a half-typed line survives a quick phrase.
    if (publicScreenLocked()) {
        showBox(m_host.roomWindow(), kLocked);
    } else if (text.isEmpty()) {
        chatToast(QString::fromUtf8(kEmpty));
    } else if (!isSpeakAllowed(text)) {
        chatToast(QString::fromUtf8(kTooFast));
    } else {
        sltTextEffectsTrigger(text);
        VLiveMgr::getInstance()->sendRoomChatText(text, { QString() }, { QString() }).fail([] {});
    }
}

void VRoomChat::sltSendPrivateGroupMsg_Judge()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    if (users->hasUserAttr4()) {
        chatToast(users->getUserAttr4());
    } else if (needsPhone(kPrivatePhoneDefine)) {
        vCertificationWidget::getInstance()->showWindow();
    } else if (live->playback) {
        showBox(m_host.roomWindow(), kNotLive);
    } else if (live->roomEntered) {
        whenNotMuted([this] { emit sigSendGroupMsg_Private(); },
                     [this] {
                         // Unlike a refused public line, which stays in the edit, a refused
                         // private one is wiped from it.
                         showBox(m_host.roomWindow(), kMuted);
                         clearEdit(m_form.chat->sendTextEdit());
                     });
    }
}

// The user chosen in the private tab's talk-to box.
QString VRoomChat::privateTarget()
{
    const QComboBox* talkTo = m_form.chat->talkToComboPrivate();
    // Without a value under UserRole the shown text serves as the target. With nothing chosen both
    // are invalid and the result is empty, which the callers answer with the "no target" box.
    const QVariant chosen = talkTo->currentData(Qt::UserRole);
    return chosen.isValid() ? chosen.toString() : talkTo->currentData(Qt::DisplayRole).toString();
}

void VRoomChat::sltSendGroupMsg_Private()
{
    const QString target = privateTarget();
    if (target.isEmpty()) {
        showBox(m_host.roomWindow(), kNoTarget);
        return;
    }
    VChatList* chat = m_form.chat;
    // Shared because the callbacks in sendPrivateLine still use the parser after this method has
    // returned.
    auto parser = QSharedPointer<kxMessageParser>::create();
    fillParser(*parser, *chat->sendTextEdit()->document());
    if (parser->isEmpty()) {
        chatToast(QString::fromUtf8(kEmpty));
        return;
    }
    clearEdit(chat->sendTextEdit());
    chat->sendButtonPrivate()->setEnabled(false);
    // The button may be destroyed while the line is under way; the guarded pointer is then null
    // and the callback does nothing.
    QPointer<QPushButton> button(chat->sendButtonPrivate());
    const auto onFinished = [button] {
        if (button)
            button->setEnabled(true);
    };
    sendPrivateLine(parser, target, true).finally(onFinished);
}

void VRoomChat::sltQuickInputPrivateClick(const QString& text)
{
    if (!VLiveMgr::getInstance()->roomEntered)
        return;
    const QString target = privateTarget();
    if (target.isEmpty()) {
        showBox(m_host.roomWindow(), kNoTarget);
        return;
    }
    auto parser = QSharedPointer<kxMessageParser>::create();
    parser->addTextElem(text);
    // A refused phrase shows nothing, since showRefused is false; it was never typed, so the edit
    // needs no care either.
    sendPrivateLine(parser, target, false);
}

// Filtered, reported, sent with "MyCmd.sendPrivateMsg" and shown as the own
// line; a refused text (4008) shows the server's text to the sender only
// when showRefused is set. Settles once the attempt is over.
QtPromise::QPromise<void> VRoomChat::sendPrivateLine(const QSharedPointer<kxMessageParser>& parser,
                                                     const QString& target, bool showRefused)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString plain = parser->plainText().trimmed();
    // Read now, so that the record names the room the line was written in even if the user changes
    // rooms before the filter answers.
    const QString roomId = sendConfig("roomId");
    const auto onFiltered = [this, live, parser, target, plain, roomId](const QString& filtered) {
        // Must precede the two toJson calls: the record, the sent message and the own line are
        // then all built from the filtered text.
        parser->applyFilteredText(filtered);
        // The record names faces too; it is kept whatever the send does.
        const QString desc = parser->toJson().value(QStringLiteral("message_desc")).toString();
        // The last argument tells whether the filter changed anything: "abc" answered by "a**"
        // gives true.
        live->reportChatRecord(desc, kPrivateChatType, roomId, 0, target, filtered != plain);
        const QString json = parser->toJsonString();
        // Returning this promise makes the chain wait for the send itself, so a failed send
        // reaches onSendFail and the own line appears only after a successful one.
        return live->sendPrivateMsg(target, json).then(this, [this, target, json] {
            sltShowPrivateMsg(target, json, false);
        });
    };
    const auto onSendFail = [this, parser, target, showRefused](const KxPromiseError& error) {
        if (!showRefused || error.code() != kFilterRefused)
            return;
        parser->applyFilteredText(error.message());
        sltShowPrivateMsg(target, parser->toJsonString(), false);
    };
    // onSendFail takes KxPromiseError from the filter as well as from the send. The last fail
    // swallows errors of other types, so callers get a promise that settles without an error.
    return live->sensitiveWordFilter(plain, sendConfig("userId"), target, kPrivateSensitiveType, kPrivateSource)
        .then(this, onFiltered)
        .fail(this, onSendFail)
        .fail([] {});
}

void VRoomChat::sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive)
{
    insertPrivateChat(VRoomChatLines::privateLine(userId, message, bReceive));
    // Own lines pass false and are only inserted; the chat column is told of received ones.
    if (bReceive)
        m_form.chat->sltHasPrivateChat();
}

void VRoomChat::sltToSendFriText(const QString& userId)
{
    static const char* const greetings[]
        = { "谢谢你这么好看还加我为好友", "很嗨森可以做你的好友", "哎哟,我是你的好友啦" };
    // The bound must equal the number of greetings: bounded(3) yields 0, 1 or 2. Change both
    // together.
    const QString text = QString::fromUtf8(greetings[QRandomGenerator::global()->bounded(3)]);
    VLiveMgr::getInstance()->sendImCustomText(userId, text);
}

// The text carries other users' names: shown as plain text.
void VRoomChat::sltShowMessage(const QString& text, bool modal)
{
    MyMessageBox::information(m_host.roomWindow(), QString::fromUtf8(kTitle),
                              Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), modal);
}

void VRoomChat::sltTextEffectsTrigger(const QString& text)
{
    // A trigger text that comes while the pair is playing is dropped, not queued. The text is
    // compared last, after the config switch, the idle flag and the null check.
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(kTriggerTextDefine).intValue() != 1 || !m_textEffectIdle
        || !m_quickInputPublic || !m_quickInputPublic->containsTriggerText(text))
        return;
    const std::pair<vFlashManager*, QString> effects[]
        = { { m_textEffect, QStringLiteral("cjhd_bp_gp_nwe1") }, { m_textEffect2, QStringLiteral("cjhd_bp_gp_nwe2") } };
    VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    for (const auto& effect : effects) {
        if (!effect.first)
            continue;
        FlashEffectItem item;
        item.url = flashes->getFlashUrl(effect.second);
        item.path = flashes->getFlashPath(effect.second);
        item.name = effect.second;
        item.playCount = 1;
        item.scale = 0.5f;
        effect.first->addFlash(item);
    }
    m_textEffectIdle = false;
}

void VRoomChat::sltTextEffectsEnd()
{
    m_textEffectIdle = true;
}

void VRoomChat::sltNewLiveRoomMsg(QSharedPointer<VImMsg> message)
{
    if (!message)
        return;
    const QString senderId = message->getSenderId();
    qInfo().noquote() << "房间公聊" << message->getConvId() << senderId << message->imMsgToBriefMsg();
    // Lines of another conversation, such as a room just left, are logged above but not shown.
    if (message->getConvId() != sendConfig("roomId"))
        return;
    const QVector<VMsgItem*> items = message->getMsgList();
    if (items.isEmpty())
        return;
    if (message->getStatus() != VImMsg::StatusSent && message->getErrorCode() == VImErrors::kMuted)
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已被禁言"));
    // Makes the sender's record, and asks for its data, when there is none.
    vUserInfoManager::getInstance()->getUserInfo(senderId);
    // One message may carry several items, and each readable custom item becomes a line of its
    // own. Other kinds of item, or data that is not a JSON object, are skipped without stopping
    // the rest.
    for (const VMsgItem* item : items) {
        auto* custom = qobject_cast<const VCustomItem*>(item);
        if (!custom)
            continue;
        const QJsonDocument data = QJsonDocument::fromJson(custom->getData().toUtf8());
        if (!data.isObject()) {
            qInfo().noquote() << "公聊数据错误" << custom->getData();
            continue;
        }
        insertPublicChat(VRoomChatLines::publicLine(*message, data.object(), custom->getDesc()));
    }
    // Told once per message, however many items it had, and not for the user's own lines.
    if (senderId != sendConfig("userId"))
        m_form.chat->sltHasPublicChat();
}

void VRoomChat::onHornBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const HornInfo info = hornOf(*pbMsg, true);
    emit sigHornBroadcast(info);
    qInfo() << "商城喊话消息" << info.userId << info.nickName << info.content << info.roomId << info.giftId;
}

void VRoomChat::onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    qInfo() << "千里传音广播";
    const HornInfo info = hornOf(*pbMsg, false);
    emit sigThousandBroadcast(info);
    qInfo() << "千里传音公屏消息" << info.userId << info.nickName << info.content << info.roomId;
}

void VRoomChat::sltShowThousandBroadcast(const HornInfo& info)
{
    VChatList* chat = m_form.chat;
    // The bar is made once and then reused, so the raise connection inside this block also exists
    // only once.
    if (!m_hornChat) {
        m_hornChat = QSharedPointer<VHornChat>::create(chat->chatStack());
        m_hornChat->setProperty("SplitterFixed", true);
        m_hornChat->move(9, 0);
        // The lambda holds a weak pointer: a captured shared pointer would keep the bar alive for
        // as long as the connection lasts.
        QPointer<VHornChat> bar(m_hornChat.data());
        connect(chat, &VChatList::sigRaiseHornChat, m_hornChat.data(), [bar] {
            if (bar)
                bar->raise();
        });
    }
    // Both values go into one arg() call, so a nickname containing "%2" is shown as written. With
    // chained calls the content would be put inside the name.
    m_hornChat->showHorn(info.giftId, QStringLiteral("%1:%2").arg(info.nickName, info.content), info.roomId);
    // Repeated for every horn, since a sibling raised in the meantime could cover the bar.
    m_hornChat->raise();
    m_hornChat->show();
}
