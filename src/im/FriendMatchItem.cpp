/*
 * Builds the match card and fills it from a server reply. showMatchWidget stores the friend id,
 * requests both avatars and asks for the match data; a good reply ends in updateView, which sets
 * the percentage and, if needShowDetail agrees, fills the three labels and opens the bubble.
 * Closing the bubble saves the server date under the friend's id, and needShowDetail compares
 * against that entry. Replies can outlive the card, so their handlers hold QPointers and check
 * them before touching a widget.
 */
#include "FriendMatchItem.h"

#include "kxUtility.h"
#include "RoundedWidget.h"
#include "stEnterRoom.h"
#include "UrlCodec.h"
#include "UserDetailCmd.h"
#include "vChatUserIni.h"
#include "vFriendChatManager.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "vProgressBar.h"
#include "VProtoBufMessage.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <type_traits>

namespace {
const QString kMatchIniFile = QStringLiteral("match.ini");
constexpr int kMatchReplyOk = 1;
constexpr double kMyAngle = -10.0;
constexpr double kFriendAngle = 5.0;
const QSize kAvatarFileSize(128, 128);
const QString kMatchLabelStyle
    = QStringLiteral("background:transparent;color:#171717;font: 12px \"Microsoft YaHei UI\";");

QVBoxLayout* matchLayout(QWidget* owner, const char* name)
{
    auto* layout = new QVBoxLayout(owner);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// T must be a QWidget type that can be built from a parent alone. Plain labels get a transparent
// sheet here; a later setStyleSheet call replaces that sheet instead of adding to it, so such a
// sheet has to repeat the transparent background.
template <typename T> T* matchChild(QWidget* parent, const char* name)
{
    auto* child = new T(parent);
    child->setObjectName(QLatin1String(name));
    if (std::is_same<T, QLabel>::value)
        child->setStyleSheet(QStringLiteral("background:transparent;"));
    return child;
}

QLabel* matchInfoLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = matchChild<QLabel>(parent, name);
    label->setStyleSheet(kMatchLabelStyle);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QString matchMyUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}
} // namespace

