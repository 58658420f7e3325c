#pragma once

#include "HornInfo.h"

#include <QDateTime>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>

class QJsonObject;
class VChatList;
class VHornChat;
class VImMsg;
class VProtoBufMessage;
class VRoomHost;
class VTalkToPrivateDelegate;
class kxMessageParser;
class vFlashManager;
class vQuickInputMessageWidget;
class vWebLobby;
namespace QtPromise {
template <typename T> class QPromise;
} // namespace QtPromise
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The form's widgets the chat part drives.
struct VRoomChatForm
{
    // The chat column: its public and private pages, the edit, the talk-to box, the quick inputs.
    VChatList* chat = nullptr;
    // The room's own public page.
    vWebLobby* webPublic = nullptr;
};

// The room window's chat part: sending public and private lines (the
// speaking interval, the mute and sensitive-word checks, quick inputs, the
// trigger-text effects), the room's IM lines, the chat pages (their loading,
// the lines sent to them, their actions) and the horn bar over the chat
// column. The window keeps its members of these names as forwards; the part
// reaches the window through VRoomHost only.
class VRoomChat : public QObject
{
    Q_OBJECT
public:
    // Makes the talk-to delegate and the text effects, hidden, with the host's window as parent.
    explicit VRoomChat(VRoomHost& host);
    ~VRoomChat() override;

    // Construction steps of the window, each at its place in the window's
    // order; the first hands over the form's widgets.
    void initWebPublic(const VRoomChatForm& form);
    void initChat();
    void initChatPages();
    void initTalkTo();
    void initTextEffects();

    // Steps of the window's layout pass and of its room changes.
    void placeTextEffects();
    void prepareQuickInputs();
    void hideQuickInputs();
    void clearTextEffects();

    // True when a public line of this text may go now (the speaking interval
    // of the user's noble or wealth level); an allowed text becomes the last one.
    static bool isSpeakAllowed(const QString& text);
    // The speaking interval's clock; a test sets its own, an empty one restores the system's.
    using SpeakClock = std::function<QDateTime()>;
    static void setSpeakClock(SpeakClock clock);

    // Chat pages: their loading and the lines sent to them.
    void loadChatWeb();
    void loadWebPublic();
    void insertPublicChat(const QJsonObject& json);
    void insertPrivateChat(const QJsonObject& json);
    void insertWebPublic(const QJsonObject& json);
    void insertPublicChatText(const QString& text, const QString& bubbleUrl);
    void insertPrivateChatText(const QString& text, const QString& bubbleUrl);
    void insertWebPublicText(const QString& text, const QString& bubbleUrl);
    void clearPublicChat();
    void clearWebPublic();
    // The actions of the chat page, the room's own page and the large banner page.
    void onPublicChatWebAction(const QString& text);
    void handleWebPublicMessage(const QString& text);
    void sltReceiveFromWebPage(const QString& text);

    // Horn pushes of every room: the part's signals carry them to the horn bar.
    void onHornBroadcast(VProtoMsgPtr pbMsg);
    void onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg);

    // The horn bar over the chat pages, made by the first horn shown.
    VHornChat* hornChat() const { return m_hornChat.data(); }

signals:
    void sigSendGroupMsg();
    void sigSendGroupMsg_Private();
    void sigHornBroadcast(HornInfo info);
    void sigThousandBroadcast(HornInfo info);

public slots:
    void sltNewLiveRoomMsg(QSharedPointer<VImMsg> message);
    void sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive);
    void sltShowMessage(const QString& text, bool modal);
    void sltSendGroupMsg_Judge();
    void sltSendGroupMsg();
    void sltSendPrivateGroupMsg_Judge();
    void sltSendGroupMsg_Private();
    void sltToSendFriText(const QString& userId);
    void sltQuickInputClick(const QString& text);
    void sltQuickInputPrivateClick(const QString& text);
    void sltTextEffectsTrigger(const QString& text);
    void sltTextEffectsEnd();
    void sltAddHundredMsg(const QJsonObject& json);
    void sltShowInvitationFriendToRoom(const QString& userId);
    void sltShowThousandBroadcast(const HornInfo& info);

private:
    // Sending steps.
    void whenNotMuted(const std::function<void()>& allowed, const std::function<void()>& refused);
    void finishPublicSend(const QString& restoredText);
    QString privateTarget();
    QtPromise::QPromise<void> sendPrivateLine(const QSharedPointer<kxMessageParser>& parser, const QString& target,
                                              bool showRefused);

    // The page actions' steps.
    bool runIdAction(int action, const QJsonObject& json, bool* known);
    void openChatActionPage();
    void openNobleFromPage(const QJsonObject& json);
    bool openVoteFromPage(const QJsonObject& json);
    bool enterRoomFromPage(const QJsonObject& json, int action);

    VRoomHost& m_host;
    VRoomChatForm m_form;
    VTalkToPrivateDelegate* m_talkToPrivateDelegate = nullptr;
    QSharedPointer<VHornChat> m_hornChat;
    vQuickInputMessageWidget* m_quickInputPublic = nullptr;
    vQuickInputMessageWidget* m_quickInputPrivate = nullptr;
    vFlashManager* m_textEffect = nullptr;
    vFlashManager* m_textEffect2 = nullptr;
    bool m_textEffectIdle = true;
};
