/*
 * Builds a thank-you dialog in code and shows it when the user's own gift is one of two ids and
 * reminders are on. showThanks removes what the last showing created, picks a layout by the number
 * of receivers, creates and fills the avatar labels, then draws rings around them. The widgets
 * made in setupForm last as long as the dialog, while avatars, rings and heart are made anew each
 * time. The reminder choice is stored per user through the room's settings.
 */
#include "vSupportTicketThanks.h"

#include "VGlobalConfig.h"
#include "VImageLabel.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Despite the key's wording, a stored 1 means the thanks are shown and 0 means they are not.
const char kThanksSettingKey[] = "NoMoreThanksTip";

// One line of avatars: a shared top edge and the left edge of each place.
struct ThanksRow
{
    int y;
    std::vector<int> xs;
};

// The points place children of m_background, and the rows place labels that are children of the
// dialog. Both use the same coordinates because m_background sits at (0, 0).
struct ThanksLayout
{
    const char* background;
    QSize card;
    int avatar;
    std::vector<ThanksRow> rows;
    QPoint text, support, noMore;
};

const QSize kThanksSmallCard(303, 373);
const QSize kThanksMiddleCard(303, 423);
const QSize kThanksLargeCard(325, 443);
// The large card is 22 pixels wider than the other two, so its three x values are 11 higher, which
// keeps the contents at the same distance from the middle: 79 becomes 90.
const QPoint kThanksSmallText(79, 214), kThanksSmallSupport(99, 274), kThanksSmallNoMore(113, 317);
const QPoint kThanksMiddleText(79, 272), kThanksMiddleSupport(99, 332), kThanksMiddleNoMore(113, 375);
const QPoint kThanksLargeText(90, 278), kThanksLargeSupport(110, 338), kThanksLargeNoMore(124, 381);

// Index n - 1 for n receivers (1 to 9).
const std::vector<ThanksLayout>& thanksLayouts()
{
    // The places in an entry must match its receiver count, as in 4 + 3 for seven. The first entry
    // is the exception: it has two places for one receiver, the second being for the sender. An
    // entry added at the end also raises the largest count layOut accepts.
    static const std::vector<ThanksLayout> layouts {
        { "sBg1.png",
          kThanksSmallCard,
          56,
          { { 143, { 90, 164 } } },
          kThanksSmallText,
          kThanksSmallSupport,
          kThanksSmallNoMore },
        { "sBg1.png",
          kThanksSmallCard,
          56,
          { { 143, { 90, 164 } } },
          kThanksSmallText,
          kThanksSmallSupport,
          kThanksSmallNoMore },
        { "sBg2.png",
          kThanksSmallCard,
          50,
          { { 146, { 56, 126, 196 } } },
          kThanksSmallText,
          kThanksSmallSupport,
          kThanksSmallNoMore },
        { "sBg2.png",
          kThanksSmallCard,
          40,
          { { 151, { 50, 104, 158, 212 } } },
          kThanksSmallText,
          kThanksSmallSupport,
          kThanksSmallNoMore },
        { "sBg3.png",
          kThanksMiddleCard,
          40,
          { { 148, { 67, 133, 199 } }, { 208, { 98, 164 } } },
          kThanksMiddleText,
          kThanksMiddleSupport,
          kThanksMiddleNoMore },
        { "sBg4.png",
          kThanksMiddleCard,
          40,
          { { 148, { 67, 133, 199 } }, { 209, { 67, 133, 199 } } },
          kThanksMiddleText,
          kThanksMiddleSupport,
          kThanksMiddleNoMore },
        { "sBg5.png",
          kThanksLargeCard,
          40,
          { { 152, { 43, 109, 175, 241 } }, { 212, { 77, 143, 209 } } },
          kThanksLargeText,
          kThanksLargeSupport,
          kThanksLargeNoMore },
        { "sBg5.png",
          kThanksLargeCard,
          40,
          { { 152, { 43, 109, 175, 241 } }, { 212, { 43, 109, 175, 241 } } },
          kThanksLargeText,
          kThanksLargeSupport,
          kThanksLargeNoMore },
        { "sBg5.png",
          kThanksLargeCard,
          40,
          { { 152, { 43, 93, 143, 193, 243 } }, { 212, { 67, 117, 167, 217 } } },
          kThanksLargeText,
          kThanksLargeSupport,
          kThanksLargeNoMore },
    };
    return layouts;
}

QString thanksUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString thanksSetting(const QString& userId)
{
    // The empty default lets the constructor tell a choice never made from a stored 0.
    return VLiveSession::room().getSetting(userId, QString::fromLatin1(kThanksSettingKey), QString());
}

void setThanksSetting(const QString& userId, const QString& value)
{
    VLiveSession::room().setSetting(userId, QString::fromLatin1(kThanksSettingKey), value);
}

QString thanksAvatarUrl(const QString& userId)
{
    // A user without image information gives an empty address.
    const QSharedPointer<vUserImageInfo> info = vUserImageInfoManager::getInstance()->getUserImageInfo(userId);
    return info ? info->getUrl(E_LoadImage_Avatar) : QString();
}