// Nests card, frame_main and frame_widget, then stacks three rows in frame_widget: the 60 pixel
// avatar row, the 15 pixel pointer row and the bubble. Children of the fixed rows are placed by
// hand, so their coordinates depend on those heights.
void FriendMatchItemForm::setupUi(QWidget* card)
{
    card->setObjectName(QStringLiteral("FriendMatchItem"));
    card->resize(475, 260);
    card->setWindowTitle(QStringLiteral("FriendMatchItem"));
    verticalLayout_5 = matchLayout(card, "verticalLayout_5");
    frame_main = matchChild<QFrame>(card, "frame_main");
    frame_main->setFrameShape(QFrame::NoFrame);
    frame_main->setStyleSheet(QStringLiteral("QFrame#frame_main{background:transparent;}"));
    verticalLayout_5->addWidget(frame_main);
    verticalLayout_3 = matchLayout(frame_main, "verticalLayout_3");
    verticalLayout_3->setContentsMargins(20, 0, 0, 0);
    frame_widget = matchChild<QFrame>(frame_main, "frame_widget");
    frame_widget->setStyleSheet(
        QStringLiteral("QFrame#frame_widget{border-bottom-left-radius:12px;border-bottom-right-radius:12px;}"));
    verticalLayout_3->addWidget(frame_widget);
    verticalLayout_4 = matchLayout(frame_widget, "verticalLayout_4");
    verticalLayout_4->setContentsMargins(0, 0, 0, 20);

    frame_top = matchChild<QFrame>(frame_widget, "frame_top");
    frame_top->setFixedHeight(60);
    // Siblings created later are drawn on top. logo2 comes first, so logo1 covers the strip from x
    // 50 to 60 where the two avatars overlap; the icon and the percent text likewise follow the
    // bar they lie on.
    logo2 = matchChild<RoundedWidget>(frame_top, "logo2");
    logo2->setGeometry(50, 0, 60, 60);
    logo1 = matchChild<RoundedWidget>(frame_top, "logo1");
    logo1->setGeometry(0, 0, 60, 60);
    progressBar = matchChild<vProgressBar>(frame_top, "progressBar");
    progressBar->setGeometry(140, 20, 100, 22);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    label = matchChild<QLabel>(frame_top, "label");
    label->setGeometry(150, 24, 14, 14);
    label->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_ppd.png")));
    label_progress = matchChild<QLabel>(frame_top, "label_progress");
    label_progress->setGeometry(166, 20, 70, 20);
    label_progress->setStyleSheet(
        QStringLiteral("background:transparent;color:#FFFFFF;font: 12px \"Microsoft YaHei UI\";"));
    label_progress->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label_progress->setText(QStringLiteral("匹配度:0%"));
    verticalLayout_4->addWidget(frame_top);

    frame_middle = matchChild<QFrame>(frame_widget, "frame_middle");
    frame_middle->setFixedHeight(15);
    label_sanjiao = matchChild<QLabel>(frame_middle, "label_sanjiao");
    // The picture ends at 6 + 9 = 15, the full height of frame_middle, so the pointer touches the
    // bubble below it.
    label_sanjiao->setGeometry(27, 6, 14, 9);
    label_sanjiao->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/ic_sj.png")));
    label_sanjiao->setScaledContents(true);
    verticalLayout_4->addWidget(frame_middle);

    frame_bg = matchChild<QFrame>(frame_widget, "frame_bg");
    frame_bg->setFixedWidth(343);
    frame_bg->setStyleSheet(QStringLiteral("QFrame#frame_bg{background:rgba(255, 255, 255, 0.9);border-radius:12px;}"));
    verticalLayout = matchLayout(frame_bg, "verticalLayout");
    verticalLayout->setContentsMargins(0, 6, 0, 4);
    frame_text = matchChild<QFrame>(frame_bg, "frame_text");
    frame_text->setStyleSheet(
        QStringLiteral("QFrame#frame_text{border-radius: 8px 8px 8px 12px;border: 2px solid rgba(0, "
                       "0, 0, 0.1);margin-left:6;margin-right:6;}"));
    verticalLayout_2 = matchLayout(frame_text, "verticalLayout_2");
    verticalLayout_2->setContentsMargins(25, 16, 33, 16);
    verticalLayout_2->setSpacing(8);
    label1 = matchInfoLabel(frame_text, "label1", QStringLiteral("1"));
    label2 = matchInfoLabel(frame_text, "label2", QStringLiteral("2"));
    label3 = matchInfoLabel(frame_text, "label3", QStringLiteral("3"));
    for (QLabel* line : { label1, label2, label3 })
        verticalLayout_2->addWidget(line);
    verticalLayout->addWidget(frame_text);
    label_bottom = matchChild<QLabel>(frame_bg, "label_bottom");
    label_bottom->setFixedHeight(8);
    label_bottom->setStyleSheet(QStringLiteral("background:transparent;padding-left:-20;"));
    label_bottom->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/infcard_bg.png")));
    verticalLayout->addWidget(label_bottom);
    verticalLayout_4->addWidget(frame_bg);
}

FriendMatchItem::FriendMatchItem(QWidget* parent)
    : QWidget(parent)
{
    ui.setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(ui.label1, &QLabel::linkActivated, this, &FriendMatchItem::onLinkActivated);
    // The corner pictures and the close button belong to no layout. Their y of 79 or 80 counts
    // from the top of frame_widget, where the bubble starts at 60 + 15 = 75. Being created after
    // the form, they are drawn over the bubble, and the button over the right corner.
    leftCorner = matchChild<QLabel>(ui.frame_widget, "leftCorner");
    leftCorner->setGeometry(6, 80, 27, 28);
    leftCorner->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/bg_zs_pc.png")));
    rightCorner = matchChild<QLabel>(ui.frame_widget, "rightCorner");
    rightCorner->setGeometry(306, 79, 32, 32);
    rightCorner->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/bg_ys_pc.png")));
    closeButton = matchChild<QPushButton>(ui.frame_widget, "closeButton");
    closeButton->setGeometry(315, 80, 22, 22);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(QStringLiteral("background:transparent;"));
    connect(closeButton, &QPushButton::clicked, this, &FriendMatchItem::sltButtonClose);
    const QPixmap avatar = kxUtility::checkImageSize(QStringLiteral(":/default.jpg"), kAvatarFileSize, false);
    // Both logos start with the default picture, which stays in place if loadAvatar finds no
    // address or no usable image.
    if (!avatar.isNull()) {
        ui.logo1->setRotation(kMyAngle);
        ui.logo1->setScaledPixmap(avatar, 50);
        ui.logo2->setRotation(kFriendAngle);
        ui.logo2->setScaledPixmap(avatar, 50);
    }
    // Must come after the corners and the button exist, because setDetailVisible uses all of them.
    setDetailVisible(false);
}

