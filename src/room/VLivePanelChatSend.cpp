// Sending room chat: the checks before a public or private line leaves, the
// speaking interval, quick phrases, private lines in the private view, the
// greeting of a new friend and the trigger-text effects.
#include "VLivePanel.h"

#include "FlashEffectItem.h"
#include "kxMessageParser.h"
#include "KxPromiseError.h"
#include "MyMessageBox.h"
#include "ui_VLivePanel.h"
#include "VAtChatList.h"
#include "vCertificationWidget.h"
#include "VChatList.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VPublicConfigMgr.h"
#include "vQuickInputMessageWidget.h"
#include "VRoomChatLines.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWebEngineSettings>

namespace {
constexpr int kFilterRefused = 4008;
constexpr int kPrivateSensitiveType = 2;
constexpr int kPrivateSource = 2021;
constexpr int kPrivateChatType = 3;
constexpr int kPublicPhoneDefine = 83;
constexpr int kPrivatePhoneDefine = 36;
constexpr int kMaintenanceDefine = 32;
constexpr int kTriggerTextDefine = 389;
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

// Only the exact text "0" counts as off; an empty or different value reads as on. For the callers,
// "0" is what switches the phone check on or announces maintenance, so another value lets the line
// pass.
bool systemDefineOff(int define)
{
    return VSystemConfigMgr::getInstance()->getInfoByDefine(define).value == QLatin1String("0");
}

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
    // The map sorts the entries by level, so their order in the configuration does not matter. Of
    // two entries with the same level the later one wins, and an entry without a level counts as
    // level 0.
    QMap<int, QJsonObject> byLevel;
    for (const QJsonValue& entry : entries)
        byLevel.insert(entry.toObject().value(QStringLiteral("level")).toInt(), entry.toObject());
    // Walks down from the highest level to the first one the user has reached. With entries for 1,
    // 10 and 20 and a user at 15, 20 is passed over and the entry for 10 decides.
    for (auto it = byLevel.cend(); it != byLevel.cbegin();) {
        --it;
        if (it.key() <= level)
            return it->value(repeated ? QStringLiteral("eq") : QStringLiteral("neq")).toInt();
    }
    return -1;
}

int speakInterval(const vUserInfo& me, bool repeated)
{
    QJsonParseError error {};
    const QJsonDocument config = QJsonDocument::fromJson(
        VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_SPEAK_INTERVALS).value.toUtf8(), &error);
    qInfo() << "公聊间隔配置" << error.error
            << (error.error == QJsonParseError::NoError ? QString() : error.errorString());
    // Text that does not parse gives an empty object, both tables are then empty, and the interval
    // ends at 0: a broken configuration lifts the limit instead of blocking the chat.
    const QJsonObject levels = config.object();
    // The noble table comes first; the fun level counts only when no noble entry fits. A noble id
    // of 0 with entries starting at 1 gives -1 and so falls through to the fun table.
    int interval = levelInterval(levels.value(QStringLiteral("noble")).toArray(), me.getNobleId(), repeated);
    if (interval < 0)
        interval = levelInterval(levels.value(QStringLiteral("fun")).toArray(), me.getFunLevel(), repeated);
    return qMax(interval, 0);
}

// Faces (images named ".../emoji/<index>@3x...") and texts of the edit, in order.
void fillParser(kxMessageParser& parser, const QTextDocument& document)
{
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
                // Equal images side by side share one fragment, whose text holds one placeholder
                // character per image. Three times the same face is one fragment of length 3, so
                // the index is added three times.
                for (int i = 0; number && i < fragment.text().size(); ++i)
                    parser.addFaceElem(index);
            }
            // U+FFFC is the placeholder that stands for an image in the text; removing it keeps it
            // out of the message. simplified() also trims the fragment and folds inner runs of
            // white space, so "a  b " becomes "a b".
            QString text = fragment.text().simplified();
            text.remove(QChar(0xFFFC));
            parser.addTextElem(text);
        }
    }
}

void clearEdit(QTextEdit* edit)
{
    // The undo history goes with the text, so undo cannot bring a sent line back into the edit.
    edit->clear();
    edit->document()->clearUndoRedoStacks();
}

void showBox(QWidget* parent, const char* text)
{
    MyMessageBox::information(parent, QString::fromUtf8(kTitle), QString::fromUtf8(text), false);
}
} // namespace

