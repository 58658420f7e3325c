/*
 * Fills a popup with one row per group member and loads the pictures of each row. Both
 * setGroupInfo overloads feed showMembers, which stores the data, restyles the title and
 * background, replaces the rows and shows the window. A row gets its entry through setMemberInfo,
 * and pictures that have to be fetched arrive later in callbacks that end in showAvatar or
 * showNoble. A left press on the avatar runs from eventFilter through sigLogoClicked to
 * sltLogoClicked, which opens the user's panel.
 */
#include "vBroRoomUserListWidget.h"

#include "OnlineBroGroupInfo.h"
#include "PixmapUtils.h"
#include "RoomBorUserInfo.h"
#include "vBroRoomLayout.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vUserImageInfoManager.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// One kind for the cache path and the address, so the cached picture is the one asked for.
constexpr int kRowNobleKind = 3;

// The 48 by 48 rectangle repeats the size given to label_logo in setupUi, so the two have to
// change together.
QPixmap roundRowAvatar(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 48, 48), 48, true, 2, Qt::white);
}

void scaleInto(QLabel* label, const QPixmap& picture)
{
    // With the Ignored policy the picture's own size has no say in the label's size. The scaled
    // contents then stretch to the label's rectangle without keeping the aspect ratio, so pictures
    // should be about square.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    label->setPixmap(picture);
}

} // namespace

vBroRoomUserListItem::vBroRoomUserListItem(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // The filter needs label_logo, so setupUi has to run first. A QLabel has no clicked signal,
    // which is why its presses are watched from here.
    label_logo->installEventFilter(this);
    connect(this, &vBroRoomUserListItem::sigLogoClicked, this, &vBroRoomUserListItem::sltLogoClicked);
}

vBroRoomUserListItem::~vBroRoomUserListItem() = default;

void vBroRoomUserListItem::setupUi()
{
    setObjectName(QStringLiteral("vBroRoomUserListItem"));
    setWindowTitle(QStringLiteral("vBroRoomUserListItem"));
    resize(237, 62);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 237, 62);
    label_logo = vBroRoomLayout::placedLabel(widget, "label_logo", QRect(12, 7, 48, 48));
    label_logo->setStyleSheet(QStringLiteral("border-radius: 24px; border: none;"));
    label_job = vBroRoomLayout::placedLabel(widget, "label_job", QRect(68, 11, 51, 18));
    label_job->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_noble = vBroRoomLayout::placedLabel(widget, "label_noble", QRect(173, 5, 52, 52));
    // Stays hidden until showNoble has a picture that loads, so a member without nobility leaves
    // no empty mark.
    label_noble->hide();
    label_name = vBroRoomLayout::placedLabel(widget, "label_name", QRect(68, 34, 109, 28));
    // Nicknames are shown literally; with the default automatic format, a name that looks like
    // markup would be rendered as rich text.
    label_name->setTextFormat(Qt::PlainText);
    label_name->setWordWrap(true);
    label_name->setStyleSheet(QStringLiteral("color: #D8D8D8; font: 12px \"微软雅黑\";"));
}

// Written for a fresh row: showMembers builds a new one for each entry, so nothing from an earlier
// member is reset here. The entry is stored first because sltLogoClicked reads the user id from it
// later.
void vBroRoomUserListItem::setMemberInfo(const BroMemberEntry& entry)
{
    m_member = entry;
    label_job->setStyleSheet(
        QStringLiteral("image: url(:/BroGroup/BroGroup/broMemberLevel%1.png);").arg(m_member.position));
    // An id of 0 or less means no nobility mark. Otherwise a picture already on disk is shown at
    // once, and a request is made just when the file does not exist.
    if (m_member.nobleId > 0) {
        const QString path = vUserImageInfoManager::getNobleImagePath(m_member.nobleId, kRowNobleKind);
        if (QFileInfo::exists(path)) {
            showNoble(path);
        } else {
            const QString url = VLiveSession::pages().nobleImageUrl(m_member.nobleId, kRowNobleKind);
            // The request can outlive the row, for instance when the list is refilled while it
            // runs. The QPointer turns null once the row is destroyed, and the callback then does
            // nothing.
            QPointer<vBroRoomUserListItem> self(this);
            vUserImageInfoManager::getInstance()
                ->requestImage(path, url, true)
                .then(this,
                      [self](const QString& file) {
                          if (self)
                              self->showNoble(file);
                      })
                .fail(this, [] {});
        }
    }
    // A cloaked member gets a fixed name and picture, and the early return keeps the real nickname
    // and head image from being loaded into the row. The position badge and the nobility mark are
    // set before this point, so they appear here too.
    if (m_member.warriorCloak) {
        label_name->setText(QStringLiteral("身披勇士斗篷的用户"));
        showAvatar(QPixmap(QStringLiteral(":/Activity/Activity/annual_logo.png")));
        return;
    }
    label_name->setText(m_member.nickName);
    QPointer<vBroRoomUserListItem> self(this);
    vUserImageInfoManager::getInstance()
        ->requestLogoByUrl(m_member.userId, m_member.headUrl, true)
        .then(this,
              [self](const QString& file) {
                  if (self)
                      self->showAvatar(QPixmap(file));
              })
        .fail(this, [] {});
}

