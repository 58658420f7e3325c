#include "vChatItemWidget.h"

#include "BroGroupInfo.h"
#include "GroupInfo.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "vFriendChatManager.h"
#include "vGroupAvatarFiles.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsgModel.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Cut to the label's width in its own style-sheet font, which a label not
// shown yet has only once polished.
QString elided(QLabel* label, const QString& text)
{
    label->ensurePolished();
    return label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
}
} // namespace

vChatItemWidget::vChatItemWidget(QString convId, int convType, QWidget* parent)
    : QWidget(parent)
    , m_convId(std::move(convId))
    , m_convType(convType)
{
    buildForm();
    pushButtonClose->hide();
    pushButtonRemain->show();
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            [this](const QString& userId, E_DataUpdateType type) { updateFriendItem(userId, type); });
    connect(&VImMgr::getInstance(), &VImMgr::sigNotifyConvEvent, this, [this](const QString& convId) {
        if (convId != m_convId)
            return;
        if (m_convType == 1)
            updateFriendItem(convId, 1);
        else if (m_convType == 2)
            updateGroupItem(convId);
    });
    connect(pushButtonClose, &QPushButton::clicked, this, [this] {
        if (!m_convId.isEmpty())
            emit sigDeleteItem(m_convId);
    });
    refresh();
}

void vChatItemWidget::buildForm()
{
    resize(200, 64);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));
    labelLogo = new QLabel(this);
    labelLogo->setObjectName(QStringLiteral("labelLogo"));
    labelLogo->setGeometry(16, 12, 40, 40);
    labelLogo->setScaledContents(true);
    labelName = new QLabel(this);
    labelName->setObjectName(QStringLiteral("labelName"));
    labelName->setGeometry(64, 12, 110, 16);
    labelName->setStyleSheet(QStringLiteral("font-size:14px;\ncolor:white;"));
    labelName->setTextFormat(Qt::PlainText);
    labelContent = new QLabel(this);
    labelContent->setObjectName(QStringLiteral("labelContent"));
    labelContent->setGeometry(64, 35, 90, 16);
    labelContent->setStyleSheet(QStringLiteral("font-size:12px;\ncolor:rgba(255,255,255,0.6);"));
    labelContent->setTextFormat(Qt::PlainText);
    pushButtonClose = new QPushButton(QStringLiteral("X"), this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    pushButtonClose->setGeometry(168, 36, 16, 16);
    pushButtonClose->setCursor(Qt::PointingHandCursor);
    pushButtonClose->setFocusPolicy(Qt::NoFocus);
    pushButtonClose->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(164,164,164);border-radius:8px;color:white;font-size:8px;}"
                       "QPushButton:hover{background:#FF0F4A;}"));
    pushButtonRemain = new QPushButton(this);
    pushButtonRemain->setObjectName(QStringLiteral("pushButtonRemain"));
    pushButtonRemain->setGeometry(168, 36, 16, 16);
    pushButtonRemain->setFocusPolicy(Qt::NoFocus);
    pushButtonRemain->setEnabled(false);
    pushButtonRemain->setStyleSheet(
        QStringLiteral("QPushButton{background:#FF0F4A;border-radius:8px;color:white;font-size:8px;}"
                       "QPushButton:disabled{background:transparent;color:transparent;}"));
}

void vChatItemWidget::refresh()
{
    if (m_convType == 1)
        updateFriendItem(m_convId, 1);
    else if (m_convType == 2)
        updateGroupItem(m_convId);
}

void vChatItemWidget::showUnread(const QString& convId)
{
    const auto model = VImMgr::getInstance().getImMsgModelById(convId);
    const quint64 count = model ? model->getUnReadNum() : 0;
    pushButtonRemain->setText(QString::number(count));
    pushButtonRemain->setEnabled(count != 0);
}

void vChatItemWidget::updateFriendItem(QString userId, int updateType)
{
    if (updateType == E_DataUpdate_Online || userId.isEmpty() || m_convId.isEmpty() || userId != m_convId)
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const QSharedPointer<vUserInfo> user = users->getUserInfo(userId);
    if (!user)
        return;
    QString name = user->getFriendRemark().isEmpty() ? user->getNickName() : user->getFriendRemark();
    if (users->isServiceAccount(userId))
        name = QStringLiteral("24小时在线客服");
    else
        name = elided(labelName, name);
    labelName->setText(name);
    showUnread(userId);
    updateLastMsg(m_convId);
    const QString path = vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
    if (kxUtility::checkImageSize(path, QSize(256, 256)))
        labelLogo->setPixmap(generatePixmap(QPixmap(path), QRect(0, 0, 40, 40), 40, false, 0, Qt::white));
}

void vChatItemWidget::updateGroupItem(QString groupId)
{
    QString name;
    QString key;
    QStringList urls;
    if (VGroupMgr::isGroupId(groupId)) {
        GroupInfo info;
        info.roomId = groupId;
        if (!VGroupMgr::getInstance()->getGroupInfo(info))
            return;
        name = info.roomName;
        key = info.roomId;
        urls = info.headUrls;
    } else {
        BroGroupInfo info;
        info.roomId = groupId;
        if (!VGroupMgr::getInstance()->getBroGroupInfo(info))
            return;
        name = info.roomName;
        key = m_convId;
        urls = info.headUrls;
    }
    labelName->setText(name);
    showUnread(groupId);
    updateLastMsg(m_convId);
    const QStringList files = vGroupAvatarFiles::getInstance()->pictureFiles(key, urls);
    labelLogo->setPixmap(
        kxUtility::generatePixmap(files, QRect(0, 0, labelLogo->width(), labelLogo->height()), labelLogo->width()));
}

void vChatItemWidget::updateLastMsg(QString convId)
{
    if (m_convId.isEmpty() || convId != m_convId)
        return;
    const QSharedPointer<VImMsg> last = vFriendChatManager::getInstance()->getLastMsg(convId);
    const QString brief = vFriendChatManager::getBriefText(last, true);
    labelContent->setText(elided(labelContent, brief));
}

void vChatItemWidget::setCloseVisible(bool on)
{
    pushButtonClose->setVisible(on);
    pushButtonRemain->setVisible(!on);
}

void vChatItemWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    setCloseVisible(true);
}

void vChatItemWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setCloseVisible(false);
}
