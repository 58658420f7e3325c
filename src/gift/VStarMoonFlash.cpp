/*
 * Plays the couple flash for one effect entry. The entry's parameter object is read back into
 * m_data, the card is filled from that record while its frame stays hidden, and the player lying
 * over the card starts. From then on the player's events lead: the start reveals the frame after a
 * delay, the finish hides the player and starts a one-second countdown timer. The timer and both
 * close buttons end in closeCard, which picks the page to open from the same m_data and schedules
 * the widget's deletion.
 */
#include "VStarMoonFlash.h"
#include "ui_VStarMoonFlash.h"

#include "FlashEffectItem.h"
#include "kxUtility.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPushRules.h"
#include "vUserImageInfoManager.h"
#include "VWebOrigin.h"

#include <QDateTime>
#include <QDebug>
#include <QFileDialog>
#include <QJsonArray>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {
constexpr int kStarMoonAvatarSide = 80;
const QSize kStarMoonAvatarSource(128, 128);

// A nickname longer than eight characters: its first seven and "...".
QString starMoonShortName(const QString& name)
{
    // The length counts UTF-16 units, so an emoji may count as two. Eight units stay whole; nine
    // become seven plus the dots.
    return name.size() > 8 ? name.left(7) + QStringLiteral("...") : name;
}

// Sex 1 gets the violet-blue gradient, 2 the magenta one, and other values, such as the record's
// default 0, a plain white ring.
QString starMoonRingStyle(int sex)
{
    if (sex == 1)
        return QStringLiteral(
            "background-color: white;border-radius:41px;background-color: qlineargradient(spread:pad, "
            "x1:0, y1:0, x2:0, y2:1, stop:0 #8712FF, stop:1 #33B4FF);");
    if (sex == 2)
        return QStringLiteral("background-color: white;border-radius:41px;background-color: qlineargradient(spread : "
                              "pad, x1 : 0, y1 : 0, x2 : 0, y2 : 1, stop : 0 #DE0AFF, stop:1 #FF15F5);");
    return QStringLiteral("background-color: white;border-radius:41px;");
}

// The congratulation line: the template's three parts around the two names,
// or the fixed line. Every part of the push is escaped before it enters the markup.
QString starMoonLine(const QString& text, const QString& left, const QString& right)
{
    // Splitting at either bracket turns "A[B]C" into A, B and C, shown as A, left name, B, right
    // name, C. A text without brackets, an empty one included, gives a single part and so takes
    // the fixed line.
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    const QStringList parts = text.split(brackets);
    // Names are shortened before escaping; the other way round, the cut could fall inside an
    // entity such as &amp;amp; and leave broken markup.
    const QString l = starMoonShortName(left).toHtmlEscaped();
    const QString r = starMoonShortName(right).toHtmlEscaped();
    // The arg call with several strings fills all places in one pass, so a "%1" inside a nickname
    // or the template is not replaced again.
    if (parts.size() == 3)
        return QStringLiteral("%1<font color=#FF33B7> %2 </font>%3<font color=#FF33B7> %4 </font>%5")
            .arg(parts.at(0).toHtmlEscaped(), l, parts.at(1).toHtmlEscaped(), r, parts.at(2).toHtmlEscaped());
    return QStringLiteral("恭喜<font color=#FF33B7> %1 </font>和<font color=#FF33B7> %2 </font>命定千年情缘").arg(l, r);
}
} // namespace

// The keys here and in fromParams must stay the same pair by pair: a key renamed on one side reads
// back as an empty or zero field without any error.
QJsonObject stStarMoonFlashData::toParams() const
{
    return {
        { QStringLiteral("params"), QJsonArray::fromStringList(params) },
        { QStringLiteral("desc"), desc },
        { QStringLiteral("animation"), animation },
        { QStringLiteral("pcAnimation"), pcAnimation },
        { QStringLiteral("activityId"), activityId },
        { QStringLiteral("leftUserId"), leftUserId },
        { QStringLiteral("leftNickName"), leftNickName },
        { QStringLiteral("leftAvatar"), leftAvatar },
        { QStringLiteral("rightUserId"), rightUserId },
        { QStringLiteral("rightAvatar"), rightAvatar },
        { QStringLiteral("rightNickName"), rightNickName },
        { QStringLiteral("isShare"), isShare },
        { QStringLiteral("roomId"), roomId },
        { QStringLiteral("sendUserIdPopUpUrl"), sendUserIdPopUpUrl },
        { QStringLiteral("receUserIdPopUpUrl"), receUserIdPopUpUrl },
        { QStringLiteral("leftSex"), leftSex },
        { QStringLiteral("rightSex"), rightSex },
        { QStringLiteral("text"), text },
        { QStringLiteral("time"), time },
    };
}

