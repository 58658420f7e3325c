/*
 * Builds and runs the card that shows one user's profile and offers friend, follow, chat, report
 * and room actions. The constructor creates the widgets, stores the user id and only then fills
 * them, because the filling code uses both. Texts and levels come from the record in
 * vUserInfoManager. Pictures not yet on disk and the guard badge arrive later, by signal or
 * promise, and the slots drop signals about other users. The card's shape is computed anew when it
 * is shown or refreshed while visible. Actions go out through the live session's ports, the
 * signals manager and the report dialog.
 */
#include "VUserInfoPanel.h"

#include "kxUtility.h"
#include "stEnterRoom.h"
#include "vAchieveLeveIIcon.h"
#include "VGlobalConfig.h"
#include "VImageFrameInfoListMgr.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VNewUserMedalWidget.h"
#include "VPagePort.h"
#include "VPaintedShape.h"
#include "vRoomInfoManager.h"
#include "VRoomPort.h"
#include "VRoomReportUserWidget.h"
#include "VSexAndAgeWidget.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

constexpr int kCardLogoSide = 82;

// The selectors match object names, not member names, so a widget renamed in the build methods
// silently loses its style. Sizes here depend on the geometry set there: the radius of 43 turns
// the 86 pixel frame_logoStyle into a circle.
const char kUserCardStyle[] = R"(
#VUserInfoPanel, #frame { background: white; border-radius: 6px; }
#widget_main { background: white; border-top-left-radius: 14px; border-top-right-radius: 14px;
  border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }
#pushButton_close { border: none; border-image: url(:/close.png); }
#pushButton_close:hover { background-color: rgb(237, 239, 242); border-radius: 4px; }
#radioButton_report { font: 12px "微软雅黑"; color: rgba(34,35,36,50%); background: transparent; }
#radioButton_report:hover { color: #FF4C88; }
#radioButton_report::indicator { width: 14px; height: 14px; image: url(:/ic_jubao.png); }
#radioButton_report::indicator:hover { image: url(:/ic_jubao1.png); }
#label_slogan { font: 12px "微软雅黑"; color: rgba(34,35,36,50%); }
#label_logo { background: white; border-radius: 40px; }
#frame_logoStyle { background: white; border: 2px solid white; border-radius: 43px; }
#label_charm, #label_funlevel, #label_level { font: 12px; color: rgba(35,33,41,1); }
#label_userNickName { font: 75 18px "微软雅黑"; }
#label_idLb, #label_id { font: 75 12px; color: #8E8E93; }
#widget_button QPushButton { border: none; border-radius: 0px; font: 16px "微软雅黑"; color: rgba(22,214,186,1); }
#widget_button QPushButton:hover { background-color: rgb(237,239,242); }
#pushButton_addFri:hover { border-bottom-left-radius: 6px; }
#pushButton_greeting:hover { border-bottom-right-radius: 6px; }
#widget_liveroombutton { border-top-left-radius: 10px; border-bottom-left-radius: 10px; }
)";

// The avatar is prepared at the side length of label_logo, with half of it, 41, passed as the
// radius.
QPixmap cardLogoDisc(const QString& path)
{
    return kxUtility::generatePixmap(QPixmap(path), QSize(kCardLogoSide, kCardLogoSide), kCardLogoSide / 2);
}

// A zero offset spreads the shadow evenly on all sides. The widget takes ownership of the effect
// and holds one at a time, so a second call for the same widget replaces the first shadow.
void addCardShadow(QWidget* widget, qreal blur)
{
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setOffset(0, 0);
    shadow->setColor(Qt::black);
    shadow->setBlurRadius(blur);
    widget->setGraphicsEffect(shadow);
}

// The parent owns the child, so none of the widgets made here is deleted by hand. The object name
// is what ties the child to its rules in kUserCardStyle.
template <typename T> T* cardChild(QWidget* parent, const char* name)
{
    auto* child = new T(parent);
    child->setObjectName(QLatin1String(name));
    return child;
}

