/*
 * Builds a frameless popup with two pages, then fills and shows it from a single notice message.
 * showAward copies the message into members and appends its users to m_winners, and updateView
 * picks the page from those members. Winner rows come from vAnnualBoxResultUser, the same row
 * class the result popup uses. The thank-you text stays in m_thanking until the button hands it to
 * the sender callback, which is set from outside and may be absent.
 */
#include "vAnnualBoxAward.h"

#include "vActivityFormLabel.h"
#include "vAnnualBoxResultUser.h"
#include "vAnnualBoxShared.h"
#include "VLiveSession.h"
#include "VPaintedShape.h"
#include "VProtoBufMessage.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

vAnnualBoxAward::vAnnualBoxAward(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxAward"));
    setWindowTitle(QStringLiteral("年度盛典"));
    // A window of its own, also when the room window is its parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window paints no background of its own, so the room stays visible around the rounded
    // frames and beside the box picture.
    setAttribute(Qt::WA_TranslucentBackground);
    resize(304, 536);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(stackedWidget);
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("page_1"));
    buildAwardPage(page1);
    // The pages are created without a parent because addWidget hands them to the stack, which then
    // owns them.
    stackedWidget->addWidget(page1);
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("page_2"));
    buildMissedPage(page2);
    stackedWidget->addWidget(page2);
    // The page order is a rule for the rest of the class: index 0 is the award page and index 1
    // the missed page, and missedPage and updateView use the bare number.
    stackedWidget->setCurrentIndex(0);
    // The connections come last because buildAwardPage creates m_send and m_close and
    // buildMissedPage creates m_ok. Before that the pointers are null, and connecting a null
    // sender only logs a warning and leaves the button without effect.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_send, &QPushButton::clicked, this, &vAnnualBoxAward::sendThanks);
}

vAnnualBoxAward::~vAnnualBoxAward() = default;

// Siblings created later lie on top, so the order here matters: frame, ribbon, box picture, close
// button. The close button covers y 85 to 109, inside both the ribbon (70 to 135) and the box
// label (0 to 120). Created earlier, it would be hidden under them and get no clicks.
void vAnnualBoxAward::buildAwardPage(QWidget* page)
{
    // The frame starts 70 px down while the box label is 120 px high from y 0, so the picture
    // overlaps the top 50 px of the frame.
    QWidget* frame = annualGradientFrame(page, "frame", QRect(0, 70, 304, 465));
    auto* panel = new QFrame(frame);
    panel->setObjectName(QStringLiteral("frame_bg"));
    panel->setGeometry(15, 60, 267, 330);
    panel->setLineWidth(0);
    panel->setStyleSheet(
        QStringLiteral("#frame_bg\n{\nbackground: #FFFFFF;\nborder-radius: 16px;\nborder: 1px solid #FFAB0B;\n}"));
    auto* column = new QVBoxLayout(panel);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* ticketRow = new QWidget(panel);
    ticketRow->setObjectName(QStringLiteral("widget"));
    ticketRow->setFixedHeight(42);
    auto* ticketLayout = new QHBoxLayout(ticketRow);
    ticketLayout->setObjectName(QStringLiteral("horizontalLayout"));
    ticketLayout->setSpacing(4);
    ticketLayout->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one after the count keep the icon and the number centred together,
    // however many digits the number has.
    ticketLayout->addStretch();
    label_image = activityFormLabel(ticketRow, "label_image", QRect(), QString());
    label_image->setFixedSize(40, 40);
    label_image->setScaledContents(true);
    ticketLayout->addWidget(label_image);
    label_num = activityFormLabel(ticketRow, "label_num", QRect(),
                                  QStringLiteral("font-size: 20px;\nfont-weight: bold;\ncolor: #FF1E00;"));
    label_num->setText(QStringLiteral("X1张"));
    ticketLayout->addWidget(label_num);
    ticketLayout->addStretch();
    column->addWidget(ticketRow);
    QLabel* rule = activityFormLabel(panel, "label_3", QRect(), QStringLiteral("color:#FF8400;\nfont-size:11px;"));
    rule->setFixedHeight(5);
    // The dividing line is plain text: 64 hyphens in an 11 px font, in a label only 5 px high.
    rule->setText(QString(64, QLatin1Char('-')));
    column->addWidget(rule);
    auto* area = new QScrollArea(panel);
    // The returned layout is the one inside the scroll area. It is kept because updateView adds
    // the winner rows to it later.
    verticalLayout_user = annualWinnerArea(area);
    column->addWidget(area);
    m_send = annualGoldButton(frame, "pushButton_send", QRect(92, 410, 114, 32), QStringLiteral("发送感谢"));
    QLabel* title = activityFormLabel(frame, "label_4", QRect(0, 20, 304, 28),
                                      QStringLiteral("font-size: 20px;\nfont-weight: bold;\ncolor: #FF1E00;"));
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setText(QStringLiteral("恭喜你获得了"));
    QLabel* ribbon = activityFormLabel(page, "label", QRect(0, 70, 304, 65), QString());
    ribbon->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_result_bg1.png")));
    ribbon->setScaledContents(true);
    label_box = activityFormLabel(page, "label_box", QRect(0, 0, 304, 120), QString());
    // Picture 1 stands in until updateView knows the kind. The path is kept next to the label
    // because a pixmap does not remember the file it came from.
    m_boxPicture = QStringLiteral(":/Activity/Activity/annual_gift_1.png");
    label_box->setPixmap(QPixmap(m_boxPicture));
    m_close = new QPushButton(page);
    m_close->setObjectName(QStringLiteral("pushButton_close"));
    m_close->setGeometry(260, 85, 24, 24);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
}

