#pragma once

// For room-window tests that keep one login and one window across their
// functions: what a function changed is put back after it. The server's
// routes and reply delays it replaced, the client's requests still open, the
// live manager's room fields, settings and the room header as the setup left
// them.

#include "CvPushWith.h"
#include "KeptViewerSession.h"
#include "KxServerComm.h"
#include "PanelHeaderParts.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <QWidget>

namespace viewerkeep {

// The routes and reply delays a function sets on the server; restore() puts
// the earlier ones back.
class ServerOverrides
{
public:
    bool setHandler(VDevServer& server, const QString& command, VDevServer::CommandHandler handler)
    {
        // Read on the server's thread: a built-in route comes back as it is
        // and runs on that thread again once restored.
        if (!m_routes.contains(command))
            m_routes.insert(command, server.serverThread().run([&] { return server.handler(command); }));
        return server.setHandler(command, std::move(handler));
    }

    void setReplyDelay(VDevServer& server, const QString& command, int delayMs)
    {
        m_delays.insert(command, delayMs);
        server.setReplyDelay(command, delayMs);
    }

    // A reply held longer than waitMs is still to come: a command delayed
    // that long reached the server.
    bool holdsReplies(const VDevServer& server, int waitMs) const
    {
        for (auto it = m_delays.cbegin(); it != m_delays.cend(); ++it) {
            if (it.value() > waitMs && !server.requests(it.key()).isEmpty())
                return true;
        }
        return false;
    }

    void restore(VDevServer& server)
    {
        for (auto it = m_routes.cbegin(); it != m_routes.cend(); ++it)
            server.serverThread().run([&] { server.setHandler(it.key(), it.value()); });
        for (auto it = m_delays.cbegin(); it != m_delays.cend(); ++it)
            server.setReplyDelay(it.key(), 0);
        forget();
    }

    // The server went with its routes.
    void forget()
    {
        m_routes.clear();
        m_delays.clear();
    }

private:
    QHash<QString, VDevServer::CommandHandler> m_routes;
    QHash<QString, int> m_delays;
};

// Every request the client sent is answered within waitMs and the
// continuations its replies posted have run (each step of a chain posts the
// next: a few rounds of the event loop run them all).
inline bool clientRequestsSettled(int waitMs)
{
    if (!noCommandOut(waitMs))
        return false;
    for (int round = 0; round < 8; ++round)
        QCoreApplication::processEvents();
    return true;
}

// The live manager's room fields the room-window tests write.
struct RoomFields
{
    QString currentRoomId;
    QString currentUnionId;
    QString liveRoomId;
    QString liveUserId;
    QString topRankUserId;
    int roomType = 0;
    int talentTime = 0;
    bool inRoom = false;
    bool playback = false;
    bool channelSpeakSwitch = false;
    bool isInPkVideo = false;
    bool isInEvenWheatVideo = false;

    static RoomFields read()
    {
        const VLiveMgr* live = VLiveMgr::getInstance();
        RoomFields f;
        f.currentRoomId = live->currentRoomId;
        f.currentUnionId = live->currentUnionId;
        f.liveRoomId = live->liveRoomId;
        f.liveUserId = live->liveUserId;
        f.topRankUserId = live->topRankUserId;
        f.roomType = live->roomType;
        f.talentTime = live->talentTime;
        f.inRoom = live->inRoom;
        f.playback = live->playback;
        f.channelSpeakSwitch = live->channelSpeakSwitch;
        f.isInPkVideo = live->isInPkVideo;
        f.isInEvenWheatVideo = live->isInEvenWheatVideo;
        return f;
    }

    void write() const
    {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->currentRoomId = currentRoomId;
        live->currentUnionId = currentUnionId;
        live->liveRoomId = liveRoomId;
        live->liveUserId = liveUserId;
        live->topRankUserId = topRankUserId;
        live->roomType = roomType;
        live->talentTime = talentTime;
        live->inRoom = inRoom;
        live->playback = playback;
        live->channelSpeakSwitch = channelSpeakSwitch;
        live->isInPkVideo = isInPkVideo;
        live->isInEvenWheatVideo = isInEvenWheatVideo;
    }
};

// Settings values read once and written back.
class Settings
{
public:
    static Settings read(const QStringList& keys)
    {
        Settings values;
        for (const QString& key : keys)
            values.m_values.insert(key, VGlobalConfig::getInstance()->getConfig(key));
        return values;
    }

    void write() const
    {
        VGlobalConfig* config = VGlobalConfig::getInstance();
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
            if (config->getConfig(it.key()) != it.value())
                config->setConfig(it.key(), it.value());
        }
    }

private:
    QMap<QString, QString> m_values;
};

// The top-level windows shown now: the kept window's own ones.
inline QSet<QWidget*> shownTopLevels()
{
    QSet<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            shown.insert(w);
    }
    return shown;
}

