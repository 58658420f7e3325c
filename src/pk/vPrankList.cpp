#include "vPrankList.h"

#include "FlowLayout.h"
#include "ui_vPrankList.h"
#include "VLiveSession.h"
#include "vNewPrankModel.h"
#include "vPrankListItem.h"
#include "VRoomPort.h"

vPrankList::vPrankList(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::prankList>())
{
    ui->setupUi(this);
    flowLayout = new FlowLayout(0, 6, 12);
    flowLayout->setContentsMargins(0, 0, 0, 16);
    ui->widget_prankList->setLayout(flowLayout);
}

vPrankList::~vPrankList() = default;

int vPrankList::rowCount() const
{
    return flowLayout->count();
}

void vPrankList::initList(bool bOther)
{
    listCleanup.clear();
    vNewPrankModel* model = VLiveSession::room().getPrankModel();
    const QVector<NewPrankInfo> records = model ? model->prankListByType(listType) : QVector<NewPrankInfo>();
    for (int i = 0; i < records.size(); ++i) {
        auto* row = new vPrankListItem(nullptr);
        row->setProperty("PrankListType", listType);
        row->setRankIcon(i);
        row->setPrankInfo(records.at(i), bOther);
        connect(row, &vPrankListItem::sigOnePrankItemSelected, this, &vPrankList::sigItemSelectedHandler,
                Qt::UniqueConnection);
        connect(this, &vPrankList::sigPrankItemSelectHandler, row, &vPrankListItem::sltItemSelectedHandler,
                Qt::UniqueConnection);
        connect(row, &vPrankListItem::sigClicked, this, &vPrankList::sigClicked, Qt::UniqueConnection);
        listCleanup.add(row);
        flowLayout->addWidget(row);
    }
    setFixedHeight(flowLayout->heightForWidth(426));
}
