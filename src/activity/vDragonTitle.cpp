/*
 * Runs the activity's countdown strip in the room. updateTopUser and updateInfo each store a push
 * in m_info and restart the countdown in its collapsed state; the toggle button then opens either
 * the score panel or, while isTopOne is set, a floating note. A single one-second timer drives
 * everything timed: the remaining period, the closing of the panel and the note, and the closing
 * of the strip itself. These countdowns therefore advance only while m_timer runs. m_expanded is
 * shared by the panel and the note.
 */
#include "vDragonTitle.h"

#include "vActivityFormLabel.h"
#include "vDragonShared.h"
#include "VProtoBufMessage.h"
#include "vTextFram.h"
#include "vUiKitRelay.h"

#include <QLabel>
#include <QPushButton>

namespace {

const char kTitleToggleOpen[] = "border-image:url(:/Activity/Activity/icon_zk_2.png);}";
const char kTitleToggleClosed[] = "border-image:url(:/Activity/Activity/icon_sq.png);}";
const char kTitleValueStyle[] = "background: linear-gradient(128deg, #01224A 0%, #031256 100%);\n"
                                "background-color: rgb(138, 22, 22);\nborder: 1px solid #FFB126;\nfont-size: 9px;\n"
                                "font-family: 微软雅黑;\nfont-weight: 400;\ncolor: #FFFFFF;\nborder-radius: 9px;";
// The transparent buttons over the title: without a border of their own the
// kit draws its native bevel, an opaque box here.
const char kTitleCoverStyle[] = "background-color: rgba(0, 0, 0, 0);\nborder: none;";
const char kTitlePicStyle[] = "border-radius: 10px;\nborder: 1px solid;\nborder-color: qlineargradient(spread:pad, "
                              "x1:0, y1:0, x2:1, y2:0, stop:0 #FAAD2B, stop:1 #FFDC3C);";

QLabel* titleLabel(QWidget* parent, const char* name, const QRect& geometry, const char* style, const QString& text)
{
    QLabel* label = activityFormLabel(parent, name, geometry, QString::fromUtf8(style));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton* titleButton(QWidget* parent, const char* name, const QRect& geometry, const char* style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(QString::fromUtf8(style));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// Shortens a count to two decimals with a unit: "w" from ten thousand, "e" from a hundred million.
// 12345 gives "1.23w" and 250000000 gives "2.50e", or "2.5e" with trimZeros. Smaller values are
// written in full and negative ones count as 0.
QString formatShortNumber(qint64 value, bool trimZeros)
{
    value = qMax<qint64>(0, value);
    QString text;
    if (value >= 100000000)
        text = QString::number(double(value) / 100000000.0, 'f', 2) + QLatin1Char('e');
    else if (value >= 10000)
        text = QString::number(double(value) / 10000.0, 'f', 2) + QLatin1Char('w');
    else
        text = QString::number(value);
    if (!trimZeros)
        return text;
    // The unit is taken off first, since the zeros to trim stand in front of it; it is put back at
    // the end.
    QString unit;
    if (text.endsWith(QLatin1Char('e')) || text.endsWith(QLatin1Char('w'))) {
        unit = text.right(1);
        text.chop(1);
    }
    const int point = text.lastIndexOf(QLatin1Char('.'));
    // Only zeros after a decimal point may go. Plain 100 has no point and stays "100", while
    // 100000 runs from "10.00" through "10." to "10" and returns "10w".
    if (point >= 0) {
        int decimals = text.size() - point - 1;
        while (decimals-- > 0 && text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text.isEmpty())
        text = QStringLiteral("0");
    return text + unit;
}

QString formatCountdown(int ms)
{
    // Each unit is the whole total, and the larger one is subtracted on output. 3725000 ms gives s
    // 3725, m 62 and h 1, shown as "01:02:05". Parts of a second are dropped.
    const int s = ms / 1000;
    const int m = s / 60;
    const int h = m / 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m - 60 * h, 2, 10, QLatin1Char('0'))
        .arg(s - 60 * m, 2, 10, QLatin1Char('0'));
}

vDragonTitle::vDragonTitle(QWidget* parent)
    : QWidget(parent)
    , m_textFrame(new vTextFram(nullptr))
{
    // Creates the buttons that are connected below, so it has to run first.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_info = std::make_unique<DragonTitleInfo>();
    // Created after the form and therefore stacked above the title picture. It stays hidden until
    // updateInfo gives it a place and a size.
    m_jumpButton = new QPushButton(this);
    m_jumpButton->setObjectName(QStringLiteral("jumpButton"));
    m_jumpButton->hide();
    connect(m_pushButton, &QPushButton::released, this, &vDragonTitle::onClicked);
    connect(m_pushButtonJump, &QPushButton::released, this, &vDragonTitle::jumpH5);
    connect(m_jumpButton, &QPushButton::released, this, &vDragonTitle::jumpH5);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &vDragonTitle::sltTimeOut);
}

vDragonTitle::~vDragonTitle()
{
    m_timer.stop();
    // onClicked gives the note to the title's parent, so it is not a child of this widget and has
    // to be deleted here. If the pointer is null by then, the delete does nothing.
    delete m_textFrame.data();
}

void vDragonTitle::buildForm()
{
    setObjectName(QStringLiteral("vDragonTitle"));
    setWindowTitle(QStringLiteral("Form"));
    resize(110, 114);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setGeometry(2, 27, 106, 87);
    // Has no selector, so it reaches the children too; labels that need another look override it
    // in their own style sheets.
    m_widget->setStyleSheet(QStringLiteral(
        "background: linear-gradient(180deg, #381301 0%, #331201 100%);\nbackground-color: rgb(56, 19, 1);\n"
        "color: rgb(56, 19, 1);\nborder-radius: 6px;\nborder: 2px solid;\n"
        "border-image: linear-gradient(136deg, rgba(255, 217, 124, 1), rgba(255, 184, 68, 1)) 2 2;"));
    m_label1 = titleLabel(m_widget, "label1", QRect(0, 18, 106, 16),
                          "font-size: 9px;\nfont-family: 微软雅黑;\nfont-weight: 400;\ncolor: #F5D471;",
                          QStringLiteral("距下一级奖励差999w"));
    m_label1->setAlignment(Qt::AlignCenter);
    m_label1->setWordWrap(true);
    m_label2 = titleLabel(m_widget, "label2", QRect(18, 36, 82, 18), kTitleValueStyle, QStringLiteral("神龙值999.9W"));
    m_label2->setAlignment(Qt::AlignCenter);
    m_labelPic1 = titleLabel(m_widget, "label_pic1", QRect(5, 35, 20, 20), kTitlePicStyle, QStringLiteral("TextLabel"));
    m_label3 = titleLabel(m_widget, "label3", QRect(18, 60, 82, 18), kTitleValueStyle, QStringLiteral("神龙值999.9W"));
    m_label3->setAlignment(Qt::AlignCenter);
    m_labelPic2 = titleLabel(m_widget, "label_pic2", QRect(5, 59, 20, 20), kTitlePicStyle, QStringLiteral("TextLabel"));
    // Made last in the panel, so it lies over the labels and a click on the scores or avatars
    // opens the activity page.
    m_pushButtonJump = titleButton(m_widget, "pushButtonJump", QRect(2, 20, 104, 66), kTitleCoverStyle);
    m_pushButtonJump->setFlat(false);
    m_labelTitlePic = titleLabel(this, "label_title_pic", QRect(0, 0, 112, 42),
                                 "border-image: url(:/Activity/Activity/fc_jzsld.png);", QString());
    m_labelTime = titleLabel(this, "label_time", QRect(17, 25, 56, 11),
                             "font-size: 12px;\nfont-family: 微软雅黑;\nfont-weight: 600;\ncolor: #F5D471;",
                             QStringLiteral("00:00:00"));
    m_pushButton
        = titleButton(this, "pushButton", QRect(76, 24, 14, 14), "border-image: url(:/Activity/Activity/icon_sq.png);");
}

QString vDragonTitle::timeText() const
{
    return m_labelTime->text();
}

// Takes the score push. The time, differ, subScore and url are stored before the users are
// checked; when either user is missing, the display and the running countdown stay as they were.
// The new url counts at once, since jumpH5 reads it from m_info.
void vDragonTitle::updateTopUser(VProtoMsgPtr pbMsg)
{
    if (!m_info || !pbMsg)
        return;
    m_info->remainSecond = int(pbMsg->intValue(QStringLiteral("remainSecond")));
    m_info->differ = pbMsg->intValue(QStringLiteral("differ"));
    m_info->subScore = pbMsg->intValue(QStringLiteral("subScore"));
    m_info->url = pbMsg->stringValue(QStringLiteral("url"));
    if (!pbMsg->hasField(QStringLiteral("subUserInfo")))
        return;
    m_info->subAvatar = pbMsg->getMutableMessage(QStringLiteral("subUserInfo"))->stringValue(QStringLiteral("avatar"));
    if (!pbMsg->hasField(QStringLiteral("userInfo")))
        return;
    m_info->avatar = pbMsg->getMutableMessage(QStringLiteral("userInfo"))->stringValue(QStringLiteral("avatar"));
    m_info->score = pbMsg->intValue(QStringLiteral("score"));
    refreshTopUser();
}

void vDragonTitle::refreshTopUser()
{
    m_remainMs = m_info->remainSecond * 1000;
    // Starting a running timer restarts its interval, so the first tick comes a full second after
    // the push.
    m_timer.start();
    m_labelTime->setText(formatCountdown(m_remainMs));
    m_pushButton->setStyleSheet(QLatin1String(kTitleToggleOpen));
    // Every score push closes the panel. The new scores are not written here; onClicked fills the
    // labels the next time it opens.
    m_widget->hide();
    m_expanded = false;
    show();
    raise();
}

void vDragonTitle::updateInfo(VProtoMsgPtr pbMsg)
{
    if (!m_info || !pbMsg)
        return;
    m_info->topOneRemainSecond = int(pbMsg->intValue(QStringLiteral("remainSecond")));
    m_info->topOneDiffer = pbMsg->intValue(QStringLiteral("differ"));
    m_info->isTopOne = pbMsg->boolValue(QStringLiteral("isTopOne"), true);
    m_info->url = pbMsg->stringValue(QStringLiteral("url"));
    // Ends at x 74, just short of the toggle button at 76, so the picture opens the page while the
    // toggle keeps its own clicks.
    m_jumpButton->setGeometry(0, 10, 74, 32);
    m_jumpButton->setStyleSheet(QLatin1String(kTitleCoverStyle));
    m_jumpButton->setVisible(true);
    // Ten ticks of the timer until the strip closes. Each further push of this kind starts the ten
    // again.
    m_closeCountdownMs = 10000;
    refreshTopOne();
}

void vDragonTitle::refreshTopOne()
{
    m_remainMs = m_info->topOneRemainSecond * 1000;
    m_timer.start();
    m_labelTime->setText(formatCountdown(m_remainMs));
    // The toggle is offered only in first place. Otherwise it is hidden and the time moves 14
    // pixels to the right, from 17 to 31.
    if (m_info->isTopOne) {
        m_labelTitlePic->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/dragon_one.png);"));
        m_pushButton->setVisible(true);
        m_pushButton->setStyleSheet(QStringLiteral("border-image:url(:/Activity/Activity/icon_zk_2.png);"));
        m_labelTime->move(17, 25);
    } else {
        m_labelTitlePic->setStyleSheet(QStringLiteral("border-image: url(:/Activity/Activity/dragon_fail.png);"));
        m_pushButton->hide();
        m_labelTime->move(31, 25);
    }
    m_widget->hide();
    m_expanded = false;
    show();
    raise();
}

// Opens or closes whichever view applies: the note while isTopOne is set, otherwise the panel. If
// the note no longer exists, an opening click falls through to the panel.
void vDragonTitle::onClicked()
{
    if (m_info->isTopOne && m_expanded) {
        m_pushButton->setStyleSheet(QLatin1String(kTitleToggleOpen));
        if (m_textFrame)
            m_textFrame->hide();
    } else if (m_info->isTopOne && m_textFrame) {
        // Three ticks. The running timer is not restarted, so the first may come almost at once
        // and the note stays between two and three seconds.
        m_textCountdownMs = 3000;
        m_pushButton->setStyleSheet(QStringLiteral("border-image:url(:/Activity/Activity/icon_sq.png);"));
        // The parent is set before the move because the position is relative to it, and before
        // showText because setParent hides a widget.
        m_textFrame->setParent(parentWidget());
        m_textFrame->move(820, 182);
        // The text carries font tags for the highlights; the only value inserted is the formatted
        // lead, such as "5w".
        m_textFrame->showText(
            QStringLiteral("房间主播在当前时段神龙召唤暂时排名第一，")
            + QStringLiteral("<font color = #FFD000 >比第二名领先") + formatShortNumber(m_info->topOneDiffer, true)
            + QStringLiteral("，</font>")
            + QStringLiteral("正在<font color = #FFD000 >置顶推荐中</font>（第一名期间可获得推荐位置顶）"));
    } else if (m_expanded) {
        m_pushButton->setStyleSheet(QLatin1String(kTitleToggleOpen));
        m_widget->hide();
    } else {
        m_pushButton->setStyleSheet(QLatin1String(kTitleToggleClosed));
        // A difference of zero or less means no level is left to reach. Otherwise 9990000, for
        // example, is shown as "999w".
        m_label1->setText(m_info->differ <= 0
                              ? QStringLiteral("恭喜已完成最高等级")
                              : QStringLiteral("距下一级奖励差") + formatShortNumber(m_info->differ, true));
        m_label2->setText(QStringLiteral("神龙值") + formatShortNumber(m_info->score, true));
        m_label3->setText(QStringLiteral("贡献值") + formatShortNumber(m_info->subScore, true));
        // Each opening takes a new number, so pictures still loading from an earlier opening are
        // dropped. Until the new ones arrive the labels keep what they had.
        const int fill = ++m_avatarFill;
        const auto current = [this, fill] { return fill == m_avatarFill; };
        loadDragonAvatar(m_labelPic1, m_info->avatar, 20, current);
        loadDragonAvatar(m_labelPic2, m_info->subAvatar, 20, current);
        m_widget->setVisible(true);
        m_widget->show();
        // Five ticks until sltTimeOut closes the panel; another opening sets it back to five.
        m_collapseCountdownMs = 5000;
    }
    // Flipped last, since the branches above decide by the state before the click.
    m_expanded = !m_expanded;
}

void vDragonTitle::collapse(QWidget* opened)
{
    m_pushButton->setStyleSheet(QLatin1String(kTitleToggleOpen));
    if (opened)
        opened->hide();
    // Set to false and not flipped: a countdown goes on after the user has closed the view by
    // hand, so it may already be closed here.
    m_expanded = false;
}

void vDragonTitle::sltTimeOut()
{
    m_remainMs -= 1000;
    // The last tick closes the strip without writing "00:00:00". A push with 3 seconds shows 3, 2
    // and 1 and closes on the third tick; the return skips the other countdowns.
    if (m_remainMs <= 0) {
        m_remainMs = 0;
        stopTimer();
        close();
        return;
    }
    m_labelTime->setText(formatCountdown(m_remainMs));
    // Zero means no countdown is pending, so the panel is collapsed once and not again on every
    // later tick.
    if (m_collapseCountdownMs > 0) {
        m_collapseCountdownMs -= 1000;
        if (m_collapseCountdownMs <= 0) {
            collapse(m_widget);
            m_collapseCountdownMs = 0;
        }
    }
    // Closes only the strip. The timer is not stopped here, and a note still open is counted down
    // below.
    if (m_closeCountdownMs > 0) {
        m_closeCountdownMs -= 1000;
        if (m_closeCountdownMs <= 0)
            close();
    }
    if (m_textCountdownMs > 0) {
        m_textCountdownMs -= 1000;
        if (m_textCountdownMs <= 0) {
            collapse(m_textFrame ? m_textFrame.data() : nullptr);
            m_textCountdownMs = 0;
        }
    }
}

// A stopped timer no longer counts the note down: it goes now.
void vDragonTitle::stopTimer()
{
    m_timer.stop();
    if (m_textFrame)
        m_textFrame->hide();
}

// Serves both the button over the panel and the one over the title picture. The completed address
// is stored back into m_info and lasts until the next push replaces it.
void vDragonTitle::jumpH5()
{
    const QString url = completedDragonPage(m_info->url);
    if (!url.isEmpty())
        emit vUiKitRelay::getInstance()->sigOpenBrowser(url, false, false);
}