// A child with absolute geometry holding a horizontal layout.
QHBoxLayout* cardRow(QWidget* parent, const char* name, const QRect& geometry, int spacing, QWidget*& row,
                     const QMargins& margins = QMargins())
{
    // Row is a reference to the caller's pointer, set before this returns, so the caller can
    // create children in the row straight afterwards.
    row = cardChild<QWidget>(parent, name);
    row->setGeometry(geometry);
    // Passing the row to the constructor installs the layout on it, and the row then owns the
    // layout.
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    return layout;
}

QLabel* fixedCardLabel(QWidget* parent, const char* name, int w, int h)
{
    auto* label = cardChild<QLabel>(parent, name);
    label->setFixedSize(w, h);
    return label;
}

} // namespace

VUserInfoPanel::VUserInfoPanel(const QString& userId, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground);
    // A graphics effect draws a widget together with its children. The shadow is therefore put on
    // the childless frame, which has the same geometry as widget_main and lies behind it, and the
    // card's content is not drawn through the effect.
    addCardShadow(frame, 5);
    addCardShadow(frame_logoStyle, 4);
    // Stays hidden until showGuardBadge has an answer that calls for a badge.
    widget_fansGroup->hide();
    // Has to precede setAvatar, because showUserData compares the id it is given with m_userId and
    // returns without filling anything when they differ.
    m_userId = userId;
    setAvatar(userId);
    // May be null when the user is not known yet; onReportClicked then falls back to the id.
    m_record = vUserInfoManager::getInstance()->getUserInfo(userId);
    connectActions();
}

VUserInfoPanel::~VUserInfoPanel() = default;