QLabel* thanksLine(const QString& text, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(199, 60, 249);"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

vSupportTicketThanks::vSupportTicketThanks(QWidget* parent)
    : QDialog(parent)
{
    // Must come first, since the lines below already use m_background.
    setupForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_background->move(0, 0);
    m_background->setFixedSize(kThanksSmallCard);
    const QString userId = thanksUserId();
    // Writes 1 only where nothing is stored, so an earlier choice of 0 survives. Without it an
    // unset value would read as 0 in showThanks and the thanks would not appear.
    if (thanksSetting(userId).isEmpty())
        setThanksSetting(userId, QStringLiteral("1"));
}

vSupportTicketThanks::~vSupportTicketThanks() = default;

void vSupportTicketThanks::setupForm()
{
    // The positions given here to the text, both buttons and the radio button are provisional, as
    // layOut moves them for each accepted count. The object names do matter: style selectors and
    // slot connections depend on them.
    setObjectName(QStringLiteral("vSupportTicketThanks"));
    resize(325, 568);
    setWindowTitle(QStringLiteral("Dialog"));
    m_background = new QWidget(this);
    // layOut's style sheet selects this name, so the card picture is not inherited by the child
    // widgets.
    m_background->setObjectName(QStringLiteral("widget_background"));
    m_background->setGeometry(0, 0, 421, 385);

    m_text = new QWidget(m_background);
    m_text->setObjectName(QStringLiteral("widget_text"));
    m_text->setGeometry(110, 100, 161, 51);
    m_text->setMaximumHeight(64);
    // The size carries down to both labels, which set just their font family themselves.
    m_text->setStyleSheet(QStringLiteral("font-size:15px;"));
    auto* lines = new QVBoxLayout(m_text);
    lines->setObjectName(QStringLiteral("verticalLayout"));
    lines->setSpacing(0);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->addWidget(thanksLine(QStringLiteral("啾咪～ "), m_text, "label"));
    lines->addWidget(thanksLine(QStringLiteral("感谢您这神圣的一票"), m_text, "label_2"));

    m_support = new QPushButton(QStringLiteral("继续支持"), m_background);
    m_support->setObjectName(QStringLiteral("pushButton_support"));
    m_support->move(140, 170);
    m_support->setFixedSize(104, 32);
    m_support->setCursor(Qt::PointingHandCursor);
    m_support->setStyleSheet(
        QStringLiteral("color: rgb(137, 42, 1);\nborder:0;\nimage: url(:/2022Annual/2022Annual/btnKeepSupport.png);"));

    m_noMore = new QRadioButton(QStringLiteral("不再提醒"), m_background);
    m_noMore->setObjectName(QStringLiteral("radioButton_noMore"));
    m_noMore->setGeometry(130, 230, 91, 18);
    m_noMore->setCursor(Qt::PointingHandCursor);
    m_noMore->setChecked(false);
    m_noMore->setStyleSheet(
        QStringLiteral("QRadioButton::indicator{image:url(:/2022Annual/2022Annual/srBtnNormal.png);}"
                       "QRadioButton::indicator:checked{image:url(:/2022Annual/2022Annual/srBtnChecked.png);}"));

    // A child of the dialog and not of the card, because it sits below the card's lower edge and
    // would be clipped there.
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->move(150, 520);
    m_close->setFixedSize(30, 30);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton{image:url(:/2022Annual/2022Annual/sBtnClose.png);border:none;background:transparent;}"
        "QPushButton:hover{image:url(:/2022Annual/2022Annual/sBtnClose.png);}"));

    // Must follow the creation and naming of the buttons: it links slots such as
    // on_pushButton_close_clicked to children found by object name at this moment.
    QMetaObject::connectSlotsByName(this);
}

void vSupportTicketThanks::showThanks(const QString& giftId, const QString& senderId, const QStringList& receiverIds)
{
    if (giftId != QLatin1String("A184G002") && giftId != QLatin1String("A184G001"))
        return;
    const QString userId = thanksUserId();
    // Only gifts sent by the user lead to thanks; those of others in the room are passed over.
    if (senderId != userId)
        return;
    // An empty or non-numeric value also converts to 0 and suppresses the dialog.
    if (thanksSetting(userId).toInt() == 0)
        return;
    // The order matters: layOut counts the labels in m_avatars and needs the list empty,
    // fillAvatars needs the labels layOut creates, and addRing reads their final geometry.
    clearShowing();
    layOut(receiverIds.size());
    fillAvatars(senderId, receiverIds);
    for (const VImageLabel* label : qAsConst(m_avatars))
        addRing(label);
    show();
    VLiveSession::pages().centerOnLivePanel(this, 0);
}

void vSupportTicketThanks::clearShowing()
{
    // qDeleteAll destroys the labels but leaves the pointers in the list, so the list must be
    // cleared as well.
    qDeleteAll(m_avatars);
    m_avatars.clear();
    // Holds the rings and the heart. A QPointer turns null if its widget is already gone, and
    // deleting null does nothing.
    for (const QPointer<QWidget>& widget : qAsConst(m_decor))
        delete widget.data();
    m_decor.clear();
}