void VLivePanel::initChat()
{
    VChatList* chat = ui.widget_liveRoomChat;
    for (vWebLobby* view : { chat->publicChatWeb(), chat->privateChatWeb() }) {
        if (view)
            view->settings()->setFontFamily(QWebEngineSettings::StandardFont, QStringLiteral("Microsoft YaHei"));
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    // The unique connection lets initChat run again on the same window; with a plain one, a second
    // run would show each message twice.
    connect(live, &VLiveMgr::sigRecvLiveRoomMsg, this, &VLivePanel::sltNewLiveRoomMsg, Qt::UniqueConnection);
    connect(live, &VLiveMgr::sigRecvPrivateMsg, this, &VLivePanel::sltShowPrivateMsg, Qt::UniqueConnection);
}

namespace {
VLivePanel::SpeakClock& speakClock()
{
    // One clock for the whole program, empty until setSpeakClock fills it. isSpeakAllowed tests
    // for that and falls back to the system time.
    static VLivePanel::SpeakClock clock;
    return clock;
}
} // namespace

void VLivePanel::setSpeakClock(SpeakClock clock)
{
    speakClock() = std::move(clock);
}

// Compares the time since the last allowed line with the user's interval. A true result also
// records the text and time, so ask once per line, right before sending. A refusal records nothing
// and does not lengthen the wait: with an interval of 3000 ms, a try after 2000 ms fails and one
// after 3000 ms passes.
bool VLivePanel::isSpeakAllowed(const QString& text)
{
    // Static, so typed lines and quick phrases share one interval, and changing the room does not
    // reset it.
    static QString lastText;
    static QDateTime lastTime;
    const QDateTime now = speakClock() ? speakClock()() : QDateTime::currentDateTime();
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    // Without the user's data no interval can be worked out; the line is allowed and still
    // recorded below.
    if (!me) {
        qInfo() << "登陆用户信息异常(公聊限制)";
    } else if (lastTime.isValid()) {
        const qint64 elapsed = lastTime.msecsTo(now);
        // The clock was set back. The line passes and the new time becomes the base; otherwise the
        // user would stay blocked until the clock had caught up.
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
void VLivePanel::whenNotMuted(const std::function<void()>& allowed, const std::function<void()>& refused)
{
    const int generation = m_roomGeneration;
    // The answer comes after this function has returned, so both callbacks are captured as copies;
    // references to the parameters would dangle by then.
    const auto onForbidTime = [this, generation, allowed, refused](int forbidTime) {
        if (generation != m_roomGeneration)
            return;
        // Just 0 means not muted; any other value, a negative one included, takes the refused
        // path.
        if (forbidTime == 0)
            allowed();
        else
            refused();
    };
    VLiveMgr::getInstance()
        ->getUserForbidTime(sendConfig("userId"), sendConfig("roomId"))
        .then(this, onForbidTime)
        .fail([] { qInfo() << "VLivePanel: forbid time unknown, nothing sent"; });
}

// The first check that applies ends the attempt, and the request for the forbid time is made only
// after the local checks have passed. Success emits a signal instead of sending; sltSendGroupMsg
// does not repeat these checks, so typed lines should come in through here.
void VLivePanel::sltSendGroupMsg_Judge()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserAttr3()) {
        chatToast(users->getUserAttr3());
    } else if (needsPhone(kPublicPhoneDefine)) {
        vCertificationWidget::getInstance()->showWindow();
    } else if (systemDefineOff(kMaintenanceDefine)) {
        chatToast(QStringLiteral("系统维护中，请稍后"));
    } else if (VLiveMgr::getInstance()->playback) {
        showBox(this, kNotLive);
    } else {
        whenNotMuted([this] { emit sigSendGroupMsg(); }, [this] { showBox(this, kMuted); });
    }
}

// The room the window shows, viewer, anchor or host alike.
void VLivePanel::sltSendGroupMsg()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    if (!live->roomEntered) {
        qInfo() << "VLivePanel::sltSendGroupMsg ignore by no room";
        return;
    }
    if (publicScreenLocked()) {
        showBox(this, kLocked);
        return;
    }
    VChatList* chat = ui.widget_liveRoomChat;
    QTextEdit* edit = chat->sendTextEdit();
    const QString typed = edit->toPlainText();
    // A line of nothing but white space counts as empty. The test runs on a copy, because typed is
    // kept unchanged for putting the line back after a failure.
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
    // Has to come before the edit is cleared, so that a line refused as too fast stays there to be
    // sent again.
    if (!isSpeakAllowed(message)) {
        chatToast(QString::fromUtf8(kTooFast));
        return;
    }
    clearEdit(edit);
    // Stays disabled until finishPublicSend, which both outcomes below reach, so the button cannot
    // start a second line while one is under way.
    chat->sendButtonPublic()->setEnabled(false);
    sltTextEffectsTrigger(message);
    // A line that did not go out comes back into the edit.
    const auto onFinished = [this](const QString& restoredText) { finishPublicSend(restoredText); };
    // Success hands on an empty string and failure the text as it was typed, not the message built
    // from it; finishPublicSend tells the two apart by that.
    live->sendRoomChatText(message, ids, nickNames)
        .then(
            this, [onFinished] { onFinished(QString()); }, [onFinished, typed] { onFinished(typed); });
}

