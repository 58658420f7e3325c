/*
 * Shows how a red envelope was shared out: sender, greeting, a summary line and a scrolling list
 * of winners. The constructor builds the form once from a skin. Each setResult then reads the
 * message into a notice, refills the labels, replaces the winner rows and shows the popup, so one
 * popup can serve several results in turn.
 */
#include "vBonusResult.h"

#include "GIFLabel.h"
#include "vBonusImages.h"
#include "vBonusResultUser.h"
#include "VPaintedShape.h"
#include "VProtoBufMessage.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The second selector works by object name and needs the contents widget to be called
// "scrollAreaWidgetContents".
const QString kBonusListStyle = QStringLiteral(
    "QScrollArea, #scrollAreaWidgetContents { background: transparent; }"
    "QScrollBar:vertical { width: 4px; background: transparent; padding-top: 10px; }"
    "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

// Pixels for the sender's name; in the 200 px label of the first skin this leaves 70 for the words
// after it.
constexpr int kBonusSenderWidth = 130;

// Takes a label that already exists, so that a GIFLabel can be set up like a plain one. An empty
// rectangle means that a layout places the label. Plain text keeps markup in names and greetings
// from being interpreted.
QLabel* bonusRowLabel(QLabel* label, const char* name, const QRect& rect, const QString& style, const QString& text)
{
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    if (rect.isValid())
        label->setGeometry(rect);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

QLabel* bonusRowLabel(QWidget* owner, const char* name, const QRect& rect, const QString& style, const QString& text)
{
    return bonusRowLabel(new QLabel(owner), name, rect, style, text);
}

// The values follow the field order of Skin. The empty rectangle after the avatar's radius leaves
// out the ring label, and the true after it adds the dashed line. The close button starts at 465,
// below the background, which ends at 443.
const vBonusResultPopup::Skin kBonusSkinFirst {
    "vBonusResult",
    "红包奖励",
    QSize(314, 491),
    ":/Activity/Activity/bonus_result_bg1.png",
    QRect(0, 0, 314, 443),
    ":/Activity/Activity/bonus_result_bg2.png",
    QRect(0, 348, 314, 95),
    QRect(23, 12, 56, 56),
    56,
    QRect(),
    true,
    QRect(87, 11, 200, 20),
    "font-size: 14px;\ncolor: #E14F08;",
    QRect(87, 38, 200, 22),
    "font-size: 16px;\ncolor: #FF0026;",
    QRect(23, 71, 270, 30),
    "font-size: 11px;\ncolor: #E84F04;",
    QRect(24, 108, 265, 290),
    "background:white;\ncolor: #AA5328;\nfont-size: 12px;",
    QRect(145, 465, 24, 24),
    "border-image: url(:/Activity/Activity/pk_box_close.png);\nbackground:rgba(0, 0, 0, 2%);",
};

} // namespace

stBonusResultNotice stBonusResultNotice::read(VProtoBufMessage& message)
{
    stBonusResultNotice notice;
    notice.type = int(message.intValue(QStringLiteral("type")));
    notice.totalNum = int(message.intValue(QStringLiteral("totalNum")));
    notice.totalValue = int(message.intValue(QStringLiteral("totalValue")));
    notice.num = int(message.intValue(QStringLiteral("num")));
    notice.value = int(message.intValue(QStringLiteral("value")));
    notice.time = int(message.intValue(QStringLiteral("time")));
    notice.userNum = int(message.intValue(QStringLiteral("userNum")));
    notice.sender = message.stringValue(QStringLiteral("sender"));
    notice.headUrl = message.stringValue(QStringLiteral("headUrl"));
    notice.moral = message.stringValue(QStringLiteral("moral"));
    // Empty entries are skipped, so the notice can hold fewer users than the message has entries.
    for (const VProtoMsgPtr& winner : message.getMutableRepeatedPtrField(QStringLiteral("userList"))) {
        if (!winner)
            continue;
        stBonusResultUser user;
        user.userId = winner->stringValue(QStringLiteral("userId"));
        user.name = winner->stringValue(QStringLiteral("name"));
        user.headUrl = winner->stringValue(QStringLiteral("headUrl"));
        user.value = int(winner->intValue(QStringLiteral("value")));
        user.createTime = winner->stringValue(QStringLiteral("createTime"));
        notice.users.append(user);
    }
    return notice;
}

// Type 1 adds the minutes until the envelopes were gone, type 2 what has been taken so far; other
// types end after the totals. With 5 envelopes worth 100, type 1 and time 3 this gives
// "5个红包共价值100钻石,3分钟被抢光".
QString stBonusResultNotice::summary() const
{
    QString text = QStringLiteral("%1个红包共价值%2钻石,").arg(totalNum).arg(totalValue);
    if (type == 1)
        text += QStringLiteral("%1分钟被抢光").arg(time);
    else if (type == 2)
        text += QStringLiteral("已抢%1个红包共价值%2钻石").arg(num).arg(value);
    return text;
}

// Children of the frame are painted in the order they are created, so the order below is part of
// the look: background first, the ring under the avatar, the lower picture last.
vBonusResultPopup::vBonusResultPopup(const Skin& skin, QWidget* parent)
    : MoveWidget(parent)
    , m_skin(skin)
{
    setObjectName(QLatin1String(skin.objectName));
    setWindowTitle(QString::fromUtf8(skin.title));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(skin.size);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setGeometry(rect());

    bonusRowLabel(frame, "label", skin.backgroundRect, QString(), QString())
        ->setPixmap(QPixmap(QString::fromUtf8(skin.background)));
    if (skin.ringRect.isValid()) {
        auto* ring = new GIFLabel(frame);
        bonusRowLabel(ring, "label_logo_1", skin.ringRect,
                      QStringLiteral("border-radius:%1px;\nborder: 2px solid #FFF275;").arg(skin.ringRect.width() / 2),
                      QString());
    }
    m_logo = new GIFLabel(frame);
    bonusRowLabel(m_logo, "label_logo", skin.avatarRect, QString(), QString())->setAlignment(Qt::AlignCenter);
    m_labelName = bonusRowLabel(frame, "label_name", skin.nameRect, QString::fromUtf8(skin.nameStyle), QString());
    m_labelName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelText = bonusRowLabel(frame, "label_text", skin.moralRect, QString::fromUtf8(skin.moralStyle), QString());

    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(skin.closeRect);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QString::fromUtf8(skin.closeStyle));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    if (skin.separator)
        bonusRowLabel(frame, "label_3", QRect(87, 55, 200, 14), QStringLiteral("font-size: 14px;\ncolor: #FF8400;"),
                      QString(39, QLatin1Char('-')))
            ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelTips = bonusRowLabel(frame, "label_tips", skin.tipsRect, QString::fromUtf8(skin.tipsStyle), QString());
    m_labelTips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelTips->setWordWrap(true);

    auto* area = new QScrollArea(frame);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setGeometry(skin.listRect);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(kBonusListStyle);
    auto* contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_userLayout = new QVBoxLayout(contents);
    m_userLayout->setObjectName(QStringLiteral("verticalLayout_user"));
    m_userLayout->setSpacing(0);
    m_userLayout->setContentsMargins(0, 0, 0, 0);
    m_userLayout->setAlignment(Qt::AlignTop);
    // This label and the spacer are made once and stay for the popup's life; addUserRows only
    // takes them out of the layout and puts them back behind the new rows.
    m_labelNum = bonusRowLabel(contents, "label_num", QRect(), QString::fromUtf8(skin.footerStyle),
                               QStringLiteral("还有*位小伙伴领取了奖励"));
    m_labelNum->setFixedHeight(20);
    m_labelNum->setAlignment(Qt::AlignCenter);
    m_labelSpace = bonusRowLabel(contents, "label_space", QRect(), QString(), QString());
    m_labelSpace->setFixedHeight(30);
    m_userLayout->addWidget(m_labelNum);
    m_userLayout->addWidget(m_labelSpace);
    // The scroll area takes ownership of the contents widget, and with it of what the layout
    // holds.
    area->setWidget(contents);

    // Created last to lie over the end of the list: in the first skin it starts at 348 while the
    // list reaches down to 398. The 30 px spacer lets the last entries scroll further up.
    bonusRowLabel(frame, "label_2", skin.lowerRect, QString(), QString())
        ->setPixmap(QPixmap(QString::fromUtf8(skin.lower)));
}