// Switches the bubble, its pointer, the corners and the button together. The avatar row is left
// out, so the percentage stays visible when the detail is closed.
void FriendMatchItem::setDetailVisible(bool visible)
{
    for (QWidget* part :
         { static_cast<QWidget*>(ui.frame_bg), static_cast<QWidget*>(ui.frame_middle),
           static_cast<QWidget*>(leftCorner), static_cast<QWidget*>(rightCorner), static_cast<QWidget*>(closeButton) })
        part->setVisible(visible);
}

bool FriendMatchItem::isDetailShown() const
{
    // isHidden reads the widget's own flag, so an open bubble still counts as shown while the card
    // or its page is off screen. frame_bg can stand for all the parts because setDetailVisible
    // switches them together.
    return !ui.frame_bg->isHidden();
}

void FriendMatchItem::showMatchWidget(const QString& userId)
{
    if (userId.isEmpty())
        return;
    friendId = userId;
    loadAvatars();
    // The pointer turns null when the card is destroyed, so a late reply ends at the first check
    // in the handler.
    QPointer<FriendMatchItem> self = this;
    UserDetailCmd_getUserMatchCarteInfo(userId)
        .then(this,
              [self](const KxServerResponse& reply) {
                  if (!self)
                      return;
                  // On an error code the server's text goes to a toast and the card keeps the
                  // percentage and lines it had.
                  if (reply.code != kMatchReplyOk) {
                      vFriendChatManager::getInstance()->showToast(reply.text);
                      return;
                  }
                  if (!reply.pbMsg)
                      return;
                  reply.pbMsg->getInt32(QStringLiteral("matchPercent"), self->matchPercent, 0);
                  // Without this, a second reply would append its lines behind the old ones, and
                  // updateView would go on showing the old first three.
                  self->infoList.clear();
                  for (const VProtoMsgPtr& item : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infoList"))) {
                      if (!item)
                          continue;
                      stMatchInfo line;
                      QString content;
                      QString param;
                      item->getInt32(QStringLiteral("type"), line.type, 0);
                      item->getString(QStringLiteral("content"), content, QString());
                      item->getString(QStringLiteral("param"), param, QString());
                      // Both fields arrive URL-encoded and are stored decoded, so the later steps
                      // work on plain text.
                      line.content = urlDecode(content);
                      line.param = urlDecode(param);
                      self->infoList.append(line);
                  }
                  self->updateView();
              })
        .fail([] {
            qInfo() << "FriendMatchItem::showMatchWidget"
                    << "请求失败";
        });
}

void FriendMatchItem::loadAvatars()
{
    loadAvatar(matchMyUserId(), ui.logo1, kMyAngle);
    loadAvatar(friendId, ui.logo2, kFriendAngle);
}