// A missing key or one of the wrong type gives an empty string, 0 or false, so a partial object
// still yields a usable record.
stStarMoonFlashData stStarMoonFlashData::fromParams(const QJsonObject& o)
{
    stStarMoonFlashData d;
    const auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
    for (const QJsonValue& value : o.value(QStringLiteral("params")).toArray())
        d.params << value.toString();
    d.desc = text("desc");
    d.animation = text("animation");
    d.pcAnimation = text("pcAnimation");
    d.activityId = text("activityId");
    d.leftUserId = text("leftUserId");
    d.leftNickName = text("leftNickName");
    d.leftAvatar = text("leftAvatar");
    d.rightUserId = text("rightUserId");
    d.rightAvatar = text("rightAvatar");
    d.rightNickName = text("rightNickName");
    d.isShare = o.value(QStringLiteral("isShare")).toBool(false);
    d.roomId = text("roomId");
    d.sendUserIdPopUpUrl = text("sendUserIdPopUpUrl");
    d.receUserIdPopUpUrl = text("receUserIdPopUpUrl");
    d.leftSex = o.value(QStringLiteral("leftSex")).toInt();
    d.rightSex = o.value(QStringLiteral("rightSex")).toInt();
    d.text = text("text");
    // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53, far above
    // today's millisecond counts.
    d.time = qint64(o.value(QStringLiteral("time")).toDouble());
    return d;
}

VStarMoonFlash::VStarMoonFlash(QWidget* parent)
    : vGiftCodeEffect(parent)
    , ui(std::make_unique<Ui::VStarMoonFlash>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    connect(ui->pushButton_closeSm, &QPushButton::clicked, this, &VStarMoonFlash::closeCard);
    connect(ui->pushButton_back, &QPushButton::clicked, this, &VStarMoonFlash::closeCard);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VStarMoonFlash::sltTimerClose);
    ui->pushButton_save->hide();
    connect(ui->pushButton_save, &QPushButton::clicked, this, &VStarMoonFlash::sltPushButtonSave);
    // The first label takes the markup built by starMoonLine. The other two receive strings of the
    // push unescaped, so they are fixed to plain text and markup in them is shown as typed.
    ui->label_text1->setTextFormat(Qt::RichText);
    ui->label_text2->setTextFormat(Qt::PlainText);
    ui->label_room->setTextFormat(Qt::PlainText);
    placeInRoomWindow();
    // Made after the form's children, so it is stacked above the card and covers it until it is
    // hidden at the finish.
    m_player = new AnimationWidget(this, 0);
    m_player->setFixedSize(size());
    m_player->move(0, 0);
    connect(m_player, &AnimationWidget::onEvent, this, &VStarMoonFlash::sltAnimationOnEvent);
}

VStarMoonFlash::~VStarMoonFlash() = default;

// Without a room window the widget keeps the parent and place it was given. Changing the parent
// hides a widget, so the later show() in fillCard is needed for it to appear.
void VStarMoonFlash::placeInRoomWindow()
{
    QWidget* room = VLiveSession::pages().roomWindow();
    if (!room)
        return;
    setParent(room);
    QRect area = rect();
    area.moveCenter(room->rect().center());
    move(area.topLeft());
}

bool VStarMoonFlash::fillsParent() const
{
    return false;
}

void VStarMoonFlash::startAnimation(const FlashEffectItem& item)
{
    // The record comes first because fillCard, and later ownPage, read m_data.
    m_data = stStarMoonFlashData::fromParams(item.params);
    fillCard();
    setPlaying(true);
    m_player->play(item.name, item.url, item.path, item.scale, item.playCount, false);
}

void VStarMoonFlash::stopAnimation()
{
    setPlaying(false);
    m_player->stop();
}

// The first label holds markup, so it is turned back into the plain text the viewer reads; the
// other two are plain already.
QStringList VStarMoonFlash::shownLines() const
{
    return { QTextDocumentFragment::fromHtml(ui->label_text1->text()).toPlainText(), ui->label_text2->text(),
             ui->label_room->text() };
}

void VStarMoonFlash::fillCard()
{
    // The frame waits for the player's events, while the widget itself must be visible at once for
    // the player, its child, to be seen.
    ui->frame_bg->hide();
    // The moment is shown as a day in the viewer's local time zone.
    ui->label_date->setText(QDateTime::fromMSecsSinceEpoch(m_data.time).toString(QStringLiteral("yyyy.MM.dd")));
    ui->label_text1->setText(starMoonLine(m_data.text, m_data.leftNickName, m_data.rightNickName));
    ui->label_text2->setText(m_data.text);
    loadAvatar(m_data.leftUserId, m_data.leftAvatar, ui->label_logo1);
    loadAvatar(m_data.rightUserId, m_data.rightAvatar, ui->label_logo2);
    ui->label_logo1->setStyleSheet(starMoonRingStyle(m_data.leftSex));
    ui->label_logo2->setStyleSheet(starMoonRingStyle(m_data.rightSex));
    ui->label_room->setText(m_data.roomId);
    show();
}

