#include "VRoomGoLive.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "stChannelDetail.h"
#include "vBanTips.h"
#include "VDialogAnswer.h"
#include "VDisMicDialog.h"
#include "VGlobalConfig.h"
#include "VHosterLivePanel.h"
#include "VHttpComm.h"
#include "VideoRender.h"
#include "VLiveConfigIds.h"
#include "VLiveMgr.h"
#include "VOpenLiveOptions.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "VRoomPassword.h"
#include "VUnionLivePanel.h"
#include "vUserInfoManager.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QtPromise>
#include <QUrl>

namespace {

using QtPromise::QPromise;

const QString kGoLiveTip = QStringLiteral("提示");
const QString kGoLiveError = QStringLiteral("错误");
// An open refused without a message box.
constexpr int kGoLiveSilentCode = 2000;
constexpr int kCoverMinSide = 800;
constexpr int kCoverShownSide = 80;

VRoomGoLive::ImageFileChooser& imageFileChooser()
{
    static VRoomGoLive::ImageFileChooser chooser;
    return chooser;
}

void goLiveBox(QWidget* parent, const QString& title, const QString& text)
{
    MyMessageBox::information(parent, title, text, false, QString());
}

void unionLiveInformation(QWidget* parent, const QString& text)
{
    MyMessageBox::information(parent, QStringLiteral("提示"), text, false);
}

QPixmap coverShown(const QPixmap& pixmap)
{
    return pixmap.scaled(kCoverShownSide, kCoverShownSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

VRoomGoLive::VRoomGoLive(VRoomHost& host)
    : m_host(host)
    , m_openLiveOptions(makeHiddenChild<VOpenLiveOptions>(host.roomWindow()))
    , m_unionLivePanel(makeHiddenChild<VUnionLivePanel>(host.roomWindow()))
    , m_hosterLivePanel(makeHiddenChild<VHosterLivePanel>(host.roomWindow()))
    , m_roomPassword(std::make_unique<VRoomPassword>())
    , m_disMicDialog(std::make_unique<VDisMicDialog>())
{
}

VRoomGoLive::~VRoomGoLive() = default;

QWidget* VRoomGoLive::window() const
{
    return m_host.roomWindow();
}

// ---- Construction steps ----

void VRoomGoLive::initOpenLiveDialogs(VideoRender* mainRender, vBanTips* banTips)
{
    m_mainRender = mainRender;
    m_banTips = banTips;
    QWidget* parent = m_host.roomWindow();
    adoptChild(m_openLiveOptions, parent);
    adoptChild(m_unionLivePanel, parent);
    adoptChild(m_hosterLivePanel, parent);
}

void VRoomGoLive::findOpenLiveControls()
{
    m_openLiveButton = m_openLiveOptions->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"));
    m_liveTitleEdit = m_openLiveOptions->findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"));
    m_liveLogoLabel = m_openLiveOptions->findChild<QLabel*>(QStringLiteral("label_liveLogo"));
    m_cameraCombo = m_openLiveOptions->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    m_independModeRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_independMode"));
    m_unionModeRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_unionMode"));
    m_beautyLiveRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"));
    m_gameLiveRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
    m_openUnionLiveButton = m_unionLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_openUnionLive"));
    m_backToLiveOptionButton = m_unionLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_backToLiveOption"));
    m_hosterGoBackButton = m_hosterLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_hosterGoBack"));
    m_hosterJoinRoomButton = m_hosterLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_hosterJoinRoom"));
    if (m_liveLogoLabel)
        m_liveLogoLabel->installEventFilter(this);
}

void VRoomGoLive::connectOpenLiveControls()
{
    qRegisterMetaType<stOpenUnionLive>("stOpenUnionLive");
    if (m_beautyLiveRadio)
        connect(m_beautyLiveRadio, &QRadioButton::toggled, this, [](bool on) {
            if (on)
                VLiveMgr::getInstance()->liveType = 0;
        });
    if (m_gameLiveRadio)
        connect(m_gameLiveRadio, &QRadioButton::toggled, this, [](bool on) {
            if (on)
                VLiveMgr::getInstance()->liveType = 1;
        });
    if (m_openLiveButton)
        connect(m_openLiveButton, &QPushButton::clicked, this, &VRoomGoLive::sltOpenLive);
    if (auto* hide = m_openLiveOptions->findChild<QPushButton*>(QStringLiteral("pushButton_hide")))
        connect(hide, &QPushButton::clicked, this, [this] {
            kxTRTCController::getInstance()->closeLocalCamera();
            m_mainRender->clearRender();
            m_banTips->hide();
            m_openLiveOptions->hide();
            VLiveMgr::getInstance()->cameraPreview = false;
            VLiveMgr::getInstance()->coverImageChanged = false;
        });
    if (m_hosterGoBackButton)
        connect(m_hosterGoBackButton, &QPushButton::clicked, m_hosterLivePanel, &QWidget::hide);
    if (m_openUnionLiveButton)
        connect(m_openUnionLiveButton, &QPushButton::clicked, this, &VRoomGoLive::sltOpenUnionLive);
    if (m_hosterJoinRoomButton)
        connect(m_hosterJoinRoomButton, &QPushButton::clicked, this, &VRoomGoLive::sltHosterJoinRoom);
    if (m_backToLiveOptionButton)
        connect(m_backToLiveOptionButton, &QPushButton::clicked, this, [this] {
            m_openLiveOptions->showOptions();
            m_unionLivePanel->hide();
        });
}

// A press on the options' logo picks the cover.
bool VRoomGoLive::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_liveLogoLabel && m_liveLogoLabel && event->type() == QEvent::MouseButtonPress) {
        chooseImageFile();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

int VRoomGoLive::nextGeneration()
{
    m_host.advanceRoomGeneration();
    return m_host.roomGeneration();
}

// ---- Option panels ----

void VRoomGoLive::sltOpenAnchorOptionPanel()
{
    const auto onFail = [this](const KxPromiseError& e) {
        qInfo() << "VLivePanel::sltOpenAnchorOptionPanel fail" << e.message() << e.code();
        goLiveBox(window(), kGoLiveTip, e.message());
    };
    const auto onFailOther = [] { goLiveBox(nullptr, kGoLiveTip, QStringLiteral("个人开播失败")); };
    LiveRoomCmd_canOpenLive(VLiveMgr::getInstance()->getEnterPcType(false, false))
        .then(this, [this](const KxServerResponse& reply) { return onCanOpenLive(reply); })
        .then(this, [this] { onNameAndLogo(); })
        .fail(this, onFail)
        .fail(this, onFailOther);
}

QPromise<void> VRoomGoLive::onCanOpenLive(const KxServerResponse& reply)
{
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    qInfo() << "开播权限成功";
    return VLiveMgr::getInstance()->getNameAndLogo();
}

void VRoomGoLive::onNameAndLogo()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    m_openLiveOptions->showOptions();
    m_liveTitleEdit->setText(live->roomTitle);
    const QUrl logoUrl(live->roomLogoUrl);
    if (!logoUrl.isValid() || logoUrl.isEmpty())
        return;
    VHttpComm::getInstance()->get(logoUrl).then(this, [this](const QByteArray& data) { onLogoLoaded(data); }).fail([] {
    });
}

void VRoomGoLive::onLogoLoaded(const QByteArray& data)
{
    QPixmap pixmap;
    if (data.isEmpty() || !pixmap.loadFromData(data) || pixmap.isNull())
        return;
    m_liveLogoLabel->setPixmap(coverShown(pixmap));
}

void VRoomGoLive::sltOpenHosterOptionPanel()
{
    const auto onFail = [](const KxPromiseError& e) { goLiveBox(nullptr, kGoLiveTip, e.message()); };
    const auto onFailOther = [] { goLiveBox(nullptr, kGoLiveTip, QStringLiteral("主持获取公会列表失败")); };
    VLiveMgr::getInstance()
        ->getCompereUnionRoomInfos()
        .then(this, [this] { onUnionRooms(); })
        .fail(this, onFail)
        .fail(this, onFailOther);
}

void VRoomGoLive::onUnionRooms()
{
    m_hosterLivePanel->show();
    m_hosterLivePanel->raise();
}

// ---- The own live room ----

void VRoomGoLive::sltOpenLive()
{
    const QString title = m_liveTitleEdit->text();
    if (title.isEmpty()) {
        goLiveBox(nullptr, kGoLiveTip, QStringLiteral("请设置标题"));
        return;
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    if (m_independModeRadio && m_independModeRadio->isChecked()) {
        if (!m_openLiveButton->isEnabled())
            return;
        m_openLiveButton->setEnabled(false);
        m_host.prepareRoomLayout(false);
        kxTRTCController::getInstance()->closeLocalCamera();
        m_mainRender->clearRender();
        m_banTips->hide();
        const int generation = nextGeneration();
        live->openLive(title, QString(), live->coverImagePath)
            .then(this, [this, generation] { onOpened(generation); })
            .fail(this, [this](const KxPromiseError& e) { onOpenFail(e); })
            .fail(this, [this] { onOpenFail(KxPromiseError(QStringLiteral("开播失败"), -1)); });
    } else if (m_unionModeRadio && m_unionModeRadio->isChecked()) {
        live->getUnionChannelInfos()
            .then(this, [this] { onUnionChannels(); })
            .fail(this, [this](const KxPromiseError& e) { onUnionChannelsFail(e); })
            .fail([] {});
    }
}

void VRoomGoLive::onOpened(int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString own = liveOwnId();
    const QString roomId = live->currentRoomId;
    m_host.setRoomIds(roomId, QString());
    m_host.setAnchorId(own);
    // The header names the own room, as on entering one: a record that stays
    // as it was would announce no change.
    vUserInfoManager::getInstance()->requestUserInfo(own).finally(
        [own] { emit VLiveMgr::getInstance()->sigShowUserInfoEx(own, true); });
    m_host.connectRoomPushes();
    m_host.connectGiftValues();
    if (!m_host.pkLevelWidget()->isEnabled())
        live->getAnchorFightInfo(own).fail([] {});
    // The anchor level, online users, the day's big-spender list (rank type
    // 16 of "LP" and the own id) and the own live info.
    m_host.loadLiveRoomData(roomId, own, false);
    m_host.refreshRoomData();
    live->updateRocketBoxInfo();
    live->updateHongBaoRainInfo();
    m_host.requestPkBoxInfo(VLiveMgr::toLiveGroupId(live->getCurrentRoomId()));
    live->requestBroGroupBaseData();
    m_host.showOpenLiveStatus();
    if (!m_mainRender->isIdle())
        m_mainRender->clearRender();
    m_host.refreshWishPool();
    m_host.openCamera();
}

// The window as before the press: channel page, mic list, button, preview.
void VRoomGoLive::onOpenFail(const KxPromiseError& e)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->leaveLiveRoom(false).fail([] {});
    m_host.prepareRoomLayout(true);
    qInfo() << "开播失败" << e.message() << e.code();
    goLiveBox(window(), kGoLiveError, e.message());
    m_openLiveButton->setEnabled(true);
    m_host.openCamera();
}

void VRoomGoLive::onUnionChannels()
{
    m_unionLivePanel->show();
    m_unionLivePanel->raise();
    m_openLiveOptions->hide();
}

void VRoomGoLive::onUnionChannelsFail(const KxPromiseError& e)
{
    qInfo() << "开播失败" << e.message() << e.code();
    goLiveBox(window(), kGoLiveError, e.message());
}

// ---- Union live and host join ----

// The panel's choice against the live manager's list as it is now: a row
// gone with a refresh is no choice.
bool VRoomGoLive::unionChoice(const VUnionChannelChooser* panel, stOpenUnionLive* record) const
{
    const QVector<stUnionChannel>& unions = VLiveMgr::getInstance()->unionChannels;
    const int unionRow = panel->unionRow();
    const int channelRow = panel->channelRow();
    if (unionRow < 0 || unionRow >= unions.size() || channelRow < 0 || channelRow >= unions.at(unionRow).rooms.size())
        return false;
    const stUnionChannel& entry = unions.at(unionRow);
    const stUnionRoom& room = entry.rooms.at(channelRow);
    record->roomId = room.roomId;
    record->unionId = entry.unionId;
    record->needPwd = room.needPwd ? 1 : 0;
    record->jobId = entry.jobId;
    record->bFromPanel = true;
    return true;
}

void VRoomGoLive::sltOpenUnionLive()
{
    stOpenUnionLive record;
    if (unionChoice(m_unionLivePanel, &record))
        openUnionLiveCore(record);
}

void VRoomGoLive::sltHosterJoinRoom()
{
    stOpenUnionLive record;
    if (!unionChoice(m_hosterLivePanel, &record))
        return;
    record.jobId = -1;
    hosterJoinRoomCore(record);
}

// The record with its union: known, or read from the room base; a failed
// read goes on with the record as it came.
QPromise<stOpenUnionLive> VRoomGoLive::unionRecordOf(const stOpenUnionLive& record, const QString& slot)
{
    if (!record.unionId.isEmpty())
        return QPromise<stOpenUnionLive>::resolve(record);
    const auto onRoomBase = [record, slot](const KxServerResponse& reply) {
        if (reply.code != 1 || !reply.pbMsg)
            throw QStringLiteral("%1 getRoomBase fail %2 %3").arg(slot).arg(reply.code).arg(reply.pbMsg ? 1 : 0);
        stOpenUnionLive resolved = record;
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

// A start from a record needs a room.
bool VRoomGoLive::recordStartAllowed(const stOpenUnionLive& record, const char* slot) const
{
    if (record.roomId.isEmpty()) {
        qInfo() << slot << "ignore by roomId empty";
        return false;
    }
    return true;
}

void VRoomGoLive::sltOpenUnionLiveExt(stOpenUnionLive openUnionLive)
{
    if (!recordStartAllowed(openUnionLive, "sltOpenUnionLiveExt"))
        return;
    const auto onChannelDetail = [this](const stOpenUnionLive& record, const stChannelDetail& detail) {
        stOpenUnionLive checked = record;
        checked.needPwd = detail.result == 3 ? 1 : 0;
        checked.jobId = detail.jobId;
        openUnionLiveCore(checked);
    };
    const auto onRecord = [this, onChannelDetail](const stOpenUnionLive& record) {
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

void VRoomGoLive::sltHosterJoinRoomExt(stOpenUnionLive openUnionLive)
{
    if (!recordStartAllowed(openUnionLive, "sltHosterJoinRoomExt"))
        return;
    const auto onRecord = [this](const stOpenUnionLive& record) { hosterJoinRoomCore(record); };
    unionRecordOf(openUnionLive, QStringLiteral("sltHosterJoinRoomExt")).then(this, onRecord);
}

void VRoomGoLive::openUnionLiveCore(stOpenUnionLive openUnionLive)
{
    const stOpenUnionLive record = openUnionLive;
    if (record.bFromPanel && !m_openUnionLiveButton->isEnabled())
        return;
    if (record.bFromPanel)
        m_openUnionLiveButton->setEnabled(false);
    m_host.prepareRoomLayout(true);
    VLiveMgr* live = VLiveMgr::getInstance();
    const bool jobWaives = record.jobId >= 0 && record.jobId <= 8;
    if (record.needPwd != 1 || live->isWhiteHorse || jobWaives || !live->roomPassword.isEmpty()) {
        enterUnionLive(record);
        return;
    }
    const int generation = m_host.roomGeneration();
    m_roomPassword->setRoomId(record.roomId);
    live->runRoomPasswordDialog(m_roomPassword.get(), record.roomId)
        .then(this,
              [this, record, generation](int result) {
                  if (result > 0 && generation == m_host.roomGeneration()) {
                      enterUnionLive(record);
                      return;
                  }
                  if (record.bFromPanel)
                      m_openUnionLiveButton->setEnabled(true);
              })
        .fail(this, [this, record] {
            if (record.bFromPanel)
                m_openUnionLiveButton->setEnabled(true);
        });
}

void VRoomGoLive::enterUnionLive(const stOpenUnionLive& record)
{
    if (!m_mainRender->isIdle())
        m_mainRender->clearRender();
    if (record.bFromPanel)
        qDebug() << "unionRow:" << m_unionLivePanel->unionRow() << "channelRow" << m_unionLivePanel->channelRow();
    kxTRTCController::getInstance()->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
    const int generation = nextGeneration();
    const auto onOpened = [this, record, generation] {
        if (generation == m_host.roomGeneration())
            showUnionLiveRoom(record.roomId, record.unionId);
    };
    const auto onOpenFail = [this, record](const KxPromiseError& e) {
        VLiveMgr::getInstance()->leaveLiveRoom(false).fail([] {});
        if (e.code() != kGoLiveSilentCode)
            goLiveBox(window(), kGoLiveError, e.message());
        if (record.bFromPanel)
            m_openUnionLiveButton->setEnabled(true);
        m_host.openCamera();
    };
    VLiveMgr::getInstance()
        ->hosterEnterRoom(record.roomId, record.unionId)
        .then(this, onOpened)
        .fail(this, onOpenFail)
        .fail(this, [onOpenFail] { onOpenFail(KxPromiseError(QStringLiteral("进入房间失败"), -1)); });
}

void VRoomGoLive::hosterJoinRoomCore(stOpenUnionLive openUnionLive)
{
    const stOpenUnionLive record = openUnionLive;
    if (record.bFromPanel && !m_hosterJoinRoomButton->isEnabled())
        return;
    if (record.bFromPanel) {
        m_hosterJoinRoomButton->setEnabled(false);
        qDebug() << "unionRow:" << m_hosterLivePanel->unionRow() << "channelRow" << m_hosterLivePanel->channelRow();
    }
    const int generation = nextGeneration();
    VLiveMgr::getInstance()
        ->hosterEnterRoom(record.roomId, record.unionId)
        .then(this, [this, record, generation] { onJoined(record, generation); })
        .fail(this, [this, record](const KxPromiseError& e) { onJoinFail(record, e); })
        .fail(this, [this, record] { onJoinFail(record, KxPromiseError(QStringLiteral("进入房间失败"), -1)); });
}

void VRoomGoLive::onJoined(const stOpenUnionLive& record, int generation)
{
    if (generation == m_host.roomGeneration())
        showUnionLiveRoom(record.roomId, record.unionId);
}

// The live manager has left an admitted room already; the camera stays.
void VRoomGoLive::onJoinFail(const stOpenUnionLive& record, const KxPromiseError& e)
{
    qInfo() << "连麦进入房间失败" << e.message() << e.code();
    if (e.code() != kGoLiveSilentCode)
        goLiveBox(window(), kGoLiveError, e.message());
    if (record.bFromPanel)
        m_hosterJoinRoomButton->setEnabled(true);
}

// A union channel open as anchor or host: the room's pushes, its data and
// the anchor layout; the camera is not opened here.
void VRoomGoLive::showUnionLiveRoom(const QString& roomId, const QString& unionId)
{
    m_host.setRoomIds(roomId, unionId);
    m_host.connectRoomPushes();
    m_host.connectGiftValues();
    m_host.refreshRoomData();
    m_host.loadRoomData(roomId, QString(), false);
    m_host.showOpenLiveStatus();
}

// ---- Cover picture ----

void VRoomGoLive::setImageFileChooser(ImageFileChooser chooser)
{
    imageFileChooser() = std::move(chooser);
}

QString VRoomGoLive::coverImagePath() const
{
    return VLiveMgr::getInstance()->coverImagePath;
}

bool VRoomGoLive::coverImageChanged() const
{
    return VLiveMgr::getInstance()->coverImageChanged;
}

void VRoomGoLive::chooseImageFile()
{
    const QString caption = QStringLiteral("Please choose an image file");
    const QString filter = QStringLiteral("Image Files(*.jpg *.png);;All(*.*)");
    const ImageFileChooser& chooser = imageFileChooser();
    const QString path = chooser ? chooser(window(), caption, filter)
                                 : QFileDialog::getOpenFileName(window(), caption, QString(), filter);
    if (path.isEmpty())
        return;
    const QString lower = path.toLower();
    if (!lower.contains(QLatin1String(".png")) && !lower.contains(QLatin1String(".jpg"))) {
        goLiveBox(m_openLiveOptions, kGoLiveTip, QStringLiteral("请上传符合标准800*800的png或jpg格式图片!"));
        return;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        goLiveBox(m_openLiveOptions, kGoLiveTip, QStringLiteral("图片数据异常，请检查文件是否正常"));
        return;
    }
    QImage image;
    if (reader.read(&image) && (image.width() < kCoverMinSide || image.height() < kCoverMinSide)) {
        goLiveBox(m_openLiveOptions, kGoLiveTip,
                  QStringLiteral("图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!"));
        return;
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.isNull())
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    live->coverImagePath = path;
    live->coverImageChanged = true;
    m_liveLogoLabel->setPixmap(coverShown(pixmap));
}

// ---- The union live button and the host avatar ----

// A running connection is ended only when the user confirms; the own mic,
// connected or asked for, is ended whether one ran or not.
QtPromise::QPromise<bool> VRoomGoLive::endRunningMic()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigCloseConnectMicBroadCastFull();
    QtPromise::QPromise<bool> confirmed = QtPromise::QPromise<bool>::resolve(true);
    if (live->ownMicPosition > 0) {
        const int generation = m_host.roomGeneration();
        confirmed = dialogAnswer(m_disMicDialog.get()).then(this, [this, generation](int result) {
            return result >= 1 && generation == m_host.roomGeneration();
        });
    }
    return confirmed.then(this, [](bool goOn) {
        if (!goOn)
            return false;
        VLiveMgr* mgr = VLiveMgr::getInstance();
        const QString own = liveOwnId();
        if (!mgr->micUserId.isEmpty() && mgr->micUserId == own) {
            mgr->disconnectMic(own, mgr->ownMicPosition, false, true).fail([] {});
        } else {
            emit mgr->sigCloseConnectMicBroadCast();
            mgr->refuseConnectMic(own, mgr->ownMicPosition, true);
        }
        return true;
    });
}

void VRoomGoLive::onUnionLiveButton()
{
    endRunningMic().then(this, [this](bool goOn) {
        if (goOn)
            applyUnionLiveStep();
    });
}

// By where the user stands: 2 neither queued nor live, 3 queued, 4 live.
void VRoomGoLive::applyUnionLiveStep()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = live->currentRoomId;
    switch (live->roomState) {
    case 2:
        if (live->micAdminId.isEmpty() && live->roomMode == 6) {
            unionLiveInformation(window(), QStringLiteral("没有主持人，不能申请排麦"));
            return;
        }
        live->queueForMic(roomId)
            .then(this, [] { qInfo() << "添加到排播列表"; })
            .fail(this, [this](const KxPromiseError& error) { unionLiveInformation(window(), error.message()); })
            .fail(this, [this] { unionLiveInformation(window(), QStringLiteral("添加失败")); });
        return;
    case 3:
        live->cancelQueueForMic(roomId).then(this, [] { qInfo() << "从排播列表删除"; }).fail([] {});
        return;
    case 4:
        live->downLive(roomId)
            .then(this,
                  [this] {
                      m_host.setMicMuted(false);
                      qInfo() << "公会直播间下播";
                  })
            .fail([] {});
        return;
    default:
        return;
    }
}

void VRoomGoLive::onHosterAvatarClicked()
{
    endRunningMic().then(this, [this](bool goOn) {
        VLiveMgr* live = VLiveMgr::getInstance();
        if (!goOn || live->inRoom)
            return;
        if (liveOwnId() == live->micAdminId)
            live->hostRoomAction30();
        else
            live->anchorRoomAction30();
        m_host.refreshWishPool();
    });
}
