// The gift panel window: construction, opening, the receiver choice and the
// whole-mic switch, the red dots, the toast, dragging and closing.
#include "vGiftPanel.h"
#include "ui_vGiftPanel.h"

#include "E_LoadImageType.h"
#include "HornRandom.h"
#include "IniSettings.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "LabelToastAuto.h"
#include "MyCmd.h"
#include "sortUserIdsByList.h"
#include "UserCmd.h"
#include "VDefaultPlacement.h"
#include "vFestivalLuckyBags.h"
#include "vGiftBoxPanel.h"
#include "vGiftManager.h"
#include "vGiftScroll.h"
#include "VGlobalConfig.h"
#include "vHeadlineProgress.h"
#include "VLiveSession.h"
#include "vLuckyBagMgr.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vRoomInfoManager.h"
#include "VRoomPort.h"
#include "vSendGiftDelegate.h"
#include "vSignalsMgr.h"
#include "VStarMoonGiftBarWidget.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWeekStarW.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {
constexpr int kPanelFlags = 0x40000813;
constexpr int kDropDownFlags = 0x40000809;
// Used twice by requestPackageRedDot: as the type asked for and as the bit tested in the reply.
constexpr qint64 kPackageTipsType = 0x4000;
// Object names given to the labels in setupReceiverBox; updateReceiverLabels finds the labels by
// them, so both places must use the same constants.
const char* const kReceiverAvatar = "receiverAvatar";
const char* const kReceiverName = "receiverName";

QString giftPanelUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// The path is relative, so it resolves against the working directory. A file that can't be opened
// gives an empty string, and setupReceiverBox then leaves the view's style alone.
QString giftPanelScrollbarStyle()
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/whiteScrollbar.qss"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
// Shared ending for a reply with an error code and for a failed request: both are logged and shown
// as a toast.
void giftPanelAnonymousFailed(int code, const QString& text)
{
    qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态失败:%1").arg(1) << code << text;
    emit VLiveSession::getInstance()->sigShowToast(text);
}
} // namespace

// The order matters: setupUi comes first because everything after it uses ui, and the event filter
// goes in only once the headline and the toast exist.
vGiftPanel::vGiftPanel(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vGiftPanel>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::WindowFlags(kPanelFlags));
    setAttribute(Qt::WA_TranslucentBackground);
    ui->widget_allMic->hide();
    ui->snowWidget->hide();
    initLuckyBags();
    initFestivalPopups();
    buildFixedPages();
    buildStampPage();
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &vGiftPanel::sltCheckIfShowWholeMicBtn);
    buildNoblePage();
    setupReceiverBox();
    if (!m_headline) {
        // Owned twice, by the shared pointer and as a child of the panel. The member is released
        // before the QWidget base deletes its children, so the headline is deleted once, provided
        // no other copy of the pointer outlives the panel.
        m_headline = QSharedPointer<vHeadlineProgress>::create(this);
        m_headline->move(0, 0);
        m_headline->hide();
    }
    connect(ui->radioButton_giftBox, &QAbstractButton::clicked, this, &vGiftPanel::sltGiftBoxTabToggled);
    ui->radioButton_giftBox->setVisible(vGiftManager::getInstance()->isPanelFlag());
    vGiftManager::getInstance()->updateGiftBoxs();
    m_toast = new LabelToastAuto(this);
    m_toast->setStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:18px;"
                                          "font: 12px Microsoft YaHei;padding-left:8px;padding-right:8px;"));
    m_toast->setPadding(8);
    m_toast->setFixedHeight(36);
    m_toast->hide();
    // Showing, hiding, moving or resizing one of these parts changes the window mask, which
    // eventFilter rebuilds. updateClickShape dereferences all three, so none may be null from here
    // on.
    for (QWidget* part : { static_cast<QWidget*>(ui->snowWidget), static_cast<QWidget*>(m_headline.data()),
                           static_cast<QWidget*>(m_toast) })
        part->installEventFilter(this);
    connectPanel();
    // Runs once here and again at each configuration change, on a panel that may already have its
    // tabs.
    loadTabConfig();
    connect(VSystemConfigMgr::getInstance(), &VSystemConfigMgr::sigChangeSystemConfigData, this,
            &vGiftPanel::loadTabConfig);
}

