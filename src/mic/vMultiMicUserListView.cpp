#include "vMultiMicUserListView.h"

#include <QAbstractItemModel>
#include <QPainter>

vMultiMicUserListView::vMultiMicUserListView(QWidget* parent)
    : QListView(parent)
    , m_emptyPicture(QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_qst_06.png"))
{
}

void vMultiMicUserListView::paintEvent(QPaintEvent* event)
{
    if (model() && model()->rowCount(QModelIndex()) > 0) {
        QListView::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QRect area = rect();
    painter.drawPixmap(area.x() + (area.width() - m_emptyPicture.width()) / 2,
                       area.y() + (area.height() - m_emptyPicture.height()) / 2, m_emptyPicture);
}