void vAnnualBoxAward::buildMissedPage(QWidget* page)
{
    auto* frame = new QFrame(page);
    frame->setObjectName(QStringLiteral("frame_2"));
    frame->setGeometry(25, 80, 250, 135);
    frame->setStyleSheet(QStringLiteral("#frame_2\n{\t\n\tbackground-color: qlineargradient(spread:pad, x1:0, y1:0, "
                                        "x2:1, y2:0, stop:0 #FFFFFF, stop:1 #FFF0DD);\n\tborder-radius: 16px;\n}"));
    // This button only closes the popup; thanks can be sent from the award page alone.
    m_ok = annualGoldButton(frame, "pushButton_ok", QRect(70, 75, 114, 32), QStringLiteral("好的"));
    QLabel* missed = activityFormLabel(frame, "label_2", QRect(0, 30, 250, 16),
                                       QStringLiteral("color: #642121;\nfont-size: 14px;"));
    missed->setAlignment(Qt::AlignCenter);
    missed->setText(QStringLiteral("很遗憾，您与奖励擦肩而过"));
}

bool vAnnualBoxAward::missedPage() const
{
    return stackedWidget->currentIndex() == 1;
}

QString vAnnualBoxAward::numText() const
{
    return label_num->text();
}

void vAnnualBoxAward::showAward(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_noticeType = int(pbMsg->intValue(QStringLiteral("noticeType")));
    type = int(pbMsg->intValue(QStringLiteral("type")));
    num = int(pbMsg->intValue(QStringLiteral("num")));
    m_rainType = int(pbMsg->intValue(QStringLiteral("rainType")));
    m_thanking = pbMsg->stringValue(QStringLiteral("thanking"));
    // The users must be read before updateView runs, since an empty m_winners selects the missed
    // page.
    appendAnnualResultUsers(*pbMsg, m_winners);
    updateView();
    // Moving the window before show() keeps it from appearing elsewhere first and then jumping.
    annualCentreOnRoom(this);
    show();
    raise();
    // What the popup leaves out passes the clicks on.
    vShapeToPainted(this);
}

void vAnnualBoxAward::updateView()
{
    // Either condition is enough. A noticeType of 2 with three users gives the missed page, and so
    // does a noticeType of 1 with no users; a noticeType of 1 with two users goes on to the award
    // page. The early return also skips the rows and the user info request.
    if (m_noticeType == 2 || m_winners.isEmpty()) {
        stackedWidget->setCurrentIndex(1);
        return;
    }
    // The kind number is part of the file name: an m_rainType of 2 gives annual_gift_2.png.
    m_boxPicture = QStringLiteral(":/Activity/Activity/annual_gift_%1.png").arg(m_rainType);
    label_box->setPixmap(QPixmap(m_boxPicture));
    label_num->setText(QStringLiteral("X%1").arg(num));
    // The address of m_ticketPath goes along so that ticketPath() can report the file once its
    // download has arrived.
    annualShowTicket(label_image, type, &m_ticketPath);
    vAnnualBoxResultUser::addRows(m_winners, this, verticalLayout_user);
    // The popup is filled without this reply: no result handler is attached, and a failure is
    // dropped without a message to the user.
    vUserInfoManager::getInstance()
        ->requestUserInfo(VLiveSession::getInstance()->getCurrentRoomId(), true, false, true)
        .fail([] {});
}

void vAnnualBoxAward::sendThanks()
{
    // An unset std::function throws when called, hence the test. The popup closes in both cases.
    if (m_sender)
        m_sender(m_thanking);
    close();
}