void VStarMoonFlash::loadAvatar(const QString& userId, const QString& avatar, QLabel* label)
{
    // An avatar that gives no address leaves the label without a new picture; the ring style is
    // set separately by fillCard.
    const QString url = serverPictureUrl("ImageResServer", avatar);
    if (url.isEmpty())
        return;
    const QString path = vUserImageInfoManager::getLogoPathByUrl(userId, url);
    // The image can arrive after the label is gone; the guarded pointer is then null and the
    // picture is dropped, as is one that cannot be read.
    QPointer<QLabel> target(label);
    vUserImageInfoManager::getInstance()->requestImage(path, url, true).then(this, [target](const QString& file) {
        const QPixmap image = kxUtility::checkImageSize(file, kStarMoonAvatarSource, false);
        if (target && !image.isNull())
            target->setPixmap(
                kxUtility::generatePixmap(image, QSize(kStarMoonAvatarSide, kStarMoonAvatarSide), kStarMoonAvatarSide));
    });
}

void VStarMoonFlash::sltAnimationOnEvent(AnimationEvent animationEv)
{
    reportEvent(animationEv);
    if (animationEv == AnimationEventStarted) {
        // The frame appears beneath the still running player. If the animation ends within these
        // 1500 ms, the finish branch has already shown the frame and this late call changes
        // nothing.
        QTimer::singleShot(kCardShowDelayMs, this, [this] { ui->frame_bg->show(); });
    } else if (animationEv == AnimationEventFinished) {
        ui->frame_bg->show();
        m_player->hide();
        m_countdown = kCountdownStart;
        showCountdown();
        m_timer.start();
    }
}

void VStarMoonFlash::showCountdown()
{
    ui->pushButton_closeSm->setText(QStringLiteral("跳过%1s").arg(m_countdown));
}

// With a start of 5, the finish shows 5, the first tick shows 5 again and leaves 4, the fifth
// shows 1 and leaves 0, and the sixth closes the card.
void VStarMoonFlash::sltTimerClose()
{
    if (m_countdown <= 0) {
        m_timer.stop();
        // closeCard deletes through deleteLater, so the object is still alive for the lines that
        // follow.
        closeCard();
    }
    showCountdown();
    --m_countdown;
}

// The left partner gets the sender's page and the right partner the receiver's; if both ids are
// equal, the left one wins.
QString VStarMoonFlash::ownPage() const
{
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (userId == m_data.leftUserId)
        return m_data.sendUserIdPopUpUrl;
    if (userId == m_data.rightUserId)
        return m_data.receUserIdPopUpUrl;
    return QString();
}

// The skip button, the back button or the end of the countdown.
void VStarMoonFlash::closeCard()
{
    // Stopped first, so no further tick can close the card and open the page a second time.
    m_timer.stop();
    close();
    const QString address = ownPage();
    if (!address.isEmpty()) {
        const QUrl server(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
        // The address comes with the push, so it must resolve to a page of the configured H5
        // server before the browser gets it.
        const QUrl page = h5ServerPage(address, server);
        if (!page.isValid())
            qInfo() << "VStarMoonFlash: partner page is no page of the H5 server, dropped:" << address;
        else
            VLiveSession::pages().openBrowser(page.toString(), false, false);
    }
    // Deletion waits for the event loop because this method runs inside the click signal of a
    // child button or inside the timer's own slot.
    deleteLater();
}

void VStarMoonFlash::sltPushButtonSave()
{
    // Both buttons are hidden just around the grab, so neither gets into the picture, which is
    // taken before the file dialog opens.
    ui->pushButton_back->hide();
    ui->pushButton_save->hide();
    const QPixmap picture = grab();
    ui->pushButton_back->show();
    ui->pushButton_save->show();
    const QString file
        = QFileDialog::getSaveFileName(this, tr("Save Image"), QString(), QStringLiteral("*.bmp;; *.png"));
    if (!file.isEmpty())
        picture.save(file);
}

void VStarMoonFlash::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The offset mixes global and parent coordinates, but the difference cancels out: card at
        // (100, 50), press at (900, 400) gives (800, 350), and a move to (910, 420) puts the card
        // at (110, 70).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_dragging = true;
    }
    vGiftCodeEffect::mousePressEvent(event);
}

void VStarMoonFlash::mouseMoveEvent(QMouseEvent* event)
{
    // The comparison is exact, so the card stops following while a second button is held too.
    if (m_dragging && event->buttons() == Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    vGiftCodeEffect::mouseMoveEvent(event);
}

void VStarMoonFlash::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing whichever button ends the drag.
    m_dragging = false;
    vGiftCodeEffect::mouseReleaseEvent(event);
}

void VStarMoonFlash::showEvent(QShowEvent* event)
{
    vGiftCodeEffect::showEvent(event);
}
