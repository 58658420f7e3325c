/*
 * Shows an anchor's PK statistics on one tab and the running PKs on the other. The statistics
 * arrive by signal in sltChangePkLevelInfo, which also records the anchor whose name and avatar
 * the two user slots accept. Choosing the second tab requests the running PKs; the reply is turned
 * into plain structs and handed over by sigClearPking and then sigSetPking, an order that matters
 * because the second only appends rows. One flag shared by all instances keeps a second list
 * request from starting while one is under way.
 */
#include "VPkLevelInfoWidget.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "PKLevelInfo.h"
#include "ui_VPkLevelInfoWidget.h"
#include "vH5WebConfigMgr.h"
#include "VKitStyleFile.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPkListItem.h"
#include "VProtoBufMessage.h"
#include "VReplySettle.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QtPromise>
#include <QUrl>

namespace {

// Lives outside the class, so it covers all widgets of this kind and can be cleared without
// touching a widget.
bool g_fightRoomListPending = false;

const QString kTabOn = QStringLiteral("QLabel { background-color: rgba(35,33,41,1); }");
const QString kTabOff = QStringLiteral("QLabel { background-color: rgba(35,33,41,0); }");
const QString kTabFontBig = QStringLiteral("QRadioButton{font-size: 18px;}");
const QString kTabFontSmall = QStringLiteral("QRadioButton{font-size: 16px;}");

// "-" for 0, "20+" above 20, else the rank.
QString pkRankText(int rank)
{
    if (rank > 20)
        return QStringLiteral("20+");
    return rank == 0 ? QStringLiteral("-") : QString::number(rank);
}

QString pkCountText(int count)
{
    return count == 0 ? QStringLiteral("-") : QString::number(count);
}

QString pkNameText(const QString& name)
{
    // Decodes only names that contain a percent sign: "A%20B" becomes "A B", and other names are
    // returned as they are.
    return name.contains(QLatin1Char('%')) ? QUrl::fromPercentEncoding(name.toUtf8()) : name;
}

stFightRoomInfo fightRoomOf(const VProtoBufMessage& row)
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    stFightRoomInfo info;
    info.inviterRoomId = row.stringValue(QStringLiteral("inviterRoomId"));
    info.inviterId = row.stringValue(QStringLiteral("inviterId"));
    info.inviterName = row.stringValue(QStringLiteral("inviterName"));
    // The address is handed on only when the field is present, so a row without an avatar does not
    // replace a known address with an empty one. The id has to be read before, as it is the key.
    if (row.hasField(QStringLiteral("inviterAvatar"))) {
        info.inviterAvatar = row.stringValue(QStringLiteral("inviterAvatar"));
        images->setImageUrl(info.inviterId, info.inviterAvatar, E_LoadImage_Avatar);
    }
    info.inviterMonthLevel = int(row.intValue(QStringLiteral("inviterMonthLevel"), 0));
    info.inviteeRoomId = row.stringValue(QStringLiteral("inviteeRoomId"));
    info.inviteeId = row.stringValue(QStringLiteral("inviteeId"));
    info.inviteeName = row.stringValue(QStringLiteral("inviteeName"));
    if (row.hasField(QStringLiteral("inviteeAvatar"))) {
        info.inviteeAvatar = row.stringValue(QStringLiteral("inviteeAvatar"));
        images->setImageUrl(info.inviteeId, info.inviteeAvatar, E_LoadImage_Avatar);
    }
    info.inviteeMonthLevel = int(row.intValue(QStringLiteral("inviteeMonthLevel"), 0));
    info.inviterName = pkNameText(info.inviterName);
    info.inviteeName = pkNameText(info.inviteeName);
    return info;
}

} // namespace

VPkLevelInfoWidget::VPkLevelInfoWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPkLevelInfo>())
{
    // The types are registered by name so that they can also travel through queued connections and
    // be found by the string-based connects below.
    qRegisterMetaType<stFightRoomInfo>("stFightRoomInfo");
    qRegisterMetaType<QVector<stFightRoomInfo>>("QVector<stFightRoomInfo>");
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label_pkingOnline->setStyleSheet(kTabOff);

    // Connected after setupUi, so a tab button that the form checks during setup does not run the
    // slots or send a request.
    connect(ui->pushButton_close, &QPushButton::clicked, this, &VPkLevelInfoWidget::sltClosePkLevelInfoWidget);
    connect(ui->pushButton_rule, &QPushButton::clicked, this, &VPkLevelInfoWidget::sltOpenPkH5View);
    connect(ui->radioButton_level, &QRadioButton::toggled, this, &VPkLevelInfoWidget::sltToggledLevel);
    connect(ui->radioButton_pking, &QRadioButton::toggled, this, &VPkLevelInfoWidget::sltToggledPking);
    connect(VLiveSession::getInstance(), &VLiveSession::sigChangePkLevelInfo, this,
            &VPkLevelInfoWidget::sltChangePkLevelInfo);
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &VPkLevelInfoWidget::sltSetUserLogo);
    // The kind of update is ignored; any change to the anchor's data refreshes the name and
    // avatar.
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            [this](const QString& userId, E_DataUpdateType) { sltSetUserBaseData(userId); });

    // sltClearPking and sltSetPking give up when the content widget has no layout, so one is
    // created if the form brings none. The top alignment keeps a short list from spreading over
    // the height.
    if (!ui->scrollAreaWidgetContents_pking->layout())
        new QVBoxLayout(ui->scrollAreaWidgetContents_pking);
    ui->scrollAreaWidgetContents_pking->layout()->setAlignment(Qt::AlignTop);
    connect(this, SIGNAL(sigClearPking()), this, SLOT(sltClearPking()));
    connect(this, SIGNAL(sigSetPking(QVector<stFightRoomInfo>)), this,
            SLOT(sltSetPking(const QVector<stFightRoomInfo>&)));

    VKitStyleFile::styleSingleBar(ui->scrollArea_pking->verticalScrollBar(), QStringLiteral("blackScrollbar.qss"));
}