// The push of that name with the fields of the map, typed by their values.
inline VProtoMsgPtr pushWith(const QString& name, const QVariantMap& fields)
{
    return cvPushWith(name, fields);
}

// The push handed to the window as its push connection hands it; false for
// a name without a key or a schema.
inline bool dispatchPush(VLivePanel& panel, const QString& name, const QVariantMap& fields)
{
    const int key = VProtoKeyMgr::getInstance()->value(name).toInt();
    const VProtoMsgPtr msg = pushWith(name, fields);
    if (key == 0 || !msg)
        return false;
    panel.sltRecvBroadCast(key, msg);
    return true;
}

// The room header as the window made it: its labels, the follow button, the
// live figures and the labels right on the window (head frame and stamp);
// restore() puts them back.
class HeaderLook
{
public:
    static HeaderLook read(QWidget& panel)
    {
        HeaderLook look;
        for (const char* name :
             { "label_liveRoomName", "label_liveRoomId", "label_cuteIcon", "label_liveMasterLogo", "label_todayPop",
               "label_location", "label_location_ico", "label_nobility", "label_guard", "label_fire" }) {
            if (QLabel* label = panelLabel(panel, name))
                look.m_labels.append(LabelLook::of(label, false));
        }
        // Placed by the window itself, outside its layouts.
        for (QLabel* label : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            look.m_labels.append(LabelLook::of(label, true));
        for (const char* name : { "widget_level", "widget_headLine" }) {
            if (QWidget* w = panelFormWidget(panel, QString::fromLatin1(name)))
                look.m_widgets.append({ w, w->isHidden(), w->toolTip(), w->minimumSize(), w->maximumSize() });
        }
        if (QWidget* today = panelFormWidget(panel, QStringLiteral("label_todayPop"))) {
            for (QWidget* w : today->findChildren<QWidget*>())
                look.m_widgets.append({ w, w->isHidden(), w->toolTip(), w->minimumSize(), w->maximumSize() });
        }
        if (QPushButton* follow = panelFollowButton(panel)) {
            look.m_follow = { follow,
                              follow->text(),
                              follow->icon(),
                              follow->minimumSize(),
                              follow->maximumSize(),
                              follow->styleSheet(),
                              follow->isEnabled(),
                              follow->isHidden() };
        }
        return look;
    }

    void restore() const
    {
        for (const LabelLook& look : m_labels)
            look.restore();
        for (const WidgetLook& look : m_widgets) {
            if (!look.widget)
                continue;
            look.widget->setMinimumSize(look.minimum);
            look.widget->setMaximumSize(look.maximum);
            look.widget->setToolTip(look.toolTip);
            look.widget->setHidden(look.hidden);
        }
        if (QPushButton* follow = m_follow.button) {
            follow->setMinimumSize(m_follow.minimum);
            follow->setMaximumSize(m_follow.maximum);
            follow->setIcon(m_follow.icon);
            follow->setText(m_follow.text);
            follow->setStyleSheet(m_follow.styleSheet);
            follow->setEnabled(m_follow.enabled);
            follow->setHidden(m_follow.hidden);
        }
    }

private:
    struct LabelLook
    {
        QPointer<QLabel> label;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QString styleSheet;
        QPixmap pixmap;
        bool scaled = false;
        QRect geometry;
        QSize minimum;
        QSize maximum;
        bool hidden = false;
        bool placed = false;

        static LabelLook of(QLabel* l, bool placed)
        {
            return { l,
                     l->text(),
                     l->textFormat(),
                     l->styleSheet(),
                     l->pixmap(Qt::ReturnByValue),
                     l->hasScaledContents(),
                     l->geometry(),
                     l->minimumSize(),
                     l->maximumSize(),
                     l->isHidden(),
                     placed };
        }

        void restore() const
        {
            if (!label)
                return;
            label->setTextFormat(format);
            label->setStyleSheet(styleSheet);
            label->clear();
            if (pixmap.isNull())
                label->setText(text);
            else
                label->setPixmap(pixmap);
            label->setScaledContents(scaled);
            label->setMinimumSize(minimum);
            label->setMaximumSize(maximum);
            if (placed)
                label->setGeometry(geometry);
            label->setHidden(hidden);
        }
    };
    struct WidgetLook
    {
        QPointer<QWidget> widget;
        bool hidden = false;
        QString toolTip;
        QSize minimum;
        QSize maximum;
    };
    struct ButtonLook
    {
        QPointer<QPushButton> button;
        QString text;
        QIcon icon;
        QSize minimum;
        QSize maximum;
        QString styleSheet;
        bool enabled = true;
        bool hidden = true;
    };

    QList<LabelLook> m_labels;
    QList<WidgetLook> m_widgets;
    ButtonLook m_follow;
};

} // namespace viewerkeep