void vBroRoomUserListItem::showAvatar(const QPixmap& picture)
{
    // A file that cannot be read as an image gives a null pixmap; the label then keeps what it
    // had.
    if (!picture.isNull())
        scaleInto(label_logo, roundRowAvatar(picture));
}

void vBroRoomUserListItem::showNoble(const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    scaleInto(label_noble, picture);
    label_noble->setVisible(true);
}

// The press is observed, not consumed: the base class returns false, so the label still receives
// its event.
bool vBroRoomUserListItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == label_logo && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit sigLogoClicked();
    return QWidget::eventFilter(watched, event);
}

void vBroRoomUserListItem::sltLogoClicked()
{
    VLiveSession::pages().showUserInfoPanel(m_member.userId, true);
}

vBroRoomUserListWidget::vBroRoomUserListWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    // Changing window flags hides a visible widget, so this belongs in the constructor, before
    // showMembers ever shows the popup.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // close hides the popup without deleting it unless WA_DeleteOnClose is set, so the same object
    // can be filled and shown again.
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    hide();
}

vBroRoomUserListWidget::~vBroRoomUserListWidget()
{
    // Clearing the list deletes its items, which leaves the pointers in m_items dangling until the
    // next line drops them.
    listWidget->clear();
    m_items.clear();
}

void vBroRoomUserListWidget::setupUi()
{
    setObjectName(QStringLiteral("vBroRoomUserListWidget"));
    setWindowTitle(QStringLiteral("vBroRoomUserListWidget"));
    resize(330, 530);
    widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setGeometry(0, 0, 330, 530);
    widget_bg = new QWidget(widget);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    widget_bg->setGeometry(0, 0, 330, 484);
    widget_bg->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the image to widget_bg. A bare declaration would also apply to its
    // children, the title and the list. showMembers replaces this sheet with the one for the
    // group's level.
    widget_bg->setStyleSheet(QStringLiteral("#widget_bg{border-image:url(:/BroGroup/BroGroup/broRoomListBgLv1.png);}"));
    label_text = vBroRoomLayout::placedLabel(widget_bg, "label_text", QRect(40, 169, 250, 20));
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setTextFormat(Qt::RichText);
    label_text->setStyleSheet(QStringLiteral("color: white; font: 14px \"微软雅黑\";"));
    listWidget = new QListWidget(widget_bg);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setGeometry(45, 190, 240, 221);
    listWidget->setStyleSheet(
        QStringLiteral("QListWidget{background: rgba(216, 216, 216, 0.09); border: none; outline: none;}"
                       "QListWidget::item:hover, QListWidget::item:selected"
                       "{background: rgba(216, 216, 216, 0.09);}"));
    pushButton_close = new QPushButton(widget);
    pushButton_close->setObjectName(QStringLiteral("pushButton_close"));
    pushButton_close->setGeometry(148, 494, 34, 34);
    pushButton_close->setStyleSheet(QStringLiteral("border-image: url(:/BroGroup/BroGroup/broRoomListCloseBtn.png);"));
}

void vBroRoomUserListWidget::setGroupInfo(const RoomBorUserInfo& info)
{
    showMembers(info.groupName, info.level, info.brotherList);
}

void vBroRoomUserListWidget::setGroupInfo(const OnlineBroGroupInfo& info)
{
    showMembers(info.broGroupName, info.level, info.info);
}

// The group name is written by users: escaped inside the title's markup.
void vBroRoomUserListWidget::showMembers(const QString& groupName, int level, const QList<BroMemberEntry>& members)
{
    m_groupName = groupName;
    m_members = members;
    label_text->setText(QStringLiteral("<font color=\"#FFF97E\">%1</font>降临本直播间").arg(groupName.toHtmlEscaped()));
    widget_bg->setStyleSheet(
        QStringLiteral("#widget_bg{border-image:url(:/BroGroup/BroGroup/broRoomListBgLv%1.png);}").arg(level));
    // The list owns its items and deletes them here; m_items just points at them, so it is emptied
    // right after and before new rows are added.
    listWidget->clear();
    m_items.clear();
    for (const BroMemberEntry& member : members) {
        auto* row = new vBroRoomUserListItem(this);
        row->setMemberInfo(member);
        auto* item = new QListWidgetItem;
        // The row widget does not size its item. Without this hint the item would get the height
        // of an empty text line instead of the 62 pixels that setupUi gives the row.
        item->setSizeHint(QSize(237, 62));
        listWidget->addItem(item);
        // Moves the row from the popup to the list's viewport, so it goes away together with its
        // item on the next clear.
        listWidget->setItemWidget(item, row);
        m_items.append(item);
    }
    // The popup is placed before it is shown, so it does not appear at an old position and then
    // jump.
    vBroRoomLayout::centreInParent(this);
    raise();
    activateWindow();
    show();
}
