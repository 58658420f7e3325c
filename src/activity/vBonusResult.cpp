#include "vBonusResult.h"

#include "VProtoBufMessage.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kBonusListStyle = QStringLiteral(
    "QScrollArea, #scrollAreaWidgetContents { background: transparent; }"
    "QScrollBar:vertical { width: 4px; background: transparent; padding-top: 10px; }"
    "QScrollBar::handle:vertical { background: rgba(255, 160, 98, 40%); border-radius: 2px; min-height: 40px; }"
    "QScrollBar::handle:vertical:hover { background: rgba(255, 160, 98, 60%); }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }");

constexpr int kBonusSenderWidth = 130;

QLabel* bonusRowLabel(QWidget* row, const char* name, const QRect& rect, const QString& style, const QString& text)
{
    auto* label = new QLabel(row);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setStyleSheet(style);
    label->setText(text);
    return label;
}

const vBonusResultPopup::Skin kBonusSkinFirst{
    "vBonusResult",
    "红包奖励",
    QSize(314, 491),
    "#frame { background-color: #FFF3DC; border-radius: 8px; }",
    QRect(87, 11, 200, 20),
    "font-size: 14px;\ncolor: #E14F08;",
    QRect(87, 38, 200, 22),
    "font-size: 16px;\ncolor: #FF0026;",
    QRect(23, 71, 270, 30),
    "font-size: 11px;\ncolor: #E84F04;",
    QRect(24, 108, 265, 290),
    "background:white;\ncolor: #AA5328;\nfont-size: 12px;",
    QRect(145, 465, 24, 24),
    "color: #464444; font-size: 12px;",
    "font-size: 11px; color: #D05151; ",
    "font-size: 9px; color: #A86F3C; ",
    "#FF0000",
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

QString stBonusResultNotice::summary() const
{
    QString text = QStringLiteral("%1个红包共价值%2钻石,").arg(totalNum).arg(totalValue);
    if (type == 1)
        text += QStringLiteral("%1分钟被抢光").arg(time);
    else if (type == 2)
        text += QStringLiteral("已抢%1个红包共价值%2钻石").arg(num).arg(value);
    return text;
}

vBonusResultPopup::vBonusResultPopup(const Skin& skin, QWidget* parent)
    : MoveWidget(parent)
    , m_skin(skin)
{
    setObjectName(QLatin1String(skin.objectName));
    setWindowTitle(QString::fromUtf8(skin.title));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(skin.size);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family:微软雅黑;\n}"));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setGeometry(rect());
    frame->setStyleSheet(QString::fromUtf8(skin.background));

    m_labelName = makeLabel("label_name", skin.nameRect, skin.nameStyle);
    m_labelName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelText = makeLabel("label_text", skin.moralRect, skin.moralStyle);
    m_labelTips = makeLabel("label_tips", skin.tipsRect, skin.tipsStyle);
    m_labelTips->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_labelTips->setWordWrap(true);

    auto* area = new QScrollArea(this);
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
    m_labelNum = bonusRowLabel(contents, "label_num", QRect(), QString::fromUtf8(skin.footerStyle),
                               QStringLiteral("还有*位小伙伴领取了奖励"));
    m_labelNum->setFixedHeight(20);
    m_labelNum->setAlignment(Qt::AlignCenter);
    m_labelSpace = bonusRowLabel(contents, "label_space", QRect(), QString(), QString());
    m_labelSpace->setFixedHeight(30);
    m_userLayout->addWidget(m_labelNum);
    m_userLayout->addWidget(m_labelSpace);
    area->setWidget(contents);

    auto* close = new QPushButton(QStringLiteral("×"), this);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(skin.closeRect);
    close->setCursor(Qt::PointingHandCursor);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

vBonusResultPopup::~vBonusResultPopup() = default;

QLabel* vBonusResultPopup::makeLabel(const char* name, const QRect& rect, const char* style)
{
    return bonusRowLabel(this, name, rect, QString::fromUtf8(style), QString());
}

void vBonusResultPopup::setResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    m_notice = stBonusResultNotice::read(*pbMsg);
    updateView();
    show();
}

void vBonusResultPopup::updateView()
{
    const QString sender =
        QFontMetrics(m_labelName->font()).elidedText(m_notice.sender, Qt::ElideRight, kBonusSenderWidth);
    m_labelName->setText(QStringLiteral("%1发出的红包").arg(sender));
    m_labelText->setText(m_notice.moral);
    m_labelTips->setText(m_notice.summary());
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
    while (QLayoutItem* item = m_userLayout->takeAt(0))
        delete item;
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const stBonusResultUser& user : qAsConst(m_notice.users)) {
        QWidget* row = makeUserRow(user);
        m_rows.append(row);
        m_userLayout->addWidget(row);
    }
    m_userLayout->addWidget(m_labelNum);
    m_userLayout->addWidget(m_labelSpace);
    m_userLayout->addStretch();
}

QWidget* vBonusResultPopup::makeUserRow(const stBonusResultUser& user)
{
    auto* row = new QWidget(m_userLayout->parentWidget());
    row->setObjectName(QStringLiteral("vBonusResultUser"));
    row->setFixedSize(267, 59);
    bonusRowLabel(row, "label_name", QRect(52, 14, 150, 20), QString::fromUtf8(m_skin.rowNameStyle), user.name)
        ->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bonusRowLabel(row, "label", QRect(211, 14, 50, 14), QString::fromUtf8(m_skin.rowCaptionStyle),
                  QStringLiteral("奖励价值"));
    bonusRowLabel(row, "label_time", QRect(52, 34, 90, 14), QString::fromUtf8(m_skin.rowTimeStyle),
                  user.createTime);
    auto* frame = new QFrame(row);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setLineWidth(0);
    frame->setGeometry(150, 29, 105, 20);
    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(4);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    QLabel* diamond = bonusRowLabel(
        frame, "label_diamond", QRect(),
        QStringLiteral("QLabel { font-family: 微软雅黑; font-size: 14px; font-weight: bold; color: %1; padding-top: -2px; }")
            .arg(QLatin1String(m_skin.rowDiamondColour)),
        QString::number(user.value));
    diamond->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(diamond);
    return row;
}

vBonusResult::vBonusResult(QWidget* parent)
    : vBonusResultPopup(kBonusSkinFirst, parent)
{
}

vBonusResult::~vBonusResult() = default;
