#include "vVoteResult.h"

#include "KxPromiseError.h"
#include "KxServerComm.h"
#include "promiseErrorMessage.h"
#include "VCommandSend.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "vVoteLook.h"
#include "vVoteResultItem.h"
#include "VWindowPlacement.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QString kResultCommand = QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory");

QLabel* resultPicture(QWidget* parent, const char* name, const QRect& geometry, const QString& image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(QStringLiteral("#%1{border-image: url(%2);}").arg(QLatin1String(name), image));
    return label;
}

VoteOptionData resultOption(VProtoBufMessage& entry)
{
    VoteOptionData option;
    if (entry.hasField(QStringLiteral("option"))) {
        const VProtoMsgPtr inner = entry.getMutableMessage(QStringLiteral("option"));
        inner->getString(QStringLiteral("content"), &option.content, QString());
        inner->getString(QStringLiteral("optionId"), &option.optionId, QString());
    }
    entry.getInt64(QStringLiteral("optionTicket"), &option.optionTicket);
    entry.getInt64(QStringLiteral("userJoinTicket"), &option.userJoinTicket);
    entry.getString(QStringLiteral("headUrl"), &option.headUrl, QString());
    entry.getInt32(QStringLiteral("rank"), &option.rank);
    return option;
}
} // namespace

vVoteResult::vVoteResult(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_rowLayout = new QVBoxLayout(scrollAreaWidgetContents);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_rowLayout->setAlignment(Qt::AlignTop);
}

vVoteResult::~vVoteResult() = default;

void vVoteResult::buildForm()
{
    setObjectName(QStringLiteral("vVoteResult"));
    setWindowTitle(QStringLiteral("投票记录"));
    setFixedSize(377, 600);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFixedSize(377, 600);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame{border-image: url(:/vote/vote/bg.png);}"));
    grid->addWidget(frame, 0, 0);

    // Bottom to top.
    resultPicture(frame, "label_top", QRect(21, 116, 335, 26), QStringLiteral(":/vote/vote/gaizi.png"))
        ->setFixedSize(335, 26);
    auto* center = new QWidget(frame);
    center->setObjectName(QStringLiteral("widget_center"));
    center->setAttribute(Qt::WA_StyledBackground);
    center->setGeometry(28, 140, 321, 432);
    center->setFixedSize(321, 432);
    center->setStyleSheet(QStringLiteral("#widget_center{border-image: url(:/vote/vote/box.png);}"));
    auto* centerGrid = new QGridLayout(center);
    centerGrid->setObjectName(QStringLiteral("gridLayout_2"));
    centerGrid->setSpacing(0);
    centerGrid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(center);
    main->setObjectName(QStringLiteral("widget_main"));
    centerGrid->addWidget(main, 0, 0);
    auto* column = new QVBoxLayout(main);
    column->setSpacing(10);
    column->setContentsMargins(5, 12, -1, 10);
    auto* scrollArea = new QScrollArea(main);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea { border:none; background: transparent; }"
                                             "#scrollAreaWidgetContents{background: transparent;}"));
    scrollAreaWidgetContents = new QWidget;
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollArea->setWidget(scrollAreaWidgetContents);
    column->addWidget(scrollArea);
    QLabel* text = vVoteLook::label(main, "label_text", QRect(), 14, QStringLiteral("#444444"),
                                    QStringLiteral("当前投票已结束～"));
    text->setFixedHeight(30);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);

    auto* close = new QPushButton(frame);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(323, 46, 34, 37);
    close->setFixedSize(34, 37);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(QStringLiteral("#pushButton_close{border-image: url(:/vote/vote/close.png);}"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    QLabel* title = vVoteLook::label(frame, "label", QRect(108, 80, 162, 44), 16, QStringLiteral("#000000"),
                                     QStringLiteral("投票结果"), true);
    title->setFixedSize(162, 44);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("#label{border-image: url(:/vote/vote/end.png); color: #000000;}"));
    QLabel* hand
        = resultPicture(frame, "label_voting", QRect(112, 41, 32, 53), QStringLiteral(":/vote/vote/hands.png"));
    hand->setMinimumSize(32, 53);
    hand->setMaximumSize(32, 53);
}

QList<QWidget*> vVoteResult::rows() const
{
    QList<QWidget*> shown;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        if (QWidget* row = m_rowLayout->itemAt(i)->widget())
            shown.append(row);
    }
    return shown;
}

void vVoteResult::clearRecords()
{
    m_rows.clear();
    requestVoteResult();
}

void vVoteResult::requestVoteResult()
{
    VProtoBufMessage msg;
    makeCommandMessage(msg, kResultCommand);
    msg.setString(QStringLiteral("roomId"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    msg.setString(QStringLiteral("lastId"), QString());
    msg.setInt32(QStringLiteral("num"), 1);
    msg.setBool(QStringLiteral("showHidden"), false);
    const QPointer<vVoteResult> self(this);
    KxServerComm::getInstance()
        ->requestKxServer(kResultCommand, msg, false, false)
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->onVoteResultReply(reply);
        })
        .fail([](const QString& text) { qInfo().noquote() << QStringLiteral("获取投票记录列表失败: ") + text; })
        .fail([](const KxPromiseError& e) {
            qInfo() << "getRoomVoteSubjectInfosHistory fail" << e.message() << e.code();
        })
        .finally([self] {
            if (!self)
                return;
            if (!self->isVisible())
                centreOverActiveWindow(self);
            self->show();
        });
}

void vVoteResult::onVoteResultReply(const KxServerResponse& reply)
{
    if (reply.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    if (!reply.pbMsg)
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
    const QList<VProtoMsgPtr> votes = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("votes"));
    if (votes.isEmpty())
        return;
    VoteRecordData record;
    for (const VProtoMsgPtr& vote : votes) {
        if (vote->hasField(QStringLiteral("config"))) {
            const VProtoMsgPtr config = vote->getMutableMessage(QStringLiteral("config"));
            config->getString(QStringLiteral("voteId"), &record.voteId, QString());
            config->getInt32(QStringLiteral("subjectType"), &record.subjectType);
            config->getString(QStringLiteral("title"), &record.title, QString());
            config->getInt64(QStringLiteral("realOverTime"), &record.realOverTime);
        }
        vote->getInt32(QStringLiteral("voteMore"), &record.voteMore);
        vote->getInt64(QStringLiteral("totalTicket"), &record.totalTicket);
        for (const VProtoMsgPtr& entry : vote->getMutableRepeatedPtrField(QStringLiteral("options")))
            record.options.append(resultOption(*entry));
    }
    showRecord(record);
}

void vVoteResult::showRecord(const VoteRecordData& record)
{
    if (record.voteId.isEmpty())
        return;
    for (const VoteOptionData& option : record.options) {
        auto* row = new vVoteResultItem;
        row->setType(record.subjectType);
        row->setData(option, record.totalTicket);
        m_rows.add(row);
        m_rowLayout->addWidget(row);
    }
}

void vVoteResult::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vVoteResult::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vVoteResult::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
