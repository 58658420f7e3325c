#pragma once

#include <QSharedPointer>
#include <QString>
#include <QtPromise>

#include <functional>

class QWidget;
class VImMsg;
class vUserListModel;
class VInstanceOwner;
struct stEnterRoom;

// What the brothers-group windows ask of the live manager and the friend chat
// window, both above this area, beyond the session (VLiveSession). The live
// area fills the hooks at start-up (registerBroGroupHooks); a hook left empty
// does nothing and is logged. Tests set the hooks they watch.
struct VBroGroupHooks
{
    static VBroGroupHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // The live manager's sigOpenBrowser.
    std::function<void(const QString& url, bool half, bool toastVisible)> openBrowser;
    // The live manager's sigOpenBrowserSetWidth.
    std::function<void(const QString& url, int width, bool half, bool toastVisible)> openBrowserSetWidth;
    // The room window the live manager keeps (null without one).
    std::function<QWidget*()> roomWindow;
    // The friend chat window's openChat (type 2: a group conversation).
    std::function<void(const QString& id, int type)> openChat;
    // The live manager's group senders (union and brothers groups); settle
    // when the message has gone out or was refused (KxPromiseError).
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendUnionGroupImMsg;
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendBroGroupImMsg;
    // The contact manager's sender data of an outgoing message.
    std::function<QString(bool animatedFace)> buildSenderJson;
    // The live manager's list model of group conversations.
    std::function<vUserListModel*()> groupListModel;
    // The live manager's sigEnterRoomByPanel.
    std::function<void(const stEnterRoom& room)> enterRoom;

private:
    friend class VInstanceOwner;
struct stEnterRoom;
    VBroGroupHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerBroGroupHooks();