// Resolves the user's picture address, fetches the file and puts it on the logo. An unknown user,
// an empty address, an empty path or an unreadable picture ends the work early and leaves the
// present picture alone.
void FriendMatchItem::loadAvatar(const QString& userId, RoundedWidget* logo, double angle)
{
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    QString url = user ? user->getHeadUrl() : QString();
    if (url.isEmpty())
        return;
    // An address that does not begin with "http" is taken as relative: "a/b.png" becomes the
    // configured ImageResServer value followed by "a/b.png".
    if (!url.startsWith(QLatin1String("http")))
        url.prepend(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")));
    // The download may finish after the logo is gone, so the handler holds a guarded pointer and a
    // copy of the angle.
    QPointer<RoundedWidget> target = logo;
    vUserImageInfoManager::getInstance()->requestTempImage(url).then(this, [target, angle](const QString& path) {
        if (!target || path.isEmpty())
            return;
        const QPixmap picture = kxUtility::checkImageSize(path, kAvatarFileSize, false);
        if (picture.isNull())
            return;
        target->setRotation(angle);
        target->setPixmap(picture, QSize(50, 50));
    });
}

void FriendMatchItem::updateView()
{
    // The percentage is set before the detail check, so it is refreshed even on a day when the
    // user has closed the bubble. For 87 the text ends in "87%": the second percent sign has no
    // digit after it and stays literal.
    ui.label_progress->setText(QStringLiteral("匹配度:%1%").arg(matchPercent));
    ui.progressBar->setValue(matchPercent);
    if (!needShowDetail())
        return;
    const QVector<QLabel*> labels { ui.label1, ui.label2, ui.label3 };
    // value(i) gives a default line of type 0 with empty content when the list is too short, and
    // setInfoLabel hides such a label. With two lines from the server the third label disappears;
    // a fourth line would be ignored.
    for (int i = 0; i < labels.size(); ++i)
        setInfoLabel(infoList.value(i), labels.at(i));
    setDetailVisible(true);
}

// Server lines are text: only the follow link is markup.
void FriendMatchItem::setInfoLabel(const stMatchInfo& line, QLabel* label)
{
    label->clear();
    // The label shows rich text, so the content is escaped: "a<b" becomes "a&lt;b" and is
    // displayed as typed. measure keeps the unescaped words, because entities and tags must not
    // count towards the width.
    QString text = line.content.toHtmlEscaped();
    QString measure = line.content;
    if (line.type == 1) {
        text += QStringLiteral(" <a style='text-decoration:underline;' href=跟随进房>跟随进房</a>");
        measure += QStringLiteral(" 跟随进房");
    }
    // The link signal does not carry the room, so type and id are left on the label for
    // onLinkActivated to read back.
    label->setProperty("type", line.type);
    label->setProperty("id", line.param);
    // A type 1 line stays visible even with empty content, since it still has the follow link to
    // show.
    if (line.content.isEmpty() && line.type != 1) {
        label->hide();
        return;
    }
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    label->show();
    // Applies the style sheet now. Otherwise font() could still return the default font and the
    // height would be computed from the wrong metrics.
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    // One font height per row, rounded up: a text 300 pixels wide gives 300 / 269.0 = 1.12, so two
    // rows. The divisor must stay a double, as whole-number division would give one row. 269
    // equals the 343 pixel bubble less the layout margins of 25 and 33, the sheet margins of 6 + 6
    // and the borders of 2 + 2.
    label->setFixedHeight(metrics.height()
                          * static_cast<int>(std::ceil(metrics.horizontalAdvance(measure) / kLineWidth)));
}

bool FriendMatchItem::needShowDetail() const
{
    if (friendId.isEmpty())
        return false;
    // The entry holds the server date of the last close. On that same date the values match and
    // the bubble stays shut; once the date changes they differ and it opens again. A friend
    // without an entry reads as an empty string, which differs from any real date.
    return vChatUserIni::value(kMatchIniFile, friendId, QString()).toString() != vChatUserIni::serverDate();
}

void FriendMatchItem::sltButtonClose()
{
    setDetailVisible(false);
    // The friend id is the key, so closing the bubble for one friend does not affect another.
    // Without an id the bubble is hidden but nothing is saved.
    if (!friendId.isEmpty())
        vChatUserIni::setValue(kMatchIniFile, friendId, vChatUserIni::serverDate());
}

void FriendMatchItem::onLinkActivated()
{
    // sender() is set while a signal is being delivered; a direct call gets null and returns here.
    auto* label = qobject_cast<QLabel*>(sender());
    if (!label || label->property("type").toInt() != 1)
        return;
    stEnterRoom entry;
    entry.roomId = label->property("id").toString();
    entry.bConfirmLeave = true;
    VLiveSession::room().enterRoomByPanel(entry);
}