// Defined here because the unique_ptr needs the complete Ui::vGiftPanel, which the header only
// declares.
vGiftPanel::~vGiftPanel() = default;

void vGiftPanel::connectPanel()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &vGiftPanel::sltStackWidCurrentChanged);
    connect(gifts, &vGiftManager::sigGiftBoxInfoUpdate, this, &vGiftPanel::sltGiftBoxInfoUpdate);
    connect(gifts, &vGiftManager::sigSendLuckyBag, this, &vGiftPanel::sltSendTanabataLuckBagHandle);
    connect(gifts, &vGiftManager::sigUseLuckyBagHelper, this, &vGiftPanel::sltUseLuckyBagHelper);
    VLiveSession* session = VLiveSession::getInstance();
    // The lambda picks the overload with a position; sltShowToast has two.
    connect(session, &VLiveSession::sigShowGiftToast, this,
            [this](const QString& text, const QPoint& pos) { sltShowToast(text, pos); });
    connect(session, &VLiveSession::sigLiveListUpdated, this, [this] { sltCheckIfShowWholeMicBtn(); });
    // The button only forwards its click, so the checkbox alone holds the whole-mic state. Its
    // toggled signal also covers changes made in code, such as the reset in showPanel.
    connect(ui->pushButton_wholeMic, &QPushButton::clicked, ui->checkBox_all, &QCheckBox::click);
    connect(ui->checkBox_all, &QCheckBox::toggled, this, &vGiftPanel::onSendAllToggled);
}

// Prepares tabs, receivers and place while the window may still be hidden, then shows it and
// places the popups, which depend on where the panel stands.
void vGiftPanel::showPanel(int openMode, const QString& userId, const QString& giftId)
{
    m_openMode = openMode;
    // For a cloaked user anonymous sending is switched on at each opening, and the manager's flag
    // is set only after the server confirms with code 1. Other users just have their current
    // status requested.
    if (vUserInfoManager::getInstance()->isMyWarriorCloak()) {
        UserCmd_updateAnonymous(true)
            .then(this,
                  [](const KxServerResponse& reply) {
                      if (reply.code == 1) {
                          qInfo().noquote() << QStringLiteral("请求设置用户匿名送礼状态成功:%1").arg(1);
                          vGiftManager::getInstance()->setAnonymousSend(true);
                          return;
                      }
                      giftPanelAnonymousFailed(reply.code, reply.text);
                  })
            .fail(this, [](const KxPromiseError& error) { giftPanelAnonymousFailed(error.code(), error.message()); });
    } else {
        ui->widget_anonymous->requestAnonymousStatus();
    }
    vUserInfoManager::getInstance()->requestWallet();
    vGiftManager::getInstance()->updateWeekStarTag();
    vGiftManager::getInstance()->updateBagGoodsInfo(giftId);
    if (m_giftTabPage)
        m_giftTabPage->selectGift(1);
    // Emits toggled only if the box was checked, so sigSelectedSendAll goes out only on a real
    // change.
    ui->checkBox_all->setChecked(false);
    openTab(openMode, giftId);
    refreshStampTab();
    updateStampRedDot();
    requestPackageRedDot();
    // Must come before selectReceiver: it empties and refills the box, which would discard a
    // choice made earlier.
    refreshReceivers();
    selectReceiver(userId);
    refreshNobleTab();
    vGiftManager::getInstance()->updateGiftBoxs();
    if (QWidget* room = VLiveSession::pages().roomWindow())
        placeOver(room);
    show();
    // Shown again, it keeps its old place in the stacking: over the room.
    raise();
    activateWindow();
    positionGiftBoxPanel();
    positionPopups();
    positionWhenExists(m_loveSeason);
    m_luckyBagMgr->reloadAll();
    sltCheckIfShowWholeMicBtn();
}