void VLivePanel::finishPublicSend(const QString& restoredText)
{
    VChatList* chat = ui.widget_liveRoomChat;
    chat->atChatList()->clearCandidates();
    chat->sendButtonPublic()->setEnabled(true);
    // Text typed while the send was under way takes precedence: the failed line comes back only
    // into an empty edit.
    if (!restoredText.isEmpty() && chat->sendTextEdit()->toPlainText().isEmpty()) {
        qInfo() << "VLivePanel: public line not sent, text restored";
        chat->sendTextEdit()->setPlainText(restoredText);
    }
}

// The phrase goes straight out, without touching the edit or the send button, but under the same
// screen lock and speaking interval as a typed line. A failed send is not reported and nothing is
// put back.
void VLivePanel::sltQuickInputClick(const QString& text)
{
    if (publicScreenLocked()) {
        showBox(this, kLocked);
    } else if (text.isEmpty()) {
        chatToast(QString::fromUtf8(kEmpty));
    } else if (!isSpeakAllowed(text)) {
        chatToast(QString::fromUtf8(kTooFast));
    } else {
        sltTextEffectsTrigger(text);
        // The two lists hold one empty string apiece rather than being empty.
        VLiveMgr::getInstance()->sendRoomChatText(text, { QString() }, { QString() }).fail([] {});
    }
}

// Differs from the public checks in three ways: maintenance is not tested, being in a room is
// tested here already, and a muted user's text is cleared instead of left in the edit.
void VLivePanel::sltSendPrivateGroupMsg_Judge()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    if (users->hasUserAttr4()) {
        chatToast(users->getUserAttr4());
    } else if (needsPhone(kPrivatePhoneDefine)) {
        vCertificationWidget::getInstance()->showWindow();
    } else if (live->playback) {
        showBox(this, kNotLive);
    } else if (live->roomEntered) {
        whenNotMuted([this] { emit sigSendGroupMsg_Private(); },
                     [this] {
                         showBox(this, kMuted);
                         clearEdit(ui.widget_liveRoomChat->sendTextEdit());
                     });
    } else {
        qInfo() << "VLivePanel::sltSendPrivateGroupMsg_Judge ignore by no room";
    }
}

// The user chosen in the private tab's talk-to box.
QString VLivePanel::privateTarget()
{
    const QComboBox* talkTo = ui.widget_liveRoomChat->talkToComboPrivate();
    const QVariant chosen = talkTo->currentData(Qt::UserRole);
    // An item without user data stands for itself, so its shown text is the target. With nothing
    // selected both lookups give an empty string, which the callers report as a missing target.
    return chosen.isValid() ? chosen.toString() : talkTo->currentData(Qt::DisplayRole).toString();
}

void VLivePanel::sltSendGroupMsg_Private()
{
    const QString target = privateTarget();
    if (target.isEmpty()) {
        showBox(this, kNoTarget);
        return;
    }
    VChatList* chat = ui.widget_liveRoomChat;
    // Shared, because the parser is used again when the filter answers, long after this function
    // has returned.
    auto parser = QSharedPointer<kxMessageParser>::create();
    fillParser(*parser, *chat->sendTextEdit()->document());
    if (parser->isEmpty()) {
        chatToast(QString::fromUtf8(kEmpty));
        return;
    }
    clearEdit(chat->sendTextEdit());
    chat->sendButtonPrivate()->setEnabled(false);
    // The answer may come after the button is gone; the guarded pointer is null then and the
    // callback does nothing.
    QPointer<QPushButton> button(chat->sendButtonPrivate());
    const auto onFinished = [button] {
        if (button)
            button->setEnabled(true);
    };
    sendPrivateLine(parser, target, true).finally(onFinished);
}