void vSupportTicketThanks::layOut(int count)
{
    const std::vector<ThanksLayout>& layouts = thanksLayouts();
    // With no receivers, or more than nine, the card keeps its last look and no avatars are made,
    // yet the dialog is still sized and shown.
    if (count >= 1 && count <= int(layouts.size())) {
        const ThanksLayout& layout = layouts[size_t(count - 1)];
        m_background->setStyleSheet(QStringLiteral("#widget_background{border-image:url(:/2022Annual/2022Annual/%1);}")
                                        .arg(QLatin1String(layout.background)));
        m_background->setFixedSize(layout.card);
        m_text->move(layout.text);
        m_support->move(layout.support);
        m_noMore->move(layout.noMore);
        QString style;
        // The radius is half the avatar's side, which makes a circle: 25 for the 50-pixel avatars
        // of three receivers, 20 for the 40-pixel ones of four or more. One or two receivers get
        // no style here.
        if (count == 3)
            style = QStringLiteral("border:1px solid gray;border-radius:25;"
                                   "border-image:url(:/2022Annual/2022Annual/btnKeepSupport.png);");
        else if (count >= 4)
            style = QStringLiteral("border:1px solid gray;border-radius:20;"
                                   "border-image:url(:/2022Annual/2022Annual/btnKeepSupport.png);");
        for (const ThanksRow& row : layout.rows) {
            for (int x : row.xs) {
                // One receiver still gets two labels. The break leaves just the inner loop, but
                // the same test stops each later row at its first place.
                if (m_avatars.size() >= qMax(count, 2))
                    break;
                auto* label = new VImageLabel(this);
                label->setMinimumSize(layout.avatar, layout.avatar);
                label->setMaximumSize(layout.avatar, layout.avatar);
                label->setGeometry(x, row.y, layout.avatar, layout.avatar);
                label->setStyleSheet(style);
                // A child added to a window that is already visible stays hidden until shown, and
                // this dialog can be open from an earlier gift.
                label->show();
                m_avatars.append(label);
            }
        }
        if (count == 1) {
            auto* heart = new QWidget(this);
            heart->setObjectName(QStringLiteral("widget_heart"));
            // Centred between the two avatars: they span x 90 to 220 and y 143 to 199, so their
            // middle is (155, 171), and half of 26 taken off gives (142, 158).
            heart->move(142, 158);
            heart->setFixedSize(26, 26);
            heart->setStyleSheet(QStringLiteral("border-image:url(:/2022Annual/2022Annual/sLoveIcon.png);"));
            heart->setAttribute(Qt::WA_StyledBackground);
            heart->show();
            m_decor.append(heart);
        }
    }
    const QSize card = m_background->size();
    // Half the button's 30 pixels is taken off to centre it. The small card of 303 by 373 puts it
    // at (136, 388), and the minimum height of 418 then just reaches its lower edge.
    m_close->move(card.width() / 2 - 15, card.height() + 15);
    setMinimumSize(card.width(), card.height() + m_close->height() + 15);
}

void vSupportTicketThanks::fillAvatars(const QString& senderId, const QStringList& receiverIds)
{
    // For a single receiver the first label shows the receiver and the second the sender.
    if (receiverIds.size() == 1 && m_avatars.size() == 2) {
        m_avatars[0]->setImageUrl(thanksAvatarUrl(receiverIds.first()), senderId);
        m_avatars[1]->setImageUrl(thanksAvatarUrl(senderId), senderId);
        return;
    }
    // Bounded by both lists, so a count without a layout, which leaves no labels, fills nothing.
    for (int i = 0; i < m_avatars.size() && i < receiverIds.size(); ++i)
        m_avatars[i]->setImageUrl(thanksAvatarUrl(receiverIds.at(i)), senderId);
}

void vSupportTicketThanks::addRing(const QWidget* label)
{
    // Four pixels of margin on each side: a 56-pixel avatar at (90, 143) gets a 64-pixel ring at
    // (86, 139), and a radius of 32 makes it round.
    const int side = label->width() + 8;
    // As a child of the card, which was created before the avatar labels, the ring is painted
    // beneath them.
    auto* ring = new QWidget(m_background);
    ring->setObjectName(QStringLiteral("widget_ring"));
    ring->setGeometry(label->x() - 4, label->y() - 4, side, side);
    ring->setAttribute(Qt::WA_StyledBackground);
    ring->setStyleSheet(QStringLiteral("border:2px solid rgb(249,90,161);border-radius:%1px;").arg(side / 2));
    ring->show();
    m_decor.append(ring);
}

void vSupportTicketThanks::on_pushButton_support_clicked()
{
    // Closes the dialog as reject does, with a different result code; neither deletes it, so it
    // can be shown again.
    accept();
}

void vSupportTicketThanks::on_pushButton_close_clicked()
{
    reject();
}

void vSupportTicketThanks::on_radioButton_noMore_clicked(bool checked)
{
    // Saved at the click, not on closing, so the choice holds however the dialog is closed.
    setThanksSetting(thanksUserId(), checked ? QStringLiteral("0") : QStringLiteral("1"));
}