VPkLevelInfoWidget::~VPkLevelInfoWidget() = default;

void VPkLevelInfoWidget::requestPkLevelInfo()
{
    VRoomPort& room = VLiveSession::room();
    // Nothing is read from the call here. The page is filled when the session emits
    // sigChangePkLevelInfo.
    room.getAnchorFightInfo(room.currentAnchorId());
}

bool VPkLevelInfoWidget::fightRoomListPending()
{
    return g_fightRoomListPending;
}

void VPkLevelInfoWidget::requestAllFightRoomList()
{
    // A request made while another is running is dropped, not queued.
    if (g_fightRoomListPending)
        return;
    g_fightRoomListPending = true;
    VLiveSession::room()
        .getAllFightRoomList()
        .then(this,
              [this](const KxServerResponse& reply) {
                  vCheckCode(reply);
                  // Throwing leads to the handler that takes a QString. The old rows stay on
                  // screen then, because they are cleared only after this point.
                  if (!reply.pbMsg)
                      throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
                  emit sigClearPking();
                  const QList<VProtoMsgPtr> rows = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
                  qInfo() << "getAllFightRoomList size" << rows.size();
                  QVector<stFightRoomInfo> list;
                  for (const VProtoMsgPtr& row : rows) {
                      if (row)
                          list << fightRoomOf(*row);
                  }
                  // Sent for an empty list too, as sltSetPking is what brings up the "nothing
                  // found" widget.
                  emit sigSetPking(list);
              })
        .fail([](const KxPromiseError& error) {
            qInfo() << "getAllFightRoomList fail1" << error.message() << error.code();
        })
        .fail([](const QString& text) { qInfo() << "getAllFightRoomList fail2" << text; })
        .finally([] { g_fightRoomListPending = false; });
}

void VPkLevelInfoWidget::sltChangePkLevelInfo(const PKLevelInfo& info)
{
    // From here on the name and avatar slots accept this anchor; updates for other users are
    // dropped there.
    m_currentAnchorId = info.anchorId;
    ui->widget_pkLevel->setPkLevel(info.fightMonthLevel);
    // Pictures are used for places 1 to 3 only; other values, 0 included, hide the label.
    if (info.lastFightRank >= 1 && info.lastFightRank <= 3) {
        ui->label_rank->setPixmap(
            QPixmap(QStringLiteral("%1/pklevel/top/top%2.png").arg(QStringLiteral("ui/")).arg(info.lastFightRank)));
        ui->label_rank->show();
    } else {
        ui->label_rank->hide();
    }
    ui->label_data1->setText(pkCountText(info.dayCount));
    ui->label_data2->setText(pkCountText(info.monthCount));
    const int streak = info.anchorStreakCount;
    // A streak counts from two in a row. 5 shows "5" as wins, -3 shows "3" as losses, and -1 to 1
    // show a dash under the label for wins.
    ui->label_data3->setText(streak >= -1 && streak <= 1 ? QStringLiteral("-") : QString::number(qAbs(streak)));
    ui->label_text3->setText(streak <= -2 ? QStringLiteral("连败") : QStringLiteral("连胜"));
    ui->label_data4->setText(pkRankText(info.fightWeekRank));
    ui->label_data5->setText(pkRankText(info.fightMonthRank));
    // Wins over fights, such as "7/10"; a month without fights shows a dash instead of "0/0".
    ui->label_data6->setText(info.monthCount != 0 ? QStringLiteral("%1/%2").arg(info.monthWinCount).arg(info.monthCount)
                                                  : QStringLiteral("-"));
}