// At its place in the room window, kept inside the room window and its screen.
void vGiftPanel::placeOver(const QWidget* room)
{
    // The offset counts from the room's top-left corner: a room at (100, 50) asks for (1070, 465),
    // which keptOver may then adjust.
    move(VDefaultPlacement::keptOver(QRect(room->frameGeometry().topLeft() + QPoint(970, 415), frameGeometry().size()),
                                     room));
}

// Open modes are not tab codes: mode 2 leads to tab 0, while mode 7 happens to match tab 7. Only
// these two pass giftId on to be selected.
void vGiftPanel::openTab(int openMode, const QString& giftId)
{
    switch (openMode) {
    case 1:
        ui->radioButton_package->toggle();
        return;
    case 3:
        ui->radioButton_stamp->toggle();
        return;
    case 2:
        toggleTab(0, giftId);
        return;
    case 7:
        toggleTab(7, giftId);
        return;
    case 1001: {
        // isHidden() is tested rather than isVisible(), because showPanel calls this before
        // show(), when no child of a hidden panel counts as visible. A missing or hidden default
        // tab falls back to tab 0.
        const QSharedPointer<vGiftTabInfo> tab = m_tabs.value(m_defaultTabCode);
        if (tab && tab->button && !tab->button->isHidden())
            tab->button->toggle();
        else
            toggleTab(0, QString());
        return;
    }
    default:
        return;
    }
}

// Switches to a configured tab; without it the current tab stays.
void vGiftPanel::toggleTab(int code, const QString& giftId)
{
    QAbstractButton* button = tabButton(code);
    if (!button)
        return;
    button->toggle();
    if (giftId.isEmpty())
        return;
    // The page is looked up when the timer fires instead of being captured, so a tab configuration
    // reloaded within the 20 ms is respected. With the panel as context, the call is dropped if
    // the panel is destroyed first.
    QTimer::singleShot(20, this, [this, code, giftId] {
        if (vGiftScroll* page = tabPage(code))
            page->selectGiftById(giftId);
    });
}

// An empty id changes nothing. An id that isn't in the box still switches whole-mic off but keeps
// the current receiver.
void vGiftPanel::selectReceiver(const QString& userId)
{
    if (userId.isEmpty())
        return;
    ui->checkBox_all->setChecked(false);
    const int index = ui->comboBox_user->findText(userId, Qt::MatchExactly);
    if (index >= 0)
        ui->comboBox_user->setCurrentIndex(index);
}

// The box entries hold raw user ids; two labels laid over the box show the avatar and nickname
// instead. The rest of the class can therefore use the box text as the id.
void vGiftPanel::setupReceiverBox()
{
    QComboBox* box = ui->comboBox_user;
    // setItemDelegate takes no ownership, so the box is made the parent.
    box->setItemDelegate(new vSendGiftDelegate(box));
    box->view()->setFixedWidth(147);
    // The view's parent is the drop-down's own window, which needs its flags and translucency set
    // separately from the panel's.
    if (QWidget* dropDown = box->view()->parentWidget()) {
        dropDown->setWindowFlags(Qt::WindowFlags(kDropDownFlags));
        dropDown->setAttribute(Qt::WA_TranslucentBackground);
    }
    const QString style = giftPanelScrollbarStyle();
    if (!style.isEmpty())
        box->view()->setStyleSheet(style);
    auto* avatar = new QLabel(box);
    avatar->setObjectName(QLatin1String(kReceiverAvatar));
    avatar->setGeometry(4, 2, 20, 20);
    avatar->setStyleSheet(QStringLiteral("QLabel { border-radius:10px; }"));
    avatar->setScaledContents(true);
    auto* name = new QLabel(box);
    name->setObjectName(QLatin1String(kReceiverName));
    name->setGeometry(30, 0, 55, box->height());
    name->setStyleSheet(QStringLiteral("QLabel { font:11px Microsoft YaHei UI; color:white;}"));
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Queued, so labels follow once the running code is done. Reopening a filled box posts -1 from
    // clear(), 0 from the first addItem and perhaps 3 from selectReceiver; handled in that order,
    // the labels end on entry 3.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &vGiftPanel::updateReceiverLabels,
            Qt::QueuedConnection);
    // Connected directly, unlike the labels, so m_selectedUserId is current as soon as the box
    // changes.
    connect(box, &QComboBox::currentTextChanged, this, &vGiftPanel::onReceiverTextChanged);
    connect(vGiftManager::getInstance(), &vGiftManager::sigSelectedSendAll, this, [avatar, name](bool status) {
        avatar->setVisible(!status);
        name->setVisible(!status);
    });
}

