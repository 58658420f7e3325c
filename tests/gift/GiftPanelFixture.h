/*
 * Prepares the surroundings of a gift-panel test and reads the panel back through its widget tree.
 * Session::start brings up the server and stores a session id, enterRoom fills the shared
 * configuration, live session and room manager, openPanel has the gift manager show the panel, and
 * the strip helpers look up tabs by object name. Because that state lives in shared instances and
 * not in Session, Session::stop has to reset them before another test starts.
 */
#pragma once

#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "GiftCellTables.h"
#include "IniSettings.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "vRoomInfoManager.h"
#include "VSystemConfigMgr.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The gift panel's tests: a local server, the shipped tables, a room with
// online users and the panel the gift manager makes.
namespace GiftPanelFixture {

constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10005");
const QString kRoom = QStringLiteral("880001");

inline QString shippedTable(const QString& name)
{
    // CV_SOURCE_DIR must name the source tree; when it is unset the variable reads as empty and
    // the path begins at /config.
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + name;
}

inline bool loadShippedTables()
{
    return VSystemConfigMgr::getInstance()->loadListTable(shippedTable(QStringLiteral("SystemConfig.json")))
        && VPublicConfigMgr::getInstance()->loadListTable(shippedTable(QStringLiteral("PublicConfig.json")))
        && VGiftListMgr::getInstance()->loadGiftListTable(shippedTable(QStringLiteral("GiftList.json")));
}

// Define 165 (and others) of the system table set to texts of the test.
inline bool loadSystemValues(const QTemporaryDir& folder, const QMap<QString, QString>& values)
{
    QJsonArray rows;
    for (auto it = values.begin(); it != values.end(); ++it)
        rows.append(QJsonObject {
            { "id", it.key() }, { "name", "" }, { "value", it.value() }, { "type", "" }, { "remark", "" } });
    // Written to the scratch folder, so the shipped SystemConfig.json stays as it is.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("SystemConfig.json"));
    return GiftCellTables::writeTable(path, 1, QStringLiteral("SystemConfig"), rows)
        && VSystemConfigMgr::getInstance()->loadListTable(path);
}

// The live manager's double; it keeps the addresses of the pages opened.
struct PanelLiveDouble : CvLiveDouble
{
    // Grows in call order; Session::start empties it.
    QStringList opened;
    void openBrowser(const QString& url, bool half, bool toastVisible) override
    {
        CvLiveDouble::openBrowser(url, half, toastVisible);
        opened << url;
    }
};

inline void enterRoom(PanelLiveDouble& live, const QStringList& online, const QStringList& anchors)
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveSession::getInstance()->roomType = 1;
    for (const QString& id : online)
        vRoomInfoManager::getInstance()->addOnlineUser(kRoom, id);
    // Assigned, not appended: a second call leaves just its own anchors.
    live.anchorIds = anchors;
}

inline vGiftPanel* openPanel(int mode = 1001)
{
    vGiftManager::getInstance()->showGiftPanel(mode, QString(), QString());
    return vGiftManager::getInstance()->getGiftPanel().data();
}

inline QHBoxLayout* strip(vGiftPanel* panel)
{
    return panel->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_rbtnContainer"));
}

// The texts of the buttons in the tab strip, in strip order.
inline QStringList stripTexts(vGiftPanel* panel)
{
    QStringList texts;
    QHBoxLayout* layout = strip(panel);
    for (int i = 0; layout && i < layout->count(); ++i) {
        // A spacer in the layout has no widget, and casting null gives null, so spacers are
        // skipped like any widget that is not a button.
        if (auto* button = qobject_cast<QAbstractButton*>(layout->itemAt(i)->widget()))
            texts << button->text();
    }
    return texts;
}

inline QAbstractButton* stripButton(vGiftPanel* panel, const QString& text)
{
    QHBoxLayout* layout = strip(panel);
    for (int i = 0; layout && i < layout->count(); ++i) {
        auto* button = qobject_cast<QAbstractButton*>(layout->itemAt(i)->widget());
        // The first match in strip order wins when two tabs share a text.
        if (button && button->text() == text)
            return button;
    }
    return nullptr;
}

inline QString checkedTabText(vGiftPanel* panel)
{
    for (QAbstractButton* button : panel->findChildren<QAbstractButton*>()) {
        // The parent's name keeps out radio buttons elsewhere in the panel, and inherits() also
        // accepts classes derived from QRadioButton. With no tab checked the result is an empty
        // string.
        if (button->isChecked() && button->inherits("QRadioButton") && button->parent()->objectName() == "fram_button")
            return button->text();
    }
    return QString();
}

// Members are destroyed in reverse order, so the live double outlasts the server and the folder.
struct Session
{
    PanelLiveDouble live;
    std::unique_ptr<VDevServer> server;
    QTemporaryDir folder;

    bool start()
    {
        // A settings write still under way could bring the file back after its removal, so the
        // writes are waited for first.
        IniSettings::waitForWrites();
        QFile::remove(QStringLiteral("CvsettingTemp.ini"));
        live.opened.clear();
        server = std::make_unique<VDevServer>();
        if (!useBuilderServer(*server))
            return false;
        const VDevAccounts::Session* session = server->accounts().openSession(kOwn);
        // kOwn has to be an account the server knows, otherwise there is no session and the start
        // fails.
        if (!session)
            return false;
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
        return folder.isValid();
    }

    // The room with its online users; anchors: the room's anchors the live manager names.
    void enterRoom(const QStringList& online, const QStringList& anchors)
    {
        // The qualification is needed: inside the struct the member's name hides the free
        // function.
        GiftPanelFixture::enterRoom(live, online, anchors);
    }

    void stop()
    {
        // The server goes first, then the shared instances; the wait comes after the reset so that
        // it also covers writes queued up to that point, before the file is removed.
        server.reset();
        VInstanceOwner::resetAll();
        IniSettings::waitForWrites();
        QFile::remove(QStringLiteral("CvsettingTemp.ini"));
    }
};

} // namespace GiftPanelFixture
