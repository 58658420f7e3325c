/*
 * Turns a result push into the end notice. showResult copies the push into the single record the
 * popup holds, and refreshView then fills the labels from that record. The widgets are built once
 * by the constructor and reused for every result, so refreshView has to set or clear whatever an
 * earlier one may have left behind: texts, pictures, visibility and positions. Avatars arrive
 * after the texts, and m_avatarFill ties each download to the refresh that asked for it.
 */
#include "vDragonOver.h"

#include "vActivityFormLabel.h"
#include "vDragonShared.h"
#include "vDragonTitle.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"

#include <QLabel>
#include <QPushButton>

namespace {

const char kOverTextStyle[] = "font-size: 13px;\nfont-family: 微软雅黑;\nfont-weight: 500;\ncolor: #8A3101;\n"
                              "line-height: 18px;";
const char kOverBoxStyle[] = "background: #FFFFFF;\nborder-radius: 12px;\nborder: 2px solid #FFA845;";
const char kOverNameStyle[] = "font-size: 12px;\nfont-family: 微软雅黑;\nfont-weight: 500;\ncolor: #303030;";
const char kOverTagStyle[] = "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, "
                             "stop:1 #FFA704);\nborder-radius:11px;\ncolor: #BA2912;\nfont-size: 14px;\n"
                             "padding-top:-2px;";

// Every label of the popup shows text only: the names come from pushes.
QLabel* overLabel(QWidget* parent, const char* name, const QRect& geometry, const char* style,
                  const QString& text = QString())
{
    QLabel* label = activityFormLabel(parent, name, geometry, QString::fromUtf8(style));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel* centredOverLabel(QWidget* parent, const char* name, const QRect& geometry, const char* style,
                         const QString& text)
{
    QLabel* label = overLabel(parent, name, geometry, style, text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A name longer than six characters: its first five and "...".
void shortenOverName(QString& name)
{
    // Running it twice does no harm: "abcdefgh" becomes "abcde...", which has eight characters and
    // is cut to the same "abcde..." again. That matters because the stored names themselves are
    // shortened and may pass through here more than once. A name of exactly six characters stays
    // whole.
    if (name.size() > 6)
        name = name.left(5) + QStringLiteral("...");
}

} // namespace

vDragonOver::vDragonOver(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Has to come before the connect and the alignment below, which use widgets it creates.
    buildForm();
    m_info = std::make_unique<DragonResultInfo>();
    connect(m_pushButtonClose, &QPushButton::released, this, &QWidget::close);
    // Gives only the vertical flag, so the text stays left-aligned and starts at the x that
    // refreshView moves the label to.
    m_labelOneText->setAlignment(Qt::AlignVCenter);
}

vDragonOver::~vDragonOver() = default;

void vDragonOver::buildForm()
{
    setObjectName(QStringLiteral("vDragonOver"));
    setWindowTitle(QStringLiteral("Form"));
    resize(298, 414);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(0, 40, 298, 374);
    // The "#widget" selector keeps the gradient and border on the card; without it the labels
    // inside would take them over too.
    m_widget->setStyleSheet(QStringLiteral(
        "#widget\n{\t\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFFFFF, "
        "stop:1 #FFF0DD);\n\tborder-radius: 16px;\n\tborder: 2px solid;\n\tborder-color: qlineargradient(spread:pad, "
        "x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 #FFDC3C);\n}"));
    QWidget* card = m_widget;
    m_labelTitle = centredOverLabel(card, "label_title", QRect(30, 17, 228, 52),
                                    "font-size: 18px;\nfont-family: PingFangSC-Bold, PingFang SC;\nfont-weight: bold;\n"
                                    "color: #FF1E00;\nline-height: 26px;",
                                    QStringLiteral("恭喜主播成为本时段神龙尊者获得"));
    m_labelTitle->setWordWrap(true);
    m_labelTitle->setScaledContents(false);
    m_labelOne = overLabel(card, "label_one", QRect(48, 85, 82, 82),
                           "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, "
                           "stop:1 #FFA704);\nborder-radius:16px;\ncolor: #BA2912;\n"
                           "border-image: url(:/Activity/Activity/icon_slzf.png);");
    m_labelTwoPic
        = overLabel(card, "label_two_pic", QRect(163, 85, 82, 82), "border-image: url(:/Activity/Activity/fjk.png);");
    m_labelOneText
        = overLabel(card, "label_one_text", QRect(26, 171, 118, 18), kOverTextStyle, QStringLiteral("5w神龙祝福"));
    m_labelTwoText = centredOverLabel(card, "label_two_text", QRect(159, 171, 109, 18), kOverTextStyle,
                                      QStringLiteral("神龙尊者头像框"));
    overLabel(card, "label_three", QRect(14, 209, 271, 60), kOverBoxStyle);
    // Siblings stack in the order they are created. The crown comes after the white box and before
    // the avatar, so it lies on the box while the avatar covers its lower part. The tags and the
    // TOP1 badge are made later still, to lie over the box edges and the picture.
    overLabel(card, "label_three_king", QRect(60, 211, 30, 30), "border-image: url(:/Activity/Activity/icon_wg.png);");
    m_labelThreePic = overLabel(card, "label_three_pic", QRect(73, 227, 32, 32),
                                "border-radius: 16px;\nborder: 2px solid;\nborder-color: qlineargradient(spread:pad, "
                                "x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 #FFDC3C);");
    m_labelThreeText = overLabel(card, "label_three_text", QRect(116, 235, 210, 17), kOverNameStyle,
                                 QStringLiteral("全世界爱自己第一…"));
    overLabel(card, "label_four", QRect(14, 289, 271, 60), kOverBoxStyle);
    m_labelFourPic[0] = overLabel(card, "label_four_pic1", QRect(29, 312, 30, 30), "");
    m_labelFourPic[1] = overLabel(card, "label_four_pic2", QRect(159, 312, 30, 30), "");
    m_labelFourText[0]
        = overLabel(card, "label_four_text1", QRect(67, 319, 80, 17), kOverNameStyle, QStringLiteral("偷偷转个圈…"));
    m_labelFourText[1]
        = overLabel(card, "label_four_text2", QRect(197, 319, 81, 17), kOverNameStyle, QStringLiteral("最多只能六字"));
    centredOverLabel(card, "label_three_title", QRect(101, 199, 93, 23), kOverTagStyle, QStringLiteral("首席用户"));
    centredOverLabel(card, "label_four_title", QRect(101, 279, 93, 23), kOverTagStyle, QStringLiteral("幸运神龙用户"));
    // Shares the lucky users' row with the two slots above; refreshView shows it only when the
    // list is empty.
    m_labelNo = overLabel(card, "label_no", QRect(137, 319, 31, 17), kOverNameStyle, QStringLiteral("暂无"));
    centredOverLabel(card, "label_2", QRect(76, 250, 27, 9),
                     "background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 #FFD578, "
                     "stop:1 #FFA704);\nborder-radius:4px;\ncolor: #BA2912;",
                     QStringLiteral("TOP1"));
    // A child of the popup and not of the card: the card begins at y 40 and this banner ends at
    // 64, so it overlaps the card's top 24 pixels. The close button also reaches into the banner
    // and is created after it, which keeps it on top and clickable.
    overLabel(this, "label", QRect(0, 0, 298, 64), "border-image: url(:/Activity/Activity/tc_slzh.png);");
    m_pushButtonClose = new QPushButton(this);
    m_pushButtonClose->setObjectName(QStringLiteral("pushButton_close"));
    m_pushButtonClose->setGeometry(261, 56, 24, 24);
    m_pushButtonClose->setCursor(Qt::PointingHandCursor);
    m_pushButtonClose->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
}

QString vDragonOver::titleText() const
{
    return m_labelTitle->text();
}

QString vDragonOver::chiefText() const
{
    return m_labelThreeText->text();
}

// Ignores a null push. Both user messages must be present before any name, score or list is
// replaced, so an incomplete push leaves the texts on screen as they are and does not bring the
// popup up.
void vDragonOver::showResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_info)
        return;
    // Stored ahead of the check for the two users, so hadAward() follows an incomplete push as
    // well, while the visible award widgets change only in refreshView.
    m_info->hadAward = pbMsg->boolValue(QStringLiteral("hadAward"), true);
    if (!pbMsg->hasField(QStringLiteral("userInfo")) || !pbMsg->hasField(QStringLiteral("subUserInfo")))
        return;
    const VProtoMsgPtr winner = pbMsg->getMutableMessage(QStringLiteral("userInfo"));
    const VProtoMsgPtr chief = pbMsg->getMutableMessage(QStringLiteral("subUserInfo"));
    m_info->nickName = winner->stringValue(QStringLiteral("nickName"));
    m_info->dragonScore = pbMsg->intValue(QStringLiteral("dragonScore"));
    m_info->subNickName = chief->stringValue(QStringLiteral("nickName"));
    m_info->subAvatar = chief->stringValue(QStringLiteral("avatar"));
    // The lists are appended to below, so without clearing them the users of the previous push
    // would come first.
    m_info->avatarList.clear();
    m_info->nickNameList.clear();
    const QString imageServer = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    for (const VProtoMsgPtr& user : pbMsg->getMutableRepeatedPtrField(QStringLiteral("userList"))) {
        // A null entry is left out of both lists, which keeps them the same length: index i in one
        // belongs to index i in the other.
        if (!user)
            continue;
        QString avatar = user->stringValue(QStringLiteral("avatar"));
        // Only the start is tested, so "https" addresses pass unchanged as well; anything else
        // gets the image server's address in front.
        if (!avatar.startsWith(QLatin1String("http")))
            avatar.prepend(imageServer);
        m_info->avatarList << avatar;
        m_info->nickNameList << user->stringValue(QStringLiteral("nickName"));
    }
    refreshView();
}

void vDragonOver::refreshView()
{
    if (!m_info)
        return;
    // A reference, not a copy: the shortening below changes the stored record, so luckyNames()
    // returns the first two names as shown and later ones in full.
    DragonResultInfo& info = *m_info;
    shortenOverName(info.nickName);
    m_labelTitle->setText(QStringLiteral("恭喜") + info.nickName + QStringLiteral("\n成为神龙尊者，获得"));
    shortenOverName(info.subNickName);
    m_labelThreeText->setText(info.subNickName);
    // A download of an earlier push arriving late is dropped.
    const int fill = ++m_avatarFill;
    // All pictures of one refresh share the same number. With fill 1 still loading, a second push
    // raises m_avatarFill to 2 and the first push's pictures are refused on arrival. Reading the
    // member through this relies on the labels being descendants of the popup.
    const auto current = [this, fill] { return fill == m_avatarFill; };
    loadDragonAvatar(m_labelThreePic, info.subAvatar, 28, current);
    m_labelTwoPic->setVisible(info.hadAward);
    m_labelTwoText->setVisible(info.hadAward);
    // Without the award the frame picture and its caption are hidden, so the blessing picture and
    // its text shift right from 48 to 102, towards the middle of the card.
    const int blessingX = info.hadAward ? 48 : 102;
    m_labelOne->move(blessingX, 85);
    m_labelOneText->move(blessingX, 171);
    // A score of 50000 is shown as "5w" in front of the caption.
    m_labelOneText->setText(formatShortNumber(info.dragonScore, true) + QStringLiteral("神龙祝福"));
    // Clears both slots first, because the loop below skips users lacking a name or avatar and
    // never reaches slot 1 when there is a single user. Otherwise a user of an earlier push would
    // stay visible there.
    for (int slot = 0; slot < 2; ++slot) {
        m_labelFourText[slot]->clear();
        m_labelFourPic[slot]->clear();
    }
    if (info.nickNameList.isEmpty()) {
        m_labelNo->show();
    } else {
        m_labelNo->hide();
        for (int i = 0; i < qMin(info.nickNameList.size(), 2); ++i) {
            // The slot of a skipped user stays blank; the next user keeps the second slot and does
            // not move up.
            if (info.nickNameList.at(i).isEmpty() || info.avatarList.value(i).isEmpty())
                continue;
            shortenOverName(info.nickNameList[i]);
            m_labelFourText[i]->setText(info.nickNameList.at(i));
            loadDragonAvatar(m_labelFourPic[i], info.avatarList.at(i), 30, current);
        }
        // A lone user is moved towards the middle, with the picture at 73 instead of 29. Slot 0 is
        // placed on both paths, so a two-user push after a single one gets its left column back.
        const bool single = info.nickNameList.size() == 1;
        m_labelFourText[0]->move(single ? QPoint(116, 319) : QPoint(67, 319));
        m_labelFourPic[0]->move(single ? QPoint(73, 312) : QPoint(29, 312));
    }
    show();
    raise();
}