// The first id added to the emptied box becomes current, so the sort order decides the default
// receiver. The user's own id is taken out first; with nobody else online the box stays empty.
void vGiftPanel::refreshReceivers()
{
    ui->comboBox_user->clear();
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    QVector<QString> ids = vRoomInfoManager::getInstance()->getOnlineUserIds(roomId);
    ids.removeAll(giftPanelUserId());
    sortUserIdsByList(ids, VLiveSession::room().getCurrentAnchorIds());
    for (const QString& id : qAsConst(ids))
        ui->comboBox_user->addItem(id);
}

void vGiftPanel::updateReceiverLabels(int index)
{
    auto* avatar = ui->comboBox_user->findChild<QLabel*>(QLatin1String(kReceiverAvatar));
    auto* name = ui->comboBox_user->findChild<QLabel*>(QLatin1String(kReceiverName));
    // A queued index can be out of date: the box may have been cleared since, as closeEvent does.
    // Such an index blanks the labels and reports an empty receiver.
    if (index < 0 || index >= ui->comboBox_user->count()) {
        avatar->clear();
        name->clear();
        emit vGiftManager::getInstance()->sigSelectedSendUser(QString());
        return;
    }
    const QString userId = ui->comboBox_user->itemText(index);
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!user) {
        name->setText(userId);
        return;
    }
    QPixmap picture;
    QString nick;
    // A cloaked user gets a fixed picture and text, so neither the avatar nor the nickname appears
    // in the box.
    if (user->isWarriorCloak()) {
        picture = QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png"));
        nick = QStringLiteral("身披勇士斗篷的用户");
    } else {
        const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
        picture = kxUtility::checkImageSize(path, QSize(20, 20), false);
        nick = user->getNickName();
    }
    avatar->setPixmap(kxUtility::generatePixmap(picture, QSize(20, 20), 20));
    // Cuts the nickname to the label's 55 pixels, ending it with an ellipsis.
    name->setText(name->fontMetrics().elidedText(nick, Qt::ElideRight, name->width()));
    emit vGiftManager::getInstance()->sigSelectedSendUser(userId);
}

// Clearing the box also arrives here, with an empty text, so the stored receiver and those
// listening are reset when the panel closes.
void vGiftPanel::onReceiverTextChanged(const QString& text)
{
    m_selectedUserId = text;
    if (m_starMoonBar)
        m_starMoonBar->setReceiverId(m_selectedUserId);
    emit vSignalsMgr::getInstance()->sigRecvIdChanged(text);
    qInfo().noquote() << QStringLiteral("设置送礼对象") << text;
}

void vGiftPanel::onSendAllToggled(bool checked)
{
    ui->pushButton_wholeMic->setStyleSheet(checked ? QStringLiteral("color:black;") : QStringLiteral("color:white;"));
    ui->widget_allMic->setVisible(checked);
    // Stored before the signal goes out, so a slot that calls isSendAll() sees the new value.
    m_sendAll = checked;
    emit vGiftManager::getInstance()->sigSelectedSendAll(checked, m_selectedUserId);
    qInfo().noquote() << QStringLiteral("设置送全麦") << checked;
}

