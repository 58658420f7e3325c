#include "vVoteLook.h"

#include "kxUtility.h"
#include "LabelToast.h"
#include "PixmapUtils.h"

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>

namespace vVoteLook {

QString rankColour(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("rgba(255,203,193,0.5)");
    case 2:
        return QStringLiteral("rgba(220,207,255,0.5)");
    case 3:
        return QStringLiteral("rgba(194,241,255,0.5)");
    default:
        return QStringLiteral("rgba(218,218,218,0.5)");
    }
}

QString barStyle(const QString& objectName, int rank)
{
    return QStringLiteral("#%1{border: none;}#%1::chunk{background-color:%2;}").arg(objectName, rankColour(rank));
}

int sharePercent(qint64 tickets, qint64 total)
{
    if (total <= 0)
        return 0;
    const qint64 count = qMax<qint64>(0, tickets);
    // Divided first: a product of two large counts does not fit 64 bits.
    const qint64 whole = count / total;
    const qint64 rest = count % total;
    if (whole >= 1)
        return 100;
    return int(qMin<qint64>(100, qint64(double(rest) * 100.0 / double(total))));
}

QString ticketText(qint64 tickets)
{
    const qint64 count = qMax<qint64>(0, tickets);
    if (count >= 100000000)
        return QString::asprintf("%.2fE", double(count) / 100000000.0);
    if (count >= 10000)
        return QString::asprintf("%.2fW", double(count) / 10000.0);
    return QString::number(count);
}

QString blackScrollbarStyle()
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("blackScrollbar.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void styleScrollBar(QScrollBar* bar, const QVariant& single)
{
    const QString style = blackScrollbarStyle();
    if (!bar || style.isEmpty())
        return;
    bar->setStyleSheet(style);
    bar->setProperty("single", single);
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
}

LabelToast* makeToast(QWidget* parent)
{
    auto* toast = new LabelToast(parent);
    toast->setObjectName(QStringLiteral("voteToast"));
    toast->setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 12px Microsoft YaHei;"));
    toast->hide();
    toast->resize(150, 50);
    toast->move((parent->width() - 150) / 2, (parent->height() - 50) / 2);
    return toast;
}

QPixmap circularAvatar(const QPixmap& picture)
{
    return generatePixmap(picture, QRect(0, 0, 36, 36), 36, false, 0, Qt::white);
}

QPixmap avatarFile(const QString& path)
{
    if (path.isEmpty() || !kxUtility::checkImageSize(path, QSize(128, 128)))
        return QPixmap();
    return QPixmap(path);
}

void plainText(QWidget* label)
{
    if (auto* shown = qobject_cast<QLabel*>(label))
        shown->setTextFormat(Qt::PlainText);
}

QFont font(int pixelSize, bool bold)
{
    QFont shown(QStringLiteral("微软雅黑"));
    shown.setPixelSize(pixelSize);
    shown.setBold(bold);
    return shown;
}

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, int pixelSize, const QString& colour,
              const QString& text, bool bold)
{
    auto* shown = new QLabel(text, parent);
    shown->setObjectName(QLatin1String(name));
    if (!geometry.isEmpty())
        shown->setGeometry(geometry);
    shown->setFont(font(pixelSize, bold));
    shown->setStyleSheet(QStringLiteral("#%1{color:%2;}").arg(QLatin1String(name), colour));
    return shown;
}

} // namespace vVoteLook
