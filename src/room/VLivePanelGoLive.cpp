// Going live from the room window: the anchor's and the host's option panels,
// the own live room, a union channel as its anchor and joining one as its
// host, and the cover picture. The live manager sends; the window follows
// with its layout and the room's data.
#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "stChannelDetail.h"
#include "ui_VLivePanel.h"
#include "vBanTips.h"
#include "VChatList.h"
#include "VGlobalConfig.h"
#include "VHosterLivePanel.h"
#include "VHttpComm.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "VOpenLiveOptions.h"
#include "vPKBox.h"
#include "VProtoBufMessage.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "VUnionLivePanel.h"

#include <QDebug>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrl>

namespace {

using QtPromise::QPromise;

const QString kGoLiveTip = QStringLiteral("提示");
const QString kGoLiveError = QStringLiteral("错误");
// An open refused without a message box.
constexpr int kGoLiveSilentCode = 2000;
// Smallest width and height a chosen cover may have; the preview in the options panel is shown at
// 80 by 80.
constexpr int kCoverMinSide = 800;
constexpr int kCoverShownSide = 80;

VLivePanel::ImageFileChooser& imageFileChooser()
{
    // Created on first use and shared by all room windows. It starts empty, and while it is empty
    // chooseImageFile opens Qt's own file dialog.
    static VLivePanel::ImageFileChooser chooser;
    return chooser;
}

void goLiveBox(QWidget* parent, const QString& title, const QString& text)
{
    MyMessageBox::information(parent, title, text, false, QString());
}

QString goLiveOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QPixmap coverShown(const QPixmap& pixmap)
{
    // The aspect ratio is dropped so that the picture fills the square: 1600 by 800 is squeezed to
    // 80 by 80.
    return pixmap.scaled(kCoverShownSide, kCoverShownSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// ---- Option panels ----

void VLivePanel::sltOpenAnchorOptionPanel()
{
    // This handler takes a KxPromiseError only; anything else thrown falls through to onFailOther.
    // A handled error counts as settled, so the user sees one box, not two.
    const auto onFail = [this](const KxPromiseError& e) {
        qInfo() << "VLivePanel::sltOpenAnchorOptionPanel fail" << e.message() << e.code();
        goLiveBox(this, kGoLiveTip, e.message());
    };
    const auto onFailOther = [] { goLiveBox(nullptr, kGoLiveTip, QStringLiteral("个人开播失败")); };
    // Permission first, then name and logo, then the panel. An error in one step skips the rest
    // and lands in the handlers below.
    LiveRoomCmd_canOpenLive(VLiveMgr::getInstance()->getEnterPcType(false, false))
        .then(this, [this](const KxServerResponse& reply) { return onCanOpenLive(reply); })
        .then(this, [this] { onNameAndLogo(); })
        .fail(this, onFail)
        .fail(this, onFailOther);
}

QPromise<void> VLivePanel::onCanOpenLive(const KxServerResponse& reply)
{
    // Code 1 is the only reply that grants the right to go live. The throw rejects the promise, so
    // the options panel is not shown.
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    qInfo() << "开播权限成功";
    // Returning the promise makes the next step wait until the live manager has the title and logo
    // address that onNameAndLogo reads.
    return VLiveMgr::getInstance()->getNameAndLogo();
}

void VLivePanel::onNameAndLogo()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // The panel appears with its title at once; the logo follows when its download ends.
    m_openLiveOptions->showOptions();
    m_liveTitleEdit->setText(live->roomTitle);
    const QUrl logoUrl(live->roomLogoUrl);
    if (!logoUrl.isValid() || logoUrl.isEmpty())
        return;
    // This chain is not returned to the caller, so a logo that fails to load is only logged and
    // does not raise the error box of the option panel.
    VHttpComm::getInstance()
        ->get(logoUrl)
        .then(this, [this](const QByteArray& data) { onLogoLoaded(data); })
        .fail([logoUrl] { qInfo() << "VLivePanel::sltOpenAnchorOptionPanel logo not loaded" << logoUrl; });
}

void VLivePanel::onLogoLoaded(const QByteArray& data)
{
    QPixmap pixmap;
    // Bytes that are empty or cannot be decoded leave the label's present picture in place.
    if (data.isEmpty() || !pixmap.loadFromData(data) || pixmap.isNull())
        return;
    m_liveLogoLabel->setPixmap(coverShown(pixmap));
}

void VLivePanel::sltOpenHosterOptionPanel()
{
    const auto onFail = [](const KxPromiseError& e) { goLiveBox(nullptr, kGoLiveTip, e.message()); };
    const auto onFailOther = [] { goLiveBox(nullptr, kGoLiveTip, QStringLiteral("主持获取公会列表失败")); };
    // The rooms are fetched before the panel is shown, so a failed fetch gives a message box and
    // no panel.
    VLiveMgr::getInstance()
        ->getCompereUnionRoomInfos()
        .then(this, [this] { onUnionRooms(); })
        .fail(this, onFail)
        .fail(this, onFailOther);
}

void VLivePanel::onUnionRooms()
{
    m_hosterLivePanel->show();
    m_hosterLivePanel->raise();
}

// ---- The own live room ----

bool VLivePanel::beginGoLive(const char* member)
{
    // One attempt at a time, shared by the own live room, the union channel and the host join.
    // Whoever gets true must clear m_goLiveRunning on every way out, or later attempts are
    // ignored.
    if (m_goLiveRunning) {
        qInfo() << "VLivePanel::" << member << "ignored: going live already runs";
        return false;
    }
    m_goLiveRunning = true;
    return true;
}

void VLivePanel::sltOpenLive()
{
    const QString title = m_liveTitleEdit->text();
    // The title is required in both modes, so a missing one stops the press before the mode is
    // looked at.
    if (title.isEmpty()) {
        goLiveBox(nullptr, kGoLiveTip, QStringLiteral("请设置标题"));
        return;
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    if (m_independModeRadio && m_independModeRadio->isChecked()) {
        // The button is tested first, so a press on a disabled button does not take the running
        // flag.
        if (!m_openLiveButton->isEnabled() || !beginGoLive("sltOpenLive"))
            return;
        m_openLiveButton->setEnabled(false);
        m_visit->prepareRoomLayout(false);
        // The preview gives up the camera before the room is opened. Both onOpened and onOpenFail
        // end by opening it again.
        kxTRTCController::getInstance()->closeLocalCamera();
        m_mainRender->clearRender();
        m_banTips->hide();
        // Marks this attempt. If the counter goes from 4 to 5 here and something raises it to 6
        // before the reply, onOpened(5) no longer matches and leaves the window's room data alone.
        const int generation = ++m_roomGeneration;
        // The handlers also catch what onOpened throws. An error of another type is turned into a
        // KxPromiseError with code -1, so onOpenFail does the restoring in either case.
        live->openLive(title, QString(), live->coverImagePath)
            .then(this, [this, generation] { onOpened(generation); })
            .fail(this, [this](const KxPromiseError& e) { onOpenFail(e); })
            .fail(this, [this] { onOpenFail(KxPromiseError(QStringLiteral("开播失败"), -1)); });
    } else if (m_unionModeRadio && m_unionModeRadio->isChecked()) {
        // Union mode only fetches the channel list here and does not take the running flag; the
        // attempt itself starts from sltOpenUnionLive.
        live->getUnionChannelInfos()
            .then(this, [this] { onUnionChannels(); })
            .fail(this, [this](const KxPromiseError& e) { onUnionChannelsFail(e); })
            .fail([] {
                qInfo() << "开播失败"
                        << "getUnionChannelInfos";
            });
    }
}

void VLivePanel::onOpened(int generation)
{
    // Cleared before the generation test, so that a late reply still lets the next attempt start.
    m_goLiveRunning = false;
    if (generation != m_roomGeneration)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString own = goLiveOwnId();
    const QString roomId = live->currentRoomId;
    // The ids are set before the pushes are connected and the data is requested. An own room has
    // no union, so an id left from an earlier channel is cleared.
    m_roomId = roomId;
    m_unionId.clear();
    m_anchorId = own;
    connectRoomPushes();
    // Asked for only while the level widget is disabled. The empty handler swallows a failure, so
    // it does not disturb the opened room.
    if (!ui.widget_pkLevel->isEnabled())
        live->getAnchorFightInfo(own).fail([] {});
    // The anchor level, online users, the day's big-spender list (rank type
    // 16 of "LP" and the own id) and the own live info.
    m_visit->loadLiveRoomData(roomId, own, false);
    m_visit->refreshRoomData();
    live->updateRocketBoxInfo();
    live->updateHongBaoRainInfo();
    m_pk->pkBox()->requestBoxInfo(VLiveMgr::toLiveGroupId(roomId));
    live->requestBroGroupBaseData();
    sltSetPanelStatusInOpenLive(false, false);
    if (!m_mainRender->isIdle())
        m_mainRender->clearRender();
    refreshWishPool();
    // Last, after the render has been emptied and the layout has been set.
    openCamera();
}

// The window as before the press: channel page, mic list, button, preview.
void VLivePanel::onOpenFail(const KxPromiseError& e)
{
    m_goLiveRunning = false;
    VLiveMgr* live = VLiveMgr::getInstance();
    // Sent whichever step failed. Its own failure is swallowed, so the user sees only the error
    // that stopped the opening.
    live->leaveLiveRoom(false).fail([] {});
    m_visit->prepareRoomLayout(true);
    qInfo() << "开播失败" << e.message() << e.code();
    goLiveBox(this, kGoLiveError, e.message());
    m_openLiveButton->setEnabled(true);
    openCamera();
}

void VLivePanel::onUnionChannels()
{
    m_unionLivePanel->show();
    m_unionLivePanel->raise();
    // The channel panel takes the place of the options, and only once the list has arrived; on
    // failure the options stay open.
    m_openLiveOptions->hide();
}

void VLivePanel::onUnionChannelsFail(const KxPromiseError& e)
{
    qInfo() << "开播失败" << e.message() << e.code();
    goLiveBox(this, kGoLiveError, e.message());
}

// ---- Union live and host join ----

// The panel's choice against the live manager's list as it is now: a row
// gone with a refresh is no choice.
bool VLivePanel::unionChoice(const VUnionChannelChooser* panel, stOpenUnionLive* record, const char* slot) const
{
    const QVector<stUnionChannel>& unions = VLiveMgr::getInstance()->unionChannels;
    const int unionRow = panel->unionRow();
    const int channelRow = panel->channelRow();
    // The union row is tested before it is used to reach the rooms. With two unions, rows 0 and 1
    // are valid, while 2 or -1 is refused and the record stays untouched.
    if (unionRow < 0 || unionRow >= unions.size() || channelRow < 0 || channelRow >= unions.at(unionRow).rooms.size()) {
        qInfo() << "VLivePanel::" << slot << "no channel chosen" << unionRow << channelRow << unions.size();
        return false;
    }
    const stUnionChannel& entry = unions.at(unionRow);
    const stUnionRoom& room = entry.rooms.at(channelRow);
    record->roomId = room.roomId;
    record->unionId = entry.unionId;
    record->needPwd = room.needPwd ? 1 : 0;
    record->jobId = entry.jobId;
    // Tells the core methods that a panel button started this, so they check it, disable it and
    // enable it again on failure.
    record->bFromPanel = true;
    return true;
}

void VLivePanel::sltOpenUnionLive()
{
    stOpenUnionLive record;
    if (unionChoice(m_unionLivePanel, &record, "sltOpenUnionLive"))
        openUnionLiveCore(record);
}

void VLivePanel::sltHosterJoinRoom()
{
    stOpenUnionLive record;
    if (!unionChoice(m_hosterLivePanel, &record, "sltHosterJoinRoom"))
        return;
    record.jobId = -1;
    // The host path reads neither needPwd nor jobId, so it enters without the password step.
    hosterJoinRoomCore(record);
}

// The record with its union: known, or read from the room base; a failed
// read goes on with the record as it came.
QPromise<stOpenUnionLive> VLivePanel::unionRecordOf(const stOpenUnionLive& record, const QString& slot)
{
    if (!record.unionId.isEmpty())
        return QPromise<stOpenUnionLive>::resolve(record);
    const auto onRoomBase = [record, slot](const KxServerResponse& reply) {
        // The thrown text is caught by onRoomBaseFail, which returns the record. The promise is
        // thus fulfilled even after a failed read, and callers may receive an empty unionId.
        if (reply.code != 1 || !reply.pbMsg)
            throw QStringLiteral("%1 getRoomBase fail %2 %3").arg(slot).arg(reply.code).arg(reply.pbMsg ? 1 : 0);
        stOpenUnionLive resolved = record;
        // A reply without the field keeps the union id empty.
        if (reply.pbMsg->hasField(QStringLiteral("unionId")))
            resolved.unionId = reply.pbMsg->stringValue(QStringLiteral("unionId"));
        return resolved;
    };
    const auto onRoomBaseFail = [record, slot](const QString& text) {
        qInfo().noquote() << slot << "getRoomBase fail" << text;
        return record;
    };
    return VLiveMgr::getInstance()
        ->getRoomBase(record.roomId)
        .then(this, onRoomBase)
        .fail(onRoomBaseFail)
        .fail([record, slot] {
            qInfo().noquote() << slot << "getRoomBase fail";
            return record;
        });
}

void VLivePanel::sltOpenUnionLiveExt(stOpenUnionLive openUnionLive)
{
    if (openUnionLive.roomId.isEmpty()) {
        qInfo() << "sltOpenUnionLiveExt ignore by roomId empty";
        return;
    }
    // An early look that saves the lookups below. The flag itself is taken in openUnionLiveCore,
    // where beginGoLive decides if two requests overlap.
    if (m_goLiveRunning) {
        qInfo() << "sltOpenUnionLiveExt ignored: going live already runs" << openUnionLive.roomId;
        return;
    }
    const auto onChannelDetail = [this](const stOpenUnionLive& record, const stChannelDetail& detail) {
        stOpenUnionLive checked = record;
        // Result 3 is the one that asks for a password; any other result sets 0.
        checked.needPwd = detail.result == 3 ? 1 : 0;
        checked.jobId = detail.jobId;
        openUnionLiveCore(checked);
    };
    const auto onRecord = [this, onChannelDetail](const stOpenUnionLive& record) {
        // -1 stands for not known in both fields. A record with needPwd 0 and jobId -1 still goes
        // through getChannelDetail, which fills in both.
        if (record.needPwd != -1 && record.jobId != -1) {
            openUnionLiveCore(record);
            return;
        }
        VLiveMgr::getInstance()
            ->getChannelDetail(record.unionId, record.roomId)
            .then(this, [record, onChannelDetail](const stChannelDetail& detail) { onChannelDetail(record, detail); });
    };
    unionRecordOf(openUnionLive, QStringLiteral("sltOpenUnionLiveExt")).then(this, onRecord);
}

void VLivePanel::sltHosterJoinRoomExt(stOpenUnionLive openUnionLive)
{
    if (openUnionLive.roomId.isEmpty()) {
        qInfo() << "sltHosterJoinRoomExt ignore by roomId empty";
        return;
    }
    if (m_goLiveRunning) {
        qInfo() << "sltHosterJoinRoomExt ignored: going live already runs" << openUnionLive.roomId;
        return;
    }
    // Only the union is looked up for a host; no channel detail is needed, as the core does not
    // read it.
    const auto onRecord = [this](const stOpenUnionLive& record) { hosterJoinRoomCore(record); };
    unionRecordOf(openUnionLive, QStringLiteral("sltHosterJoinRoomExt")).then(this, onRecord);
}

void VLivePanel::openUnionLiveCore(stOpenUnionLive openUnionLive)
{
    const stOpenUnionLive record = openUnionLive;
    // The button's state counts only for a record from the panel; the Ext slots can go on while it
    // is disabled.
    if (record.bFromPanel && !m_openUnionLiveButton->isEnabled())
        return;
    if (!beginGoLive("openUnionLiveCore"))
        return;
    if (record.bFromPanel)
        m_openUnionLiveButton->setEnabled(false);
    m_visit->prepareRoomLayout(true);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Jobs 0 to 8 enter without the dialog; 9 does not qualify, and neither does the unknown -1.
    const bool jobWaives = record.jobId >= 0 && record.jobId <= 8;
    // The dialog is needed only if needPwd is exactly 1 and none of the other three conditions
    // holds. One password already held by the live manager is enough to skip it.
    if (record.needPwd != 1 || live->isWhiteHorse || jobWaives || !live->roomPassword.isEmpty()) {
        enterUnionLive(record);
        return;
    }
    // Read, not raised: nothing has been entered yet, and enterUnionLive raises it. If the window
    // changes rooms while the dialog is open, the numbers differ and the answer is dropped.
    const int generation = m_roomGeneration;
    m_roomPassword->setRoomId(record.roomId);
    live->runRoomPasswordDialog(m_roomPassword.get(), record.roomId)
        .then(this,
              [this, record, generation](int result) {
                  if (result > 0 && generation == m_roomGeneration) {
                      // The running flag stays set on this path; enterUnionLive clears it when the
                      // room has opened or failed.
                      enterUnionLive(record);
                      return;
                  }
                  qInfo() << "VLivePanel::openUnionLiveCore no password" << record.roomId;
                  // Cancelled or outdated: the flag and the button are released, so that the user
                  // can try again. No message box is shown.
                  m_goLiveRunning = false;
                  if (record.bFromPanel)
                      m_openUnionLiveButton->setEnabled(true);
              })
        .fail(this, [this, record] {
            // A dialog that fails must release the same two things, or going live would stay
            // blocked.
            m_goLiveRunning = false;
            if (record.bFromPanel)
                m_openUnionLiveButton->setEnabled(true);
        });
}

void VLivePanel::enterUnionLive(const stOpenUnionLive& record)
{
    if (!m_mainRender->isIdle())
        m_mainRender->clearRender();
    if (record.bFromPanel)
        qDebug() << "unionRow:" << m_unionLivePanel->unionRow() << "channelRow" << m_unionLivePanel->channelRow();
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
    // From here on, replies that belong to an earlier room no longer match the window's
    // generation.
    const int generation = ++m_roomGeneration;
    const auto onOpened = [this, record, generation] {
        m_goLiveRunning = false;
        // A late success changes nothing on screen, but the flag above has already been released.
        if (generation == m_roomGeneration)
            showUnionLiveRoom(record.roomId, record.unionId);
    };
    const auto onOpenFail = [this, record](const KxPromiseError& e) {
        m_goLiveRunning = false;
        VLiveMgr::getInstance()->leaveLiveRoom(false).fail([] {});
        qInfo() << "VLivePanel::openUnionLiveCore fail" << e.message() << e.code();
        if (e.code() != kGoLiveSilentCode)
            goLiveBox(this, kGoLiveError, e.message());
        if (record.bFromPanel)
            m_openUnionLiveButton->setEnabled(true);
        // Undoes the closeLocalCamera made before entering. The success path does not open the
        // camera.
        openCamera();
    };
    // Errors of other types go through the same onOpenFail with code -1, so the flag, button and
    // camera are restored for them too.
    VLiveMgr::getInstance()
        ->hosterEnterRoom(record.roomId, record.unionId)
        .then(this, onOpened)
        .fail(this, onOpenFail)
        .fail(this, [onOpenFail] { onOpenFail(KxPromiseError(QStringLiteral("进入房间失败"), -1)); });
}

void VLivePanel::hosterJoinRoomCore(stOpenUnionLive openUnionLive)
{
    const stOpenUnionLive record = openUnionLive;
    if (record.bFromPanel && !m_hosterJoinRoomButton->isEnabled())
        return;
    if (!beginGoLive("hosterJoinRoomCore"))
        return;
    if (record.bFromPanel) {
        m_hosterJoinRoomButton->setEnabled(false);
        qDebug() << "unionRow:" << m_hosterLivePanel->unionRow() << "channelRow" << m_hosterLivePanel->channelRow();
    }
    // Raised before the request, so that only the newest entry may fill the window. Unlike
    // enterUnionLive, this path does not close the camera or clear the render, so a failure has
    // neither to restore.
    const int generation = ++m_roomGeneration;
    VLiveMgr::getInstance()
        ->hosterEnterRoom(record.roomId, record.unionId)
        .then(this, [this, record, generation] { onJoined(record, generation); })
        .fail(this, [this, record](const KxPromiseError& e) { onJoinFail(record, e); })
        .fail(this, [this, record] { onJoinFail(record, KxPromiseError(QStringLiteral("进入房间失败"), -1)); });
}

void VLivePanel::onJoined(const stOpenUnionLive& record, int generation)
{
    // Released even if the generation has moved on; otherwise an outdated reply would block the
    // next attempt.
    m_goLiveRunning = false;
    if (generation == m_roomGeneration)
        showUnionLiveRoom(record.roomId, record.unionId);
}

// The live manager has left an admitted room already; the camera stays.
void VLivePanel::onJoinFail(const stOpenUnionLive& record, const KxPromiseError& e)
{
    m_goLiveRunning = false;
    qInfo() << "连麦进入房间失败" << e.message() << e.code();
    if (e.code() != kGoLiveSilentCode)
        goLiveBox(this, kGoLiveError, e.message());
    // A join that came through sltHosterJoinRoomExt did not disable the button, so it does not
    // enable it either.
    if (record.bFromPanel)
        m_hosterJoinRoomButton->setEnabled(true);
}

// A union channel open as anchor or host: the room's pushes, its data and
// the anchor layout; the camera is not opened here.
void VLivePanel::showUnionLiveRoom(const QString& roomId, const QString& unionId)
{
    // Both ids are in place before the pushes are connected and the data is loaded.
    m_roomId = roomId;
    m_unionId = unionId;
    connectRoomPushes();
    m_visit->refreshRoomData();
    m_visit->loadRoomData(roomId, QString(), false);
    sltSetPanelStatusInOpenLive(false, false);
}

// ---- Room data of the layout ----

void VLivePanel::requestRoomAngelInfo()
{
    // The reply handler is not bound to the window, so it may run after the window is gone. The
    // QPointer is then null, and it has to be tested before the generation is read through it.
    const QPointer<VLivePanel> self(this);
    const int generation = m_roomGeneration;
    const QString roomId = VLiveMgr::getInstance()->currentRoomId;
    ActivityCmd_getRoomAngelInfo(roomId)
        .then([self, generation, roomId](const KxServerResponse& reply) {
            if (!self || generation != self->m_roomGeneration)
                return;
            // Code 1 alone is not enough: the message is passed on to handleRoomAngelInfo, so it
            // must be present too.
            if (reply.code != 1 || !reply.pbMsg) {
                qInfo() << "getRoomAngelInfo fail" << reply.code << roomId;
                return;
            }
            self->handleRoomAngelInfo(reply.pbMsg);
        })
        .fail([roomId] { qInfo() << "getRoomAngelInfo fail" << roomId; });
}

// ---- Cover picture ----

void VLivePanel::setImageFileChooser(ImageFileChooser chooser)
{
    // Replaces the chooser for all room windows; an empty one brings back Qt's file dialog.
    imageFileChooser() = std::move(chooser);
}

QString VLivePanel::coverImagePath() const
{
    return VLiveMgr::getInstance()->coverImagePath;
}

bool VLivePanel::coverImageChanged() const
{
    return VLiveMgr::getInstance()->coverImageChanged;
}

void VLivePanel::chooseImageFile()
{
    const QString caption = QStringLiteral("Please choose an image file");
    const QString filter = QStringLiteral("Image Files(*.jpg *.png);;All(*.*)");
    // A cover is stored only after every check below has passed. Cancelling or picking an
    // unsuitable file keeps the earlier cover and its preview.
    const ImageFileChooser& chooser = imageFileChooser();
    const QString path
        = chooser ? chooser(this, caption, filter) : QFileDialog::getOpenFileName(this, caption, QString(), filter);
    if (path.isEmpty())
        return;
    const QString lower = path.toLower();
    // The name must contain .png or .jpg in any letter case: cover.PNG goes on, photo.jpeg is
    // refused even though the dialog can list it under All.
    if (!lower.contains(QLatin1String(".png")) && !lower.contains(QLatin1String(".jpg"))) {
        goLiveBox(this, kGoLiveTip, QStringLiteral("请上传符合标准800*800的png或jpg格式图片!"));
        return;
    }
    QImageReader reader(path);
    // The format is taken from the file's bytes, so a PNG image named .jpg can still be read.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        goLiveBox(this, kGoLiveTip, QStringLiteral("图片数据异常，请检查文件是否正常"));
        return;
    }
    QImage image;
    // 800 by 800 passes, 1200 by 799 is refused. If decoding fails, the size test is skipped and
    // the image stays null, which the pixmap test below catches without a message.
    if (reader.read(&image) && (image.width() < kCoverMinSide || image.height() < kCoverMinSide)) {
        goLiveBox(this, kGoLiveTip, QStringLiteral("图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!"));
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The live manager keeps the path, not the pixels; sltOpenLive hands it to openLive later, so
    // the file has to remain where it is until then.
    live->coverImagePath = path;
    live->coverImageChanged = true;
    m_liveLogoLabel->setPixmap(coverShown(pixmap));
}