// The switch shows only in rooms of type 2, off the stamp tab, and when someone other than the
// user is live. With liveList [a, me] and liveUserId a, the list becomes [a, me, a], then [a, me],
// then [a], so it shows; with only me it hides.
void vGiftPanel::sltCheckIfShowWholeMicBtn()
{
    const VLiveSession* session = VLiveSession::getInstance();
    if (ui->radioButton_stamp->isChecked() || session->roomType != 2) {
        ui->frame_sendAll->hide();
        return;
    }
    QStringList ids = session->liveList;
    if (!session->liveUserId.isEmpty())
        ids << session->liveUserId;
    ids.removeDuplicates();
    ids.removeAll(giftPanelUserId());
    ui->frame_sendAll->setVisible(!ids.isEmpty());
}

// The dot is hidden before asking, so it stays off when the request fails or the bit is missing.
// The data is tested as a bit mask: 0x4001 shows the dot, 0x0001 doesn't. The two fail handlers
// differ in the type of error they take.
void vGiftPanel::requestPackageRedDot()
{
    ui->label_package_red->hide();
    MyCmd_getTipsData(kPackageTipsType)
        .then(this,
              [this](const KxServerResponse& reply) {
                  if (reply.code == 1 && reply.pbMsg
                      && (reply.pbMsg->intValue(QStringLiteral("data")) & kPackageTipsType))
                      ui->label_package_red->show();
              })
        .fail(this,
              [](const KxPromiseError& error) {
                  qInfo().noquote() << "MyCmd_getTipsData fail" << error.message() << error.code();
              })
        .fail(this, [](const QString& text) { qInfo().noquote() << QStringLiteral("MyCmd_getTipsData失败: ") + text; });
}

// The dot shows while the number stored for this user is below the configured one. With 3
// configured and 2 stored it shows; once writeStampRedDot stores 3 it stays off until the
// configuration is raised to 4. A user with nothing stored counts as 0, and so does a configured
// text that isn't a number.
void vGiftPanel::updateStampRedDot()
{
    const int threshold
        = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_STAMP_RED_DOT).value.trimmed().toInt();
    const IniSettings settings(QStringLiteral("CvsettingTemp.ini"));
    const int stored = settings.getValue(giftPanelUserId(), QStringLiteral("StampRed"), QStringLiteral("0")).toInt();
    ui->label_stamp_red->setVisible(stored < threshold);
}

// Stores the configured number itself rather than a flag, which is what lets a later, higher
// number bring the dot back.
void vGiftPanel::writeStampRedDot()
{
    const int threshold
        = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_STAMP_RED_DOT).value.trimmed().toInt();
    IniSettings settings(QStringLiteral("CvsettingTemp.ini"));
    settings.setValue(giftPanelUserId(), QStringLiteral("StampRed"), QString::number(threshold));
    ui->label_stamp_red->hide();
}

// Takes a global position but uses only its height: the toast keeps to the left edge with its
// bottom on that point. A mapped y of 200 puts the 36-pixel toast at 164. Moving it also updates
// the mask through eventFilter.
void vGiftPanel::sltShowToast(QString text, QPoint pos)
{
    const QPoint mapped = mapFromGlobal(pos);
    m_toast->move(0, mapped.y() - m_toast->height());
    m_toast->showToast(text);
}

void vGiftPanel::sltShowToast(QString text)
{
    sltShowToast(text, QPoint());
}

void vGiftPanel::showHornChooser(QString giftId)
{
    // One chooser per panel, a window of its own in the panel's tree.
    auto* chooser = findChild<HornRandom*>(QString(), Qt::FindDirectChildrenOnly);
    if (!chooser) {
        chooser = new HornRandom(this);
        chooser->setWindowFlags(chooser->windowFlags() | Qt::Window);
    }
    // Requested at every call, since a reused chooser may still hold another gift.
    chooser->requestContents(giftId);
    // Over the room window when there is one.
    VLiveSession::pages().centerOnLivePanel(chooser, 0);
    chooser->show();
    chooser->raise();
}