vBonusResultPopup::~vBonusResultPopup() = default;

// A null message leaves the former result and the popup's visibility as they are.
void vBonusResultPopup::setResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_notice = stBonusResultNotice::read(*pbMsg);
    updateView();
    show();
    // The strip above the close button passes its clicks on.
    vShapeToPainted(this);
}

void vBonusResultPopup::updateView()
{
    vBonusLoadAvatar(m_logo, m_notice.headUrl, m_skin.avatarRadius);
    const QString sender
        = QFontMetrics(m_labelName->font()).elidedText(m_notice.sender, Qt::ElideRight, kBonusSenderWidth);
    m_labelName->setText(QStringLiteral("%1发出的红包").arg(sender));
    m_labelText->setText(m_notice.moral);
    m_labelTips->setText(m_notice.summary());
    // The number comes from the message and not from the length of the list; below 1 the line is
    // hidden. The show in the other branch brings it back after an earlier result has hidden it.
    if (m_notice.userNum < 1) {
        m_labelNum->hide();
    } else {
        m_labelNum->setText(QStringLiteral("还有%1位小伙伴领取了奖励").arg(m_notice.userNum));
        m_labelNum->show();
    }
    addUserRows();
}

void vBonusResultPopup::addUserRows()
{
    // Deleting a layout item doesn't delete its widget. That keeps the two fixed labels alive, and
    // it is why the rows are deleted separately below. It also removes the old stretch, which
    // would otherwise pile up with each result.
    while (QLayoutItem* item = m_userLayout->takeAt(0))
        delete item;
    qDeleteAll(m_rows);
    // The pointers are dangling after qDeleteAll and must go before new rows are appended.
    m_rows.clear();
    for (const stBonusResultUser& user : qAsConst(m_notice.users)) {
        auto* row = new vBonusResultUser(this);
        row->setInfo(user);
        m_rows.append(row);
        // The layout moves the row from the popup to the contents widget, so it scrolls with the
        // list.
        m_userLayout->addWidget(row);
    }
    m_userLayout->addWidget(m_labelNum);
    m_userLayout->addWidget(m_labelSpace);
    m_userLayout->addStretch();
}

// The skin is held by reference, so a constant that outlives the popup is passed.
vBonusResult::vBonusResult(QWidget* parent)
    : vBonusResultPopup(kBonusSkinFirst, parent)
{
}

vBonusResult::~vBonusResult() = default;
