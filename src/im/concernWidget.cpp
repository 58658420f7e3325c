/*
 * Shows followed anchors as rows built from the follow model, or a page with a text when the model
 * is missing or empty. Each of the two slots stands for one list type and passes on the first
 * record to add; fill chooses between rows and empty page, and updateList creates the rows.
 * m_items finds a row by anchor id, while the layout holds the display order.
 */
#include "concernWidget.h"
#include "ui_vConcern.h"

#include "VFollowAnchorInfoModel.h"
#include "VFollowItem.h"
#include "VImPort.h"
#include "VLiveSession.h"

#include <QVBoxLayout>

namespace {
VFollowAnchorInfoModel* concernModel(int listType)
{
    return VLiveSession::im().followModel(listType);
}
} // namespace

concernWidget::concernWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::vConcern>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->widget_nostyle->hide();
    m_itemLayout = new QVBoxLayout(this);
    m_itemLayout->setContentsMargins(0, 0, 0, 0);
    m_itemLayout->setSpacing(0);
    m_itemLayout->setAlignment(Qt::AlignTop);
}

concernWidget::~concernWidget() = default;

QList<VFollowItem*> concernWidget::rows() const
{
    QList<VFollowItem*> rows;
    for (int i = 0; i < m_itemLayout->count(); ++i) {
        if (auto* row = qobject_cast<VFollowItem*>(m_itemLayout->itemAt(i)->widget()))
            rows << row;
    }
    return rows;
}

void concernWidget::sltRequestLiveFollowAnchorInfoFinsh(int index)
{
    fill(1, index, QStringLiteral("阿欧，去看看其他主播吧"));
}

void concernWidget::sltRequestUnLiveFollowAnchorInfoFinsh(int index)
{
    fill(2, index, QStringLiteral("还没有关注的小可爱耶"));
}

void concernWidget::fill(int listType, int index, const QString& emptyText)
{
    VFollowAnchorInfoModel* model = concernModel(listType);
    if (model && model->rowCount() > 0) {
        ui->widget_nostyle->hide();
        m_listType = listType;
        updateList(index);
        return;
    }
    ui->label_nostyleText->setText(emptyText);
    clearItems();
    ui->widget_nostyle->show();
    // Cleared rows remain child widgets until the event loop deletes them, so the page is raised
    // above them.
    ui->widget_nostyle->raise();
}

void concernWidget::updateList(int index)
{
    // Index 0 rebuilds the list, a higher one appends: with 35 records, index 20 adds records 20
    // to 34.
    if (index == 0)
        clearItems();
    VFollowAnchorInfoModel* model = concernModel(m_listType);
    if (!model)
        return;
    const QVector<VFollowAnchorInfo> records = model->getList();
    for (int i = qMax(index, 0); i < records.size(); ++i) {
        auto* row = new VFollowItem();
        row->setData(records.at(i), m_listType);
        m_itemLayout->addWidget(row);
        // An anchor that already has a row gets its new one at the end and loses the old one, so
        // it isn't listed twice.
        if (VFollowItem* old = m_items.value(records.at(i).anchorId)) {
            m_itemLayout->removeWidget(old);
            old->deleteLater();
        }
        m_items.insert(records.at(i).anchorId, row);
    }
}

void concernWidget::clearItems()
{
    for (VFollowItem* row : qAsConst(m_items)) {
        // deleteLater defers the deletion, so the row has to leave the layout now; otherwise
        // rows() would still return it.
        m_itemLayout->removeWidget(row);
        row->deleteLater();
    }
    m_items.clear();
}
