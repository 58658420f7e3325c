#include "vVoteRecord.h"

#include "VLiveSession.h"
#include "VoteRecordDataModel.h"
#include "VRoomPort.h"
#include "vVoteData.h"
#include "vVoteLook.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

vVoteRecord::vVoteRecord(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("voteRecordItem"));
    setWindowTitle(QStringLiteral("Form"));
    resize(310, 197);
    setFixedWidth(310);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setAttribute(Qt::WA_StyledBackground);
    main->setStyleSheet(QStringLiteral("#widget_main{border-image: url(:/vote/vote/bg_tp_yjs.png) 50 100 10 10 stretch "
                                       "stretch; border-width: 50px 100px 10px 10px; border-style: none;}"));
    grid->addWidget(main, 0, 0);
    auto* column = new QVBoxLayout(main);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(10);
    column->setContentsMargins(10, 12, 10, 12);

    auto* item = new QWidget(main);
    item->setObjectName(QStringLiteral("widget_item"));
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setSpacing(0);
    itemRow->setContentsMargins(0, 0, 0, 0);
    label_item = vVoteLook::label(item, "label_item", QRect(), 16, QStringLiteral("#000000"),
                                  QStringLiteral("为你喜欢的主播投票吧"), true);
    label_item->setMinimumSize(180, 22);
    label_item->setWordWrap(true);
    vVoteLook::plainText(label_item);
    itemRow->addWidget(label_item);
    itemRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addWidget(item);

    auto* type = new QWidget(main);
    type->setObjectName(QStringLiteral("widget_type"));
    type->setFixedHeight(20);
    auto* typeRow = new QHBoxLayout(type);
    typeRow->setSpacing(0);
    typeRow->setContentsMargins(0, 0, 10, 0);
    label_type
        = vVoteLook::label(type, "label_type", QRect(), 14, QStringLiteral("#000000"), QStringLiteral("主播投票"));
    label_type->setFixedHeight(20);
    typeRow->addWidget(label_type);
    typeRow->addItem(new QSpacerItem(96, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_time = vVoteLook::label(type, "label_time", QRect(), 12, QStringLiteral("#808080"),
                                  QStringLiteral("2020-04-15 20:45结束"));
    typeRow->addWidget(label_time);
    column->addWidget(type);

    verticalLayout_data = new QVBoxLayout;
    verticalLayout_data->setObjectName(QStringLiteral("verticalLayout_data"));
    verticalLayout_data->setSpacing(6);
    verticalLayout_data->setContentsMargins(0, 0, 8, 0);
    column->addLayout(verticalLayout_data);

    label_result
        = vVoteLook::label(main, "label_result", QRect(), 16, QStringLiteral("#444444"), QStringLiteral("已投票"));
    label_result->setFixedHeight(27);
    label_result->setAlignment(Qt::AlignCenter);
    column->addWidget(label_result);
}

void vVoteRecord::setRecord(const QString& voteId)
{
    VoteRecordDataModel* model = VLiveSession::room().getVoteRecordModel();
    const VoteRecordData record = model ? model->getRecord(voteId) : VoteRecordData();
    setType(record.subjectType);
    setTitle(record.title);
    setEndTime(record.realOverTime);
    setVoted(record.voteMore);
    for (const VoteOptionData& option : record.options) {
        auto* bar = new vVoteData;
        bar->setData(option, record.totalTicket);
        m_bars.append(bar);
        verticalLayout_data->addWidget(bar);
    }
}

void vVoteRecord::setType(int subjectType)
{
    if (subjectType == 1)
        label_type->setText(QStringLiteral("主题投票"));
    else if (subjectType == 2)
        label_type->setText(QStringLiteral("主播投票"));
}

void vVoteRecord::setTitle(const QString& title)
{
    label_item->setText(title.isNull() ? QStringLiteral("为你喜欢的主播投票吧") : title);
}

void vVoteRecord::setEndTime(qint64 msecs)
{
    label_time->setText(QStringLiteral("%1结束").arg(
        QDateTime::fromMSecsSinceEpoch(msecs).toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

void vVoteRecord::setVoted(int voteMore)
{
    label_result->setText(voteMore > 0 ? QStringLiteral("已投票") : QStringLiteral("未投票"));
}

void vVoteRecord::clearData()
{
    if (!verticalLayout_data)
        return;
    for (vVoteData* bar : std::as_const(m_bars)) {
        verticalLayout_data->removeWidget(bar);
        bar->deleteLater();
    }
    m_bars.clear();
}