void VUserInfoPanel::buildForm()
{
    setObjectName(QStringLiteral("VUserInfoPanel"));
    setWindowTitle(QStringLiteral("资料"));
    setFixedSize(374, 404);
    // Siblings created later are stacked above earlier ones, so the order of creation in this
    // method matters: frame lies behind widget_main, and the noble background, avatar and close
    // button lie in front of it.
    frame = cardChild<QFrame>(this, "frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setGeometry(2, 44, 370, 356);
    widget_main = cardChild<QWidget>(this, "widget_main");
    widget_main->setAttribute(Qt::WA_StyledBackground);
    widget_main->setGeometry(2, 44, 370, 356);

    label_slogan = cardChild<QLabel>(widget_main, "label_slogan");
    label_slogan->setGeometry(32, 130, 306, 61);
    label_slogan->setAlignment(Qt::AlignCenter);
    label_slogan->setWordWrap(true);
    // The slogan is the user's own text; as plain text, any tags in it are shown as typed and not
    // interpreted.
    label_slogan->setTextFormat(Qt::PlainText);
    buildMedalRow();
    buildIdRow();
    label_userNickName = cardChild<QLabel>(widget_main, "label_userNickName");
    label_userNickName->setGeometry(0, 68, 370, 24);
    label_userNickName->setAlignment(Qt::AlignCenter);
    // A separator one pixel high at y 299, directly above the button bar that starts at 300. The
    // code that shows and hides the buttons switches it as well.
    label = cardChild<QLabel>(widget_main, "label");
    label->setGeometry(0, 299, 370, 1);
    label->setStyleSheet(QStringLiteral("background: rgba(34,35,36,10%);"));
    buildButtonBar();
    // The page port supplies this widget and the guard badge. Both are used immediately after
    // creation, so the port has to return a real widget for each.
    widget_liveroombutton = VLiveSession::pages().makeRoomButton(widget_main);
    widget_liveroombutton->setObjectName(QStringLiteral("widget_liveroombutton"));
    widget_liveroombutton->setCursor(Qt::PointingHandCursor);
    widget_liveroombutton->setFixedSize(80, 23);
    // 295 plus the width of 80 gives 375, five pixels more than widget_main's 370. The parent
    // clips the rest, so the button sits flush with the right edge, which is why only its left
    // corners are rounded.
    widget_liveroombutton->move(295, 50);

    label_imageBG = cardChild<QLabel>(this, "label_imageBG");
    label_imageBG->setGeometry(2, 0, 370, 67);
    pushButton_close = cardChild<QPushButton>(this, "pushButton_close");
    pushButton_close->setGeometry(340, 54, 22, 22);
    pushButton_close->setCursor(Qt::PointingHandCursor);
    pushButton_close->setToolTip(QStringLiteral("关闭"));
    frame_logoStyle = cardChild<QFrame>(this, "frame_logoStyle");
    frame_logoStyle->setGeometry(143, 7, 86, 86);
    label_logo = cardChild<QLabel>(this, "label_logo");
    // Shares its centre with frame_logoStyle: 145 + 41 and 143 + 43 both give 186 across, and 9 +
    // 41 and 7 + 43 both give 50 down. A ring of two pixels stays visible around the avatar.
    label_logo->setGeometry(145, 9, kCardLogoSide, kCardLogoSide);
    label_logo->setScaledContents(true);
    label_userImageFrame = cardChild<QLabel>(this, "label_userImageFrame");
    label_userImageFrame->setGeometry(138, 4, 98, 98);
    widgetFlash = cardChild<WidgetFlash>(this, "widgetFlash");
    widgetFlash->setGeometry(136, 0, 102, 102);
    radioButton_report = cardChild<QRadioButton>(this, "radioButton_report");
    radioButton_report->setText(QStringLiteral("举报"));
    // Without a checked state the radio button works as a plain push button: it still emits
    // clicked, and never stays selected after the report dialog was opened.
    radioButton_report->setCheckable(false);
    radioButton_report->setCursor(Qt::PointingHandCursor);
    radioButton_report->setGeometry(12, 54, 52, 20);
    setStyleSheet(QLatin1String(kUserCardStyle));
}

void VUserInfoPanel::buildIdRow()
{
    QHBoxLayout* row = cardRow(widget_main, "widget_idInfo", QRect(0, 95, 370, 35), 6, widget_idInfo);
    // This expanding spacer and its twin at the end keep the row centred. Hidden widgets take no
    // room in the layout, so the remaining items close up whichever badges the user lacks.
    row->addItem(new QSpacerItem(79, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_noble = fixedCardLabel(widget_idInfo, "label_noble", 26, 26);
    widget_achieve = cardChild<vAchieveLeveIIcon>(widget_idInfo, "widget_achieve");
    widget_achieve->setFixedSize(25, 25);
    widget_fansGroup = VLiveSession::pages().makeGuardBadge(widget_idInfo);
    widget_fansGroup->setObjectName(QStringLiteral("widget_fansGroup"));
    widget_fansGroup->setFixedSize(52, 18);
    widget_sex_age = cardChild<VSexAndAgeWidget>(widget_idInfo, "widget_sex_age");
    widget_sex_age->setFixedSize(31, 14);
    label_vip = fixedCardLabel(widget_idInfo, "label_vip", 16, 16);
    label_vip->setPixmap(QPixmap(QStringLiteral(":/tags_ic_vip@3x.png")));
    label_vip->setScaledContents(true);
    label_idLb = fixedCardLabel(widget_idInfo, "label_idLb", 14, 14);
    label_idLb->setStyleSheet(QStringLiteral("border-image: url(:/ic_id.png);"));
    label_cuteNumber = fixedCardLabel(widget_idInfo, "label_cuteNumber", 14, 14);
    label_cuteNumber->setScaledContents(true);
    label_id = cardChild<QLabel>(widget_idInfo, "label_id");
    label_id->setFixedHeight(12);
    label_id->setTextFormat(Qt::PlainText);
    // The order of this list is the order from left to right. The casts give the elements one
    // common type, without which the braces could not be deduced as a list to loop over.
    for (QWidget* item :
         { static_cast<QWidget*>(label_noble), static_cast<QWidget*>(widget_achieve), widget_fansGroup,
           static_cast<QWidget*>(widget_sex_age), static_cast<QWidget*>(label_vip), static_cast<QWidget*>(label_idLb),
           static_cast<QWidget*>(label_cuteNumber), static_cast<QWidget*>(label_id) })
        row->addWidget(item);
    row->addItem(new QSpacerItem(79, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void VUserInfoPanel::buildMedalRow()
{
    QHBoxLayout* row = cardRow(widget_main, "widget_medalInfo", QRect(0, 190, 370, 100), 15, widget_medalInfo);
    row->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    struct Column
    {
        const char* column;
        const char* box;
        const char* caption;
        const char* text;
        int x;
        // Address of the member that receives the medal, so the loop can fill three different
        // members from one table.
        VNewUserMedalWidget** medal;
    };
    // The x values place a caption 66 wide in a column 80 wide: 0 puts it at the left, 7 centres
    // it since (80 - 66) / 2 is 7, and 14 puts it at the right since 14 + 66 is 80.
    const Column columns[]
        = { { "widget_charm", "widget_charmBox", "label_charm", "魅力值", 0, &widget_charmBox },
            { "widget_funlevel", "widget_funLevelBox", "label_funlevel", "财富值", 7, &widget_funLevelBox },
            { "widget_level", "widget_levelBox", "label_level", "经验值", 14, &widget_levelBox } };
    for (const Column& spec : columns) {
        auto* column = cardChild<QWidget>(widget_medalInfo, spec.column);
        column->setFixedSize(80, 100);
        *spec.medal = cardChild<VNewUserMedalWidget>(column, spec.box);
        (*spec.medal)->move(spec.x, 10);
        auto* caption = cardChild<QLabel>(column, spec.caption);
        // The captions are Chinese text in narrow literals; decoding them as Latin-1, as is done
        // for the object names, would garble them.
        caption->setText(QString::fromUtf8(spec.text));
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(spec.x, 80, 66, 16);
        row->addWidget(column);
    }
    row->addItem(new QSpacerItem(30, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void VUserInfoPanel::buildButtonBar()
{
    // The bar ends at 300 + 60 = 360, four pixels below widget_main's height of 356. The bottom
    // margin of 4 keeps the buttons inside the visible part and leaves them exactly their fixed
    // height of 56.
    QHBoxLayout* bar
        = cardRow(widget_main, "widget_button", QRect(0, 300, 370, 60), 0, widget_button, QMargins(0, 0, 0, 4));
    auto button = [this, bar](const char* name, const char* text, const char* icon) {
        auto* pushButton = cardChild<QPushButton>(widget_button, name);
        pushButton->setText(QString::fromUtf8(text));
        if (icon) {
            pushButton->setIcon(QIcon(QLatin1String(icon)));
            pushButton->setIconSize(QSize(24, 24));
        }
        pushButton->setFixedHeight(56);
        // Expanding across lets the buttons that are visible share the full width, so the bar
        // stays filled when showButtons hides some of them.
        pushButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        pushButton->setCursor(Qt::PointingHandCursor);
        bar->addWidget(pushButton);
        return pushButton;
    };
    pushButton_addFri = button("pushButton_addFri", "好友", ":/jhy_ic.png");
    pushButton_concern = button("pushButton_concern", "关注", nullptr);
    pushButton_greeting = button("pushButton_greeting", "打招呼", ":/ic_dzh.png");
    pushButton_chating = button("pushButton_chating", "聊天", nullptr);
}

void VUserInfoPanel::connectActions()
{
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(radioButton_report, &QRadioButton::clicked, this, &VUserInfoPanel::onReportClicked);
    connect(pushButton_addFri, &QPushButton::clicked, this, &VUserInfoPanel::onAddFriendClicked);
    connect(pushButton_concern, &QPushButton::clicked, this, &VUserInfoPanel::onFollowClicked);
    // Greeting and chatting lead to the same action; showButtons picks which of the two is offered
    // from the friend status.
    connect(pushButton_greeting, &QPushButton::clicked, this, &VUserInfoPanel::onChatClicked);
    connect(pushButton_chating, &QPushButton::clicked, this, &VUserInfoPanel::onChatClicked);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestConcernFinsh, this,
            &VUserInfoPanel::sltRequestConcernFinsh);
    connect(vUserImageInfoManager::getInstance(), &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            &VUserInfoPanel::sltToShowImage);
    // The room button is a widget of a higher area: its signal by name.
    if (widget_liveroombutton->metaObject()->indexOfSignal("sigSendRoomState(QString)") >= 0)
        connect(widget_liveroombutton, SIGNAL(sigSendRoomState(QString)), this,
                SLOT(sltUserPanelToEnterLiveRoom(QString)));
}

// Fills the whole card, not just the avatar. Without a record it returns early, and the card keeps
// the empty widgets from buildForm.
void VUserInfoPanel::setAvatar(const QString& userId)
{
    const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!record)
        return;
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(userId, E_LoadImage_Avatar);
    // A path can be known before its file is there, so both are checked. Otherwise the download is
    // requested and the picture is set by sltToShowImage.
    if (!path.isEmpty() && QFileInfo::exists(path))
        label_logo->setPixmap(cardLogoDisc(path));
    else
        images->downLoadImageBySignals(userId, E_LoadImage_Avatar, true);
    setHeadFrame(userId);
    showUserData(userId);
    VLiveSession::pages().setRoomButtonUser(widget_liveroombutton, userId);
}

// Ends in one of three states: no head frame, with the plain white ring shown; an animated frame
// in widgetFlash; or a still frame in label_userImageFrame. Each branch stops or clears what
// another state may have left on the card.
void VUserInfoPanel::setHeadFrame(const QString& userId)
{
    const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString frameId = record ? record->getHeadFrameId() : QString();
    if (frameId.isEmpty()) {
        frame_logoStyle->show();
        label_userImageFrame->setPixmap(QPixmap());
        widgetFlash->stopFlash();
        return;
    }
    frame_logoStyle->hide();
    // An id that is not a number is looked up as 0, since toInt returns 0 when it fails.
    const VImageFrameInfo info = VImageFrameInfoListMgr::getInstance()->getInfoById(frameId.toInt());
    if (!info.animationName.isEmpty()) {
        label_userImageFrame->setPixmap(QPixmap());
        widgetFlash->playConfigFlash(info.animationName, 0.46f);
        return;
    }
    if (info.kind == 1)
        label_logo->setGeometry(141, 9, 88, 88);
    // The still picture comes back through sltToShowImage, even if an earlier card has already
    // loaded it.
    vUserImageInfoManager::getInstance()->downLoadImageBySignals(userId, E_LoadImage_HeadFrame, true);
    widgetFlash->stopFlash();
}

// Can be called again to refresh the card. An id other than the card's own, or a user without a
// record, leaves everything as it is.
void VUserInfoPanel::showUserData(const QString& userId)
{
    if (userId != m_userId)
        return;
    const auto record = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (!record)
        return;
    const bool own = userId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    showButtons(record->getLiveFocus(), own, record->getFriendStatus());
    showNoble(record->getNobleId());
    // Level 0 means there is nothing to show, and hiding the icon lets the centred row close up.
    if (record->getAchievementLevel() > 0) {
        widget_achieve->setAchieveLevel(record->getAchievementLevel());
        widget_achieve->show();
    } else {
        widget_achieve->hide();
    }
    showNameAndId(*record);
    widget_charmBox->setCharmLevel(record->getCharmLevel());
    widget_funLevelBox->setFunLevel(record->getFunLevel());
    widget_levelBox->setPlatformLevel(record->getLevel());
    widget_sex_age->setSexAndAge(record->getSex(), record->getAge());
    label_slogan->setText(record->getSlogan().isEmpty() ? QStringLiteral("老板很忙，什么都没写") : record->getSlogan());

    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString ownId = config->getConfig(QStringLiteral("userId"));
    const bool inRoom
        = vRoomInfoManager::getInstance()->isUserInRoom(config->getConfig(QStringLiteral("roomId")), ownId);
    // The badge is looked up against the current room when the logged-in user is in it, and
    // against that user's own id otherwise.
    showGuardBadge(m_userId, inRoom ? VLiveSession::getInstance()->getCurrentRoomId() : ownId);
    // A shown card refreshed: its noble background may differ.
    if (isVisible())
        reshape();
}

// What the card leaves out beside its avatar passes the clicks on; the
// avatar's place keeps them for a late head frame and its animation.
void VUserInfoPanel::reshape()
{
    vShapeToPainted(this, { widgetFlash });
}

// Sets the follow button first, then the friend buttons, and the own-card case last so that it
// overrides both. The line above the bar is shown whenever a branch puts up the follow or
// add-friend button.
void VUserInfoPanel::showButtons(bool followed, bool own, int friendStatus)
{
    if (followed || own) {
        pushButton_concern->hide();
    } else {
        pushButton_concern->show();
        label->show();
    }
    // Statuses -1, 2, 3 and 4 count as not being friends; any other value does. With 3 the card
    // offers adding and greeting, with 1 it offers chatting.
    const bool notFriends = friendStatus == -1 || (friendStatus >= 2 && friendStatus <= 4);
    if (notFriends) {
        pushButton_addFri->show();
        pushButton_greeting->show();
        pushButton_chating->hide();
        label->show();
        m_friendsLayout = false;
        pushButton_concern->setStyleSheet(
            QStringLiteral("#pushButton_concern:hover{background-color: rgb(237,239,242);}"));
    } else {
        pushButton_addFri->hide();
        pushButton_greeting->hide();
        pushButton_chating->show();
        // Remembered for sltRequestConcernFinsh, which hides the line above the bar after a follow
        // only in this layout.
        m_friendsLayout = true;
        // The hover background has to follow the card's rounded bottom corners. Alone in the bar
        // the chat button touches both; beside the follow button it touches only the right one,
        // and the follow button takes the left.
        if (followed) {
            pushButton_chating->setStyleSheet(QStringLiteral(
                "#pushButton_chating:hover{background-color: rgb(237,239,242);border-bottom-left-radius: "
                "6px;border-bottom-right-radius: 6px;}"));
        } else {
            pushButton_concern->setStyleSheet(QStringLiteral(
                "#pushButton_concern:hover{background-color: rgb(237,239,242);border-bottom-left-radius: 6px;}"));
            pushButton_chating->setStyleSheet(QStringLiteral(
                "#pushButton_chating:hover{background-color: rgb(237,239,242);border-bottom-right-radius: 6px;}"));
        }
    }
    // Runs last on purpose: the friend branch above may just have shown the chat button, and
    // nobody chats with themselves.
    if (own) {
        label->hide();
        pushButton_chating->hide();
    }
}

QRect VUserInfoPanel::nobleBackgroundGeometry(int nobleId)
{
    // Three ids use a taller background. For 110 it spans from -5 to 93, starting five pixels
    // above the card's top edge, where it is cut off; for 100 it spans from 0 to 67.
    const bool tall = nobleId == 90 || nobleId == 110 || nobleId == 120;
    return tall ? QRect(2, -5, 370, 98) : QRect(2, 0, 370, 67);
}

void VUserInfoPanel::showNoble(int nobleId)
{
    // The id is part of the resource name, so 90 gives noble_bg90.png. The background is set for
    // every id, while the small badge below needs an id of at least 1.
    label_imageBG->setStyleSheet(QStringLiteral("border-image: url(:/Noble/noble/noble_bg%1.png);").arg(nobleId));
    const QRect geometry = nobleBackgroundGeometry(nobleId);
    label_imageBG->move(geometry.topLeft());
    label_imageBG->setFixedSize(geometry.size());
    if (nobleId < 1) {
        label_noble->hide();
        return;
    }
    // The local path doubles as the target of the download, so a picture loaded once is found on
    // disk the next time.
    const QString path = vUserImageInfoManager::getNobleImagePath(nobleId, 2);
    if (QFileInfo::exists(path)) {
        setNoblePicture(path);
        return;
    }
    vUserImageInfoManager::getInstance()
        ->requestImage(path, VLiveSession::pages().nobleImageUrl(nobleId, 2), true)
        .then(this,
              [this](const QString& loaded) {
                  // An empty path means that no picture could be delivered, and the badge is then
                  // left as it was.
                  if (!loaded.isEmpty())
                      setNoblePicture(loaded);
              })
        .fail([] {});
}

void VUserInfoPanel::setNoblePicture(const QString& path)
{
    // Scaled to exactly the label's 26 by 26 pixels, because label_noble does not scale its
    // contents itself.
    label_noble->setPixmap(QPixmap(path).scaled(label_noble->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    label_noble->show();
}

// Only the four listed types have a colour of their own. Type 30 yields "color :rgb(143, 255,
// 138);", and an unlisted type such as 31 falls back to the default red.
QString VUserInfoPanel::vipNameStyle(int vipType)
{
    switch (vipType) {
    case 30:
        return QStringLiteral("color :rgb(%1, %2, %3);").arg(143).arg(255).arg(138);
    case 90:
        return QStringLiteral("color :rgb(%1, %2, %3);").arg(23).arg(191).arg(255);
    case 180:
        return QStringLiteral("color :rgb(%1, %2, %3);").arg(255).arg(130).arg(35);
    case 360:
        return QStringLiteral("color :rgb(%1, %2, %3);").arg(255).arg(69).arg(237);
    default:
        return QStringLiteral("color :#FF2040;");
    }
}

void VUserInfoPanel::showNameAndId(const vUserInfo& record)
{
    if (record.getVipLevel() > 0) {
        label_vip->show();
        label_userNickName->setStyleSheet(vipNameStyle(record.getVipType()));
        // The user's own text is escaped after the picture.
        label_userNickName->setTextFormat(Qt::RichText);
        label_userNickName->setText(QStringLiteral("<img src=\":/vip/vip/vip%1.png\">").arg(record.getVipType())
                                    + record.getNickName().toHtmlEscaped());
    } else {
        label_vip->hide();
        label_userNickName->setStyleSheet(QStringLiteral("color :#000000;"));
        // Set explicitly because an earlier refresh may have left the label in rich text mode.
        label_userNickName->setTextFormat(Qt::PlainText);
        label_userNickName->setText(record.getNickName());
    }

    // A cute number takes the place of the user id on the card and is coloured red; without one
    // the real id is shown in grey.
    const QString cuteNumber = record.getCuteNumber();
    if (cuteNumber.isEmpty()) {
        label_id->setText(m_userId);
        label_id->setStyleSheet(QStringLiteral("color: rgba(34,35,36,50%);"));
        label_cuteNumber->hide();
        return;
    }
    label_id->setText(cuteNumber);
    label_id->setStyleSheet(QStringLiteral("color :#FF2040;"));
    // Copied into the callback, so the path is looked up for the same user the picture was
    // requested for.
    const QString userId = m_userId;
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(userId, E_LoadImage_CuteIcon, true)
        .then(this,
              [this, userId] {
                  const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_CuteIcon);
                  if (!path.isEmpty() && QFileInfo::exists(path)) {
                      label_cuteNumber->setPixmap(QPixmap(path));
                      label_cuteNumber->show();
                      // Drawn in part after this late show, the card left
                      // the name and the number half shown.
                      update();
                  } else {
                      label_cuteNumber->clear();
                  }
              })
        .fail([] {});
}

// Matches exact values, not ranges: 30 shows the badge, while 31 or 0 hides it.
bool VUserInfoPanel::showsGuardBadge(int days)
{
    return days == 30 || days == 180 || days == 360 || days == 36000;
}

// Room types 1 and 2 take the group name of the room; every other type takes that of the logged-in
// user's own group.
QString VUserInfoPanel::guardGroupName(int roomType)
{
    if (roomType == 1 || roomType == 2)
        return VLiveSession::room().roomFansGroupName();
    return VLiveSession::room().ownFansGroupName();
}

void VUserInfoPanel::showGuardBadge(const QString& userId, const QString& anchorId)
{
    if (userId.isEmpty() || anchorId.isEmpty()) {
        widget_fansGroup->hide();
        return;
    }
    // Bound to the card: closeAllPanels may delete it before the reply.
    vUserInfoManager::isInFansGroup(anchorId, userId)
        .then(this,
              [this](int days) {
                  if (!showsGuardBadge(days)) {
                      widget_fansGroup->hide();
                      return;
                  }
                  // The room type is read when the reply arrives, not when the request was sent,
                  // so the name fits the room type of that moment.
                  VLiveSession::pages().setGuardBadge(widget_fansGroup,
                                                      guardGroupName(VLiveSession::getInstance()->roomType), days);
                  widget_fansGroup->show();
              })
        .fail([] {});
}

void VUserInfoPanel::onReportClicked()
{
    // Falls back to the id as the name when there was no record at construction. The dialog
    // identifies the user by the id alone.
    const QString name = m_record ? m_record->getNickName() : m_userId;
    VRoomReportUserWidget::getInstance()->openReport(m_userId, name, 19);
}

void VUserInfoPanel::onAddFriendClicked()
{
    qInfo().noquote() << QStringLiteral("(用户信息资料)添加好友") + m_userId;
    VLiveSession::im().addFriend(m_userId);
}

void VUserInfoPanel::onFollowClicked()
{
    qInfo().noquote() << QStringLiteral("(用户信息资料)关注功能") + m_userId;
    const QString userId = m_userId;
    VLiveSession::im()
        .addFollow(userId, true)
        .then(vSignalsMgr::getInstance(), [userId] { emit vSignalsMgr::getInstance()->sigRequestConcernFinsh(userId); })
        .fail([] {});
}

void VUserInfoPanel::onChatClicked()
{
    // Reading m_userId after close() works even for a widget that deletes itself on close, because
    // Qt defers that deletion to the event loop.
    close();
    VLiveSession::im().openChat(m_userId, 1);
}

void VUserInfoPanel::sltRequestConcernFinsh(QString userid)
{
    // The signal reaches every open card, whoever was followed, so each has to pick out its own
    // user.
    if (userid != m_userId)
        return;
    pushButton_concern->hide();
    if (m_friendsLayout)
        label->hide();
}

// Receives finished downloads for all users and picture kinds. Avatars are cut to the card's disc
// as in setAvatar; a head frame is stretched over its 98 pixel label; other kinds are ignored.
void VUserInfoPanel::sltToShowImage(QString userId, QString imagePath, E_LoadImageType pType)
{
    if (userId != m_userId)
        return;
    if (pType == E_LoadImage_Avatar) {
        label_logo->setPixmap(cardLogoDisc(imagePath));
    } else if (pType == E_LoadImage_HeadFrame) {
        label_userImageFrame->setScaledContents(true);
        label_userImageFrame->setPixmap(QPixmap(imagePath));
    }
}

// Connected by its name as a string in connectActions, so a renamed slot or a changed parameter
// type still compiles and fails only at run time.
void VUserInfoPanel::sltUserPanelToEnterLiveRoom(QString roomId)
{
    stEnterRoom room;
    room.roomId = roomId;
    room.bCheckSelfLive = true;
    VLiveSession::room().enterRoomByPanel(room);
}

void VUserInfoPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Distance from the card's corner to the cursor. Pressed at (500, 300) with the card at
        // (400, 200), it is (100, 100); a move to (520, 310) then puts the card at (420, 210).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void VUserInfoPanel::mouseMoveEvent(QMouseEvent* event)
{
    // The held button is tested as well as the flag, so the card does not stick to the cursor if a
    // release never reached it.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void VUserInfoPanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void VUserInfoPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    QWidget::keyPressEvent(event);
}

void VUserInfoPanel::closeEvent(QCloseEvent* event)
{
    // Close events arrive already accepted, so leaving this one untouched lets the card close.
    Q_UNUSED(event)
}

void VUserInfoPanel::showEvent(QShowEvent* event)
{
    // Done before the base class call and on every showing, since showUserData skips the shape
    // while the card is hidden.
    reshape();
    QWidget::showEvent(event);
}