void vGiftPanel::mousePressEvent(QMouseEvent* e)
{
    if (rect().contains(e->pos()) && e->button() == Qt::LeftButton) {
        m_dragging = true;
        // Keeps the distance from the cursor to the window corner. Pressed at (500, 300) with the
        // corner at (450, 280), the offset is (50, 20); moving the cursor to (510, 300) puts the
        // corner at (460, 280).
        m_dragOffset = e->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(e);
}

void vGiftPanel::mouseMoveEvent(QMouseEvent* e)
{
    // The flag limits dragging to presses that began on the panel itself, not on a child that took
    // the press.
    if ((e->buttons() & Qt::LeftButton) && m_dragging)
        move(e->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(e);
}

void vGiftPanel::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

// Turns the vertical wheel into horizontal steps while the cursor is over the scroll area. Its
// geometry() is relative to its parent, so the position is first mapped into the frame. The event
// is accepted everywhere, so it doesn't pass on to a parent.
void vGiftPanel::wheelEvent(QWheelEvent* e)
{
    const QPoint inFrame = ui->frame->mapFrom(this, e->position().toPoint());
    if (ui->scrollArea->geometry().contains(inFrame)) {
        ui->scrollArea->horizontalScrollBar()->triggerAction(
            e->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    }
    e->accept();
}

// Tells event() whether the focus went to one of the panel's own popups, in which case the panel
// must stay open.
bool vGiftPanel::popupIsActive() const
{
    QWidget* active = QApplication::activeWindow();
    if (m_giftBoxPanel && m_giftBoxPanel == active)
        return true;
    if (m_luckyBagMgr && m_luckyBagMgr->activeLuckyBag())
        return true;
    const QList<QWidget*> festival { m_tanabata, m_weekStar, m_midAutumn, m_midAutumnSpecial, m_loveSeason };
    // Popups not yet created are null entries in the list, so without the check on active a
    // missing active window would match one of them.
    return active && festival.contains(active);
}

// Only watches: the event still goes on to its part.
bool vGiftPanel::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        updateClickShape();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void vGiftPanel::updateClickShape()
{
    // Applies a pending layout first, so the geometry read below is current.
    if (QLayout* box = layout())
        box->activate();
    QRegion shape(ui->frame->geometry());
    for (QWidget* part : { static_cast<QWidget*>(ui->snowWidget), static_cast<QWidget*>(m_headline.data()),
                           static_cast<QWidget*>(m_toast) }) {
        // isHidden() gives the part's own state, so a part counts even while the panel itself
        // isn't shown.
        if (!part->isHidden())
            shape |= part->geometry();
    }
    // The mask limits painting as well as clicks, so a part left out of the shape would be cut
    // off, not merely unclickable.
    setMask(shape);
}

// Closes the panel when it loses activation to anything but its own popups. The deactivation event
// then counts as handled and doesn't reach QWidget::event.
bool vGiftPanel::event(QEvent* e)
{
    if (e->type() == QEvent::Show)
        updateClickShape();
    if (e->type() != QEvent::WindowDeactivate || popupIsActive())
        return QWidget::event(e);
    // Deferred to the next pass of the event loop, so the window isn't closed while its own event
    // is being handled.
    QTimer::singleShot(0, this, [this] {
        close();
        closeAllPopups();
    });
    return true;
}

// Runs twice on deactivation, from closeEvent and then from the timer in event(), so it must
// tolerate popups that are already closed.
void vGiftPanel::closeAllPopups()
{
    if (m_giftBoxPanel && m_giftBoxPanel->isVisible())
        m_giftBoxPanel->close();
    closePopups();
    if (m_loveSeason->isVisible())
        m_loveSeason->close();
}

void vGiftPanel::closeEvent(QCloseEvent* e)
{
    // Resets the receiver through onReceiverTextChanged; showPanel fills the box again at the next
    // opening.
    ui->comboBox_user->clear();
    closeAllPopups();
    e->accept();
}
