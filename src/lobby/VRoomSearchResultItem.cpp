/*
 * Shows one search hit and turns a click on it into a selection in the live manager. setData fills
 * the texts and finds the picture; avatar paths come back through a signal of vSignalsMgr that
 * reaches each existing row, and a row takes those that match its type and id. A click goes to
 * choose(), which first clears and closes the search and then reports the selection.
 */
#include "VRoomSearchResultItem.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "stRoomSearchItem.h"
#include "VLiveMgr.h"
#include "VSearchResult.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kRowUserType = 3;
// Centred in the 23 pixel logo widget: 2 + 19 + 2. The channel icon fills more of it: 1 + 21 + 1.
constexpr int kRowAvatarSize = 19;
} // namespace

VRoomSearchResultItem::VRoomSearchResultItem(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VRoomSearchResultItem"));
    setFixedHeight(31);
    QHBoxLayout* horizontalLayout_2 = VSearchResult::makeBackgroundRow(this, widget_bg, 6, QMargins(10, 0, 0, 0));
    widget_logo = new QWidget(widget_bg);
    widget_logo->setObjectName(QStringLiteral("widget_logo"));
    widget_logo->setFixedSize(23, 23);
    label_logo = new QLabel(widget_logo);
    label_logo->setObjectName(QStringLiteral("label_logo"));
    label_logo->setGeometry(2, 2, kRowAvatarSize, kRowAvatarSize);
    label_logo->setScaledContents(true);
    label_name = new QLabel(widget_bg);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setTextFormat(Qt::RichText);
    horizontalLayout_2->addWidget(widget_logo);
    horizontalLayout_2->addWidget(label_name, 1);
    setStyleSheet(
        QStringLiteral("#widget_bg { border-radius: 0px; }"
                       "#label_name { font-size: 12px; font-family: 微软雅黑; color: rgba(255, 255, 255, 1); }"
                       "#label_logo { border-radius: 9px; }"));
    // Queued, so a path emitted inside setData is handled after setData has returned.
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRoomSearchResultItemSetPixmap, this,
            &VRoomSearchResultItem::sltRoomSearchResultItemSetPixmap, Qt::QueuedConnection);
}

// Names are other users' texts: every part is escaped before the tags go in.
QString VRoomSearchResultItem::highlighted(const QString& name, const QString& keyword)
{
    // An empty keyword would be found at every position and move on by 0 characters, so the loop
    // below would not end.
    if (name.isEmpty() || keyword.isEmpty())
        return name.toHtmlEscaped();
    QString text;
    int position = 0;
    // Matches do not overlap and respect case. Example: "aaa" with "aa" highlights the first two
    // letters, position becomes 2, no further match is found and the last "a" is added plain.
    while (position < name.size()) {
        const int found = name.indexOf(keyword, position, Qt::CaseSensitive);
        if (found < 0) {
            text += name.mid(position).toHtmlEscaped();
            break;
        }
        text += name.mid(position, found - position).toHtmlEscaped();
        text += QStringLiteral("<font color=#0EF2D1>") + name.mid(found, keyword.size()).toHtmlEscaped()
            + QStringLiteral("</font>");
        position = found + keyword.size();
    }
    return text;
}

void VRoomSearchResultItem::setData(const stRoomSearchItem& item, const QString& keyword)
{
    m_type = item.type;
    m_id = item.id;
    m_name = item.name;
    m_parentId = item.roomId;
    m_keyword = keyword;
    // A pretty number replaces the id in the text and turns it red; m_id keeps the real id for the
    // selection and the avatar.
    const QString idText = item.prettyNumber.isEmpty()
        ? QStringLiteral("(%1)").arg(item.id.toHtmlEscaped())
        : QStringLiteral("<font color=#FF3863>(%1)</font>").arg(item.prettyNumber.toHtmlEscaped());
    const QString nameText = highlighted(item.name, keyword);
    if (m_type == kRowUserType)
        label_name->setText(idText + nameText);
    else
        label_name->setText(item.name.isEmpty() ? idText : nameText);
    // Rows of another type get a fixed icon through the style sheet and need no avatar lookup.
    if (m_type != kRowUserType) {
        label_logo->setGeometry(1, 1, 21, 21);
        label_logo->setStyleSheet(QStringLiteral("border-image: url(:/channel.png);"));
        return;
    }
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const QString path = images->getImagePath(m_id, E_LoadImage_Avatar);
    // A picture already on disk goes through the same signal as a loaded one, so both end in the
    // same slot.
    if (!path.isEmpty() && QFileInfo::exists(QFileInfo(path).absoluteFilePath())) {
        emit vSignalsMgr::getInstance()->sigRoomSearchResultItemSetPixmap(kRowUserType, m_id, path);
        return;
    }
    if (!path.isEmpty()) {
        const QString id = m_id;
        // The handler captures copies of id and path and not the row, which may be deleted before
        // the load ends. Until then, or for good if it fails, the default picture below stays.
        images->requestLoadImage(m_id, E_LoadImage_Avatar, true)
            .then(vSignalsMgr::getInstance(),
                  [id, path] {
                      emit vSignalsMgr::getInstance()->sigRoomSearchResultItemSetPixmap(kRowUserType, id, path);
                  })
            .fail([] {});
    }
    showAvatar(QPixmap(QStringLiteral(":/default.jpg")));
}

void VRoomSearchResultItem::showAvatar(const QPixmap& picture)
{
    label_logo->setPixmap(
        generatePixmap(picture, QRect(0, 0, kRowAvatarSize, kRowAvatarSize), kRowAvatarSize, false, 0, Qt::white));
}

void VRoomSearchResultItem::sltRoomSearchResultItemSetPixmap(int type, QString id, QString userLogoPath)
{
    if (type != m_type || id != m_id || userLogoPath.isEmpty())
        return;
    kxUtility::checkImageSize(userLogoPath, QSize(128, 128));
    const QPixmap picture(userLogoPath);
    // A file that cannot be read as a picture leaves the present one in place.
    if (!picture.isNull())
        showAvatar(picture);
}

void VRoomSearchResultItem::selectItem()
{
    emit VLiveMgr::getInstance()->sigSelectRoomLiveItem(m_type, m_id, m_name, m_parentId);
}

// Clearing and hiding make the search box drop its rows, this one included. They are deleted with
// deleteLater, so the members read by selectItem are still valid.
void VRoomSearchResultItem::choose()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    emit live->sigClearSearchText();
    emit live->sigHideSearchResult();
    selectItem();
}

void VRoomSearchResultItem::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    choose();
}

void VRoomSearchResultItem::enterEvent(QEvent* event)
{
    widget_bg->setStyleSheet(QStringLiteral("#widget_bg { background-color: #515B6E; }"));
    QWidget::enterEvent(event);
}

void VRoomSearchResultItem::leaveEvent(QEvent* event)
{
    // Removing the hover sheet brings back the #widget_bg rule of the row's own sheet.
    widget_bg->setStyleSheet(QString());
    QWidget::leaveEvent(event);
}
