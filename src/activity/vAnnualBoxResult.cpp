/*
 * Shows the outcome of one rain in a frameless popup, with a page of winner rows and a page for
 * when there are none. requestResult asks the server by rain id, applyResult stores the reply, and
 * updateView sets the picture, title and page before the window is centred and shown. The title,
 * ribbon, box picture and close button belong to the window rather than to a page, so both pages
 * share them and only the panel below changes.
 */
#include "vAnnualBoxResult.h"

#include "RedPacketRainCmd.h"
#include "vActivityFormLabel.h"
#include "vAnnualBoxResultUser.h"
#include "vAnnualBoxShared.h"
#include "VPaintedShape.h"
#include "VProtoBufMessage.h"

#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The name serves both as object name and as style selector: "frame_bg" gives a "#frame_bg" rule.
// The border and white background thus apply to this panel alone and are not inherited by the
// widgets inside it.
QFrame* annualResultPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setStyleSheet(
        QStringLiteral("#%1\n{\nbackground: #FFFFFF;\nborder-radius: 16px;\nborder: 1px solid #FFAB0B;\n}")
            .arg(QLatin1String(name)));
    return panel;
}

} // namespace

vAnnualBoxResult::vAnnualBoxResult(QWidget* parent)
    : MoveWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBoxResult"));
    setWindowTitle(QStringLiteral("年度盛典"));
    // A window of its own, also when the room window is its parent.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(304, 480);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The stack is placed by hand, without a layout. It leaves 2 px free on each side of the 304
    // px window and ends exactly at its bottom edge, 70 + 410 = 480, so a new window size needs
    // new numbers here.
    stackedWidget->setGeometry(2, 70, 300, 410);
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("page_1"));
    auto* pageLayout = new QVBoxLayout(page1);
    pageLayout->setObjectName(QStringLiteral("verticalLayout"));
    pageLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* frame = annualGradientFrame(page1, "frame", QRect());
    pageLayout->addWidget(frame);
    // This panel is only the backdrop. The scroll area is its sibling, created later and therefore
    // on top, and spans x 16 to 281 inside the panel's 15 to 282, which leaves the 1 px border
    // visible at both sides.
    annualResultPanel(frame, "frame_bg", QRect(15, 60, 267, 276));
    QPushButton* ok = annualGoldButton(frame, "pushButton_ok", QRect(92, 358, 114, 32), QStringLiteral("好的"));
    auto* area = new QScrollArea(frame);
    area->setGeometry(16, 60, 265, 276);
    verticalLayout_user = annualWinnerArea(area);
    stackedWidget->addWidget(page1);

    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("page_2"));
    QWidget* frame2 = annualGradientFrame(page2, "frame_2", QRect(0, 0, 300, 285));
    QFrame* panel2 = annualResultPanel(frame2, "frame_bg2", QRect(15, 60, 267, 155));
    QLabel* nobody = activityFormLabel(panel2, "label_2", QRect(0, 65, 267, 16),
                                       QStringLiteral("color: #642121;\nfont-size: 14px;"));
    nobody->setAlignment(Qt::AlignCenter);
    nobody->setText(QStringLiteral("本场无人抢夺噢～"));
    QPushButton* ok2 = annualGoldButton(frame2, "pushButton_ok2", QRect(92, 230, 114, 32), QStringLiteral("好的"));
    stackedWidget->addWidget(page2);
    // Index 0 is the winner page and index 1 the page for no winners; emptyPage and updateView
    // rely on this order.
    stackedWidget->setCurrentIndex(0);

    label_text = activityFormLabel(this, "label_text", QRect(0, 92, 304, 28),
                                   QStringLiteral("font-size: 20px;\nfont-weight: bold;\ncolor: #FF1E00;"));
    label_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_text->setText(QStringLiteral("年度号角"));
    QLabel* ribbon = activityFormLabel(this, "label", QRect(0, 70, 304, 65), QString());
    ribbon->setPixmap(QPixmap(QStringLiteral(":/Activity/Activity/annual_result_bg1.png")));
    ribbon->setScaledContents(true);
    label_box = activityFormLabel(this, "label_box", QRect(0, 0, 304, 120), QString());
    // Picture 1 and the title set above are placeholders until updateView knows the kind of the
    // rain.
    m_boxPicture = QStringLiteral(":/Activity/Activity/annual_gift_1.png");
    label_box->setPixmap(QPixmap(m_boxPicture));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(261, 85, 24, 24);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "border-image: url(:/Activity/Activity/annual_result_close.png);\nbackground:rgba(0, 0, 0, 2%);"));
    // The button overlaps the ribbon and the box label, so it has to stay above both to be seen
    // and clicked. Raising it keeps that true even if the creation order changes.
    close->raise();

    // The local variable named close hides the member function in this scope, but the qualified
    // &QWidget::close still names the slot.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    connect(ok2, &QPushButton::clicked, this, &QWidget::close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

vAnnualBoxResult::~vAnnualBoxResult() = default;

bool vAnnualBoxResult::emptyPage() const
{
    // Stays false until a result without winners has been applied.
    return stackedWidget->currentIndex() == 1;
}

QString vAnnualBoxResult::titleText() const
{
    return label_text->text();
}

void vAnnualBoxResult::requestResult(const QString& id)
{
    // Without an id there is nothing to ask for. Otherwise the popup appears only when the reply
    // arrives, not at the time of this call.
    if (id.isEmpty())
        return;
    annualRequest(RedPacketRainCmd_getRoomRedPacketRainResult(id), this,
                  [this](const KxServerResponse& reply) { applyResult(reply.pbMsg); });
}

void vAnnualBoxResult::applyResult(VProtoMsgPtr pbMsg)
{
    // A reply without a message changes nothing and does not bring the window up.
    if (!pbMsg)
        return;
    rainId = pbMsg->stringValue(QStringLiteral("rainId"));
    type = int(pbMsg->intValue(QStringLiteral("type")));
    // The winners must be in place before updateView, which chooses the page by whether the list
    // is empty.
    appendAnnualResultUsers(*pbMsg, m_winners);
    updateView();
    // Centred while still hidden on first use, so that the window does not appear in one place and
    // jump to another.
    annualCentreOnRoom(this);
    show();
    raise();
    // What the popup leaves out passes the clicks on.
    vShapeToPainted(this);
}

void vAnnualBoxResult::updateView()
{
    const QString box = QStringLiteral(":/Activity/Activity/annual_gift_%1.png").arg(type);
    // For a kind without a picture, m_boxPicture becomes empty and the label gets a null pixmap,
    // which draws nothing, so boxPicture() agrees with the screen. With type 2 the path tested
    // ends in annual_gift_2.png.
    m_boxPicture = QFile::exists(box) ? box : QString();
    label_box->setPixmap(QPixmap(box));
    // The title is set before the winner check because the page for no winners shows the kind's
    // name too.
    label_text->setText(annualKindName(type));
    if (m_winners.isEmpty()) {
        stackedWidget->setCurrentIndex(1);
        return;
    }
    // Each window takes one result. Page 0 is still current from the constructor, and the rows go
    // into a layout that is empty until now; nothing here switches back or removes rows, so a
    // further result needs a new window.
    vAnnualBoxResultUser::addRows(m_winners, this, verticalLayout_user);
}
