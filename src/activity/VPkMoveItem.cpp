/*
 * Keeps the latest annual-PK state and turns it into one line of text in a single label, which is
 * empty outside a PK.
 */
#include "VPkMoveItem.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// 9999 stays "9999", 10000 becomes "1.0万" and 12345 becomes "1.2万".
QString tenThousands(qint64 score)
{
    if (score < 10000)
        return QString::number(score);
    return QStringLiteral("%1万").arg(QString::number(score / 10000.0, 'f', 1));
}

} // namespace

VPkMoveItem::VPkMoveItem(QWidget* parent)
    : QWidget(parent)
    , m_standing(new QLabel(this))
{
    setObjectName(QStringLiteral("VPkMoveItem"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_standing);
}

VPkMoveItem::~VPkMoveItem() = default;

void VPkMoveItem::setPkInfo(const AnnualPkInfo& info)
{
    qInfo() << "VPkMoveItem::setPkInfo" << info.isInPK << info.isUnionPK << info.memberScore << info.targetScore;
    // Stored before the early return, so pkInfo() is current outside a PK too.
    m_info = info;
    if (!info.isInPK) {
        m_standing->clear();
        return;
    }
    // The raw scores decide a tie: 12310 against 12340 still reads "1.2万 : 1.2万".
    if (info.memberScore == info.targetScore)
        m_standing->setText(QStringLiteral("暂时持平"));
    else
        m_standing->setText(QStringLiteral("%1 : %2").arg(tenThousands(info.memberScore), tenThousands(info.targetScore)));
}

QString VPkMoveItem::standingText() const
{
    return m_standing->text();
}