void VLivePanel::sltQuickInputPrivateClick(const QString& text)
{
    if (!VLiveMgr::getInstance()->roomEntered)
        return;
    const QString target = privateTarget();
    if (target.isEmpty()) {
        showBox(this, kNoTarget);
        return;
    }
    auto parser = QSharedPointer<kxMessageParser>::create();
    parser->addTextElem(text);
    // The false means that a refused phrase is only logged, while a refused typed line is shown to
    // its sender.
    sendPrivateLine(parser, target, false);
}

// Filtered, sent with "MyCmd.sendPrivateMsg", reported and shown as the own
// line; a refused text (4008) shows the server's text to the sender only
// when showRefused is set. Settles once the attempt is over.
QtPromise::QPromise<void> VLivePanel::sendPrivateLine(const QSharedPointer<kxMessageParser>& parser,
                                                      const QString& target, bool showRefused)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString plain = parser->plainText().trimmed();
    // Read now and captured, so the report names the room the line was started in even if the user
    // has moved on.
    const QString roomId = sendConfig("roomId");
    const auto onFiltered = [this, live, parser, target, plain, roomId](const QString& filtered) {
        // The filtered text must be in the parser before the JSON is made: the target and the
        // sender's own view both get that JSON.
        parser->applyFilteredText(filtered);
        const QString json = parser->toJsonString();
        const auto onSent = [this, live, target, json, filtered, plain, roomId] {
            // The last argument tells whether the filter changed the text: plain "abc" returned as
            // "a**" gives true.
            live->reportChatRecord(filtered, kPrivateChatType, roomId, 0, target, filtered != plain);
            sltShowPrivateMsg(target, json, false);
        };
        // Returning the inner promise makes the chain wait for the send and lets a failed send
        // reach onSendFail too, not just a failed filter.
        return live->sendPrivateMsg(target, json).then(this, onSent);
    };
    const auto onSendFail = [this, parser, target, showRefused](const KxPromiseError& error) {
        qInfo() << "VLivePanel: private line not sent" << error.code();
        if (!showRefused || error.code() != kFilterRefused)
            return;
        parser->applyFilteredText(error.message());
        sltShowPrivateMsg(target, parser->toJsonString(), false);
    };
    // The first handler takes KxPromiseError; the second swallows whatever else is thrown. The
    // returned promise therefore ends resolved, and callers need no failure handler of their own.
    return live->sensitiveWordFilter(plain, sendConfig("userId"), target, kPrivateSensitiveType, kPrivateSource)
        .then(this, onFiltered)
        .fail(this, onSendFail)
        .fail([] {});
}

void VLivePanel::sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive)
{
    insertPrivateChat(VRoomChatLines::privateLine(userId, message, bReceive));
    // Own lines come through here with bReceive false and raise no notice of a new private
    // message.
    if (bReceive)
        ui.widget_liveRoomChat->sltHasPrivateChat();
}

void VLivePanel::sltToSendFriText(const QString& userId)
{
    static const char* const greetings[]
        = { "谢谢你这么好看还加我为好友", "很嗨森可以做你的好友", "哎哟,我是你的好友啦" };
    // bounded(3) gives 0, 1 or 2. The 3 is the number of greetings and has to change with the
    // list.
    const QString text = QString::fromUtf8(greetings[QRandomGenerator::global()->bounded(3)]);
    VLiveMgr::getInstance()->sendImCustomText(userId, text);
}

// The text carries other users' names: shown as plain text.
void VLivePanel::sltShowMessage(const QString& text, bool modal)
{
    MyMessageBox::information(this, QString::fromUtf8(kTitle), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                              modal);
}

void VLivePanel::sltTextEffectsTrigger(const QString& text)
{
    // While an effect is playing, further trigger texts are dropped, not queued. The pointer test
    // has to stay ahead of containsTriggerText.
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

// Undoes the flag set by sltTextEffectsTrigger; until this runs, no further trigger text starts an
// effect.
void VLivePanel::sltTextEffectsEnd()
{
    m_textEffectIdle = true;
}