void VPkLevelInfoWidget::sltSetUserBaseData(const QString& userId)
{
    if (userId.isEmpty() || userId != m_currentAnchorId)
        return;
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user)
        return;
    ui->label_userName->setText(user->getNickName());
    // The avatar is not set here but in sltSetUserLogo, once sigDownLoadImageFinsh reports it for
    // this anchor.
    vUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, E_LoadImage_Avatar, true);
}

void VPkLevelInfoWidget::sltSetUserLogo(const QString& userId, const QString& logoPath, E_LoadImageType pType)
{
    // The signal covers other users and image types as well, so those are sorted out before the
    // file is checked. A picture that does not pass leaves the current avatar in place.
    if (userId.isEmpty() || userId != m_currentAnchorId || pType != E_LoadImage_Avatar
        || !kxUtility::checkImageSize(logoPath, QSize(256, 256)))
        return;
    ui->label_userlogo->setPixmap(generatePixmap(QPixmap(logoPath), QRect(0, 0, 50, 50), 50, false, 0, Qt::white));
}

void VPkLevelInfoWidget::selectTab(bool level)
{
    // Only pages and styles change here, not the checked state of the buttons, so the toggled
    // slots are not triggered again.
    ui->stackedWidget->setCurrentWidget(level ? ui->page_level : ui->page_pking);
    ui->label_levelOnline->setStyleSheet(level ? kTabOn : kTabOff);
    ui->label_pkingOnline->setStyleSheet(level ? kTabOff : kTabOn);
    ui->radioButton_level->setStyleSheet(level ? kTabFontBig : kTabFontSmall);
    ui->radioButton_pking->setStyleSheet(level ? kTabFontSmall : kTabFontBig);
}

void VPkLevelInfoWidget::sltToggledLevel(bool checked)
{
    // toggled also fires for the button that loses its check, and that call must not switch the
    // page.
    if (checked)
        selectTab(true);
}

void VPkLevelInfoWidget::sltToggledPking(bool checked)
{
    if (!checked)
        return;
    selectTab(false);
    // Choosing the tab loads the list afresh each time, unless a request is still running.
    requestAllFightRoomList();
}

void VPkLevelInfoWidget::sltOpenPkH5View()
{
    const QUrl url(vH5WebConfigMgr::getInstance()->getURLByDefine(21), QUrl::TolerantMode);
    qInfo() << "load pk rule:" << url.toString();
    // An address that comes out empty is only logged and no browser opens.
    if (!url.isEmpty())
        VLiveSession::pages().openBrowser(url.toString());
}

void VPkLevelInfoWidget::sltClearPking()
{
    QLayout* layout = ui->scrollAreaWidgetContents_pking->layout();
    if (!layout)
        return;
    ui->widget_noFind->hide();
    for (VPkListItem* item : qAsConst(m_pkItems)) {
        // The row leaves the layout at once but is deleted later by the event loop, so new rows
        // can be added in between without the old ones taking up space. Clearing m_pkItems drops
        // the pointers before they go stale.
        layout->removeWidget(item);
        item->deleteLater();
    }
    m_pkItems.clear();
}

void VPkLevelInfoWidget::sltSetPking(const QVector<stFightRoomInfo>& vecPking)
{
    QLayout* layout = ui->scrollAreaWidgetContents_pking->layout();
    if (!layout)
        return;
    for (const stFightRoomInfo& info : vecPking) {
        // A row needs the ids of both sides; one without them is logged and skipped while the rest
        // still appear.
        if (info.inviterId.isEmpty() || info.inviteeId.isEmpty()) {
            qInfo() << "getAllFightRoomList item invalid" << info.inviterRoomId << info.inviterId << info.inviterName
                    << info.inviterAvatar << info.inviterMonthLevel << info.inviteeRoomId << info.inviteeId
                    << info.inviteeName << info.inviteeAvatar << info.inviteeMonthLevel;
            continue;
        }
        auto* item = new VPkListItem;
        connect(item, &VPkListItem::sigClosePkLevelInfoWidget, this, &VPkLevelInfoWidget::sltClosePkLevelInfoWidget,
                Qt::UniqueConnection);
        item->initData(info);
        // The row is created without a parent; adding it to the layout makes the content widget
        // its parent and owner.
        layout->addWidget(item);
        m_pkItems << item;
    }
    // Tests the rows actually shown, not the received list, so a list made up of invalid entries
    // also counts as empty.
    if (m_pkItems.isEmpty())
        ui->widget_noFind->show();
}

void VPkLevelInfoWidget::sltClosePkLevelInfoWidget()
{
    // Returns to the level tab before closing, so a widget that is shown again starts there.
    ui->radioButton_level->setChecked(true);
    close();
}

void VPkLevelInfoWidget::mousePressEvent(QMouseEvent* event)
{
    const int y = event->pos().y();
    // A drag starts only inside the strip between the two limits, which are themselves excluded.
    if (y > kDragTop && y < kDragBottom)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VPkLevelInfoWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The height is not tested again, since the pointer may leave the strip while dragging.
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VPkLevelInfoWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
