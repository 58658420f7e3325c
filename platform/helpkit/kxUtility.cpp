/*
 * Static helpers for system data, pictures, count texts and file lists, with no state kept between
 * calls. The picture functions load through VImageLoader and leave scaling, centre cut and round
 * corners to the global generatePixmap(), which the class's own overloads hide, hence the leading
 * "::" in the members.
 */
#include "kxUtility.h"

#include "PixmapUtils.h"
#include "VImageLoader.h"

#include <QDir>
#include <QNetworkInterface>
#include <QPainter>
#include <QPixmap>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

namespace {
constexpr qint64 kTenThousand = 10000;
constexpr qint64 kHundredMillion = 100000000;
const QColor kMissingTile(0xC8, 0xC8, 0xC8);
const QColor kGroupBackground(0xE6, 0xE6, 0xE6);

// Separators are skipped, so "00:00:00:00:00:00" counts as zero; so does an empty text, because
// the loop finds nothing against it.
bool isZeroAddress(const QString& address)
{
    for (const QChar c : address) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// Works in whole tenths of the unit, so integer division does the cutting: 12345 with unit 10000
// gives 12345 / 1000 = 12 tenths, hence "1.2", and 20500 gives 20 tenths, hence "2". The unit must
// be at least 10, or the divisor becomes 0.
QString compactUnits(quint64 value, quint64 unit, const QString& suffix)
{
    const quint64 tenths = value / (unit / 10);
    const quint64 whole = tenths / 10;
    const quint64 decimal = tenths % 10;
    QString text = QString::number(whole);
    if (decimal != 0)
        text += QLatin1Char('.') + QString::number(decimal);
    return text + suffix;
}

int gridColumns(int count)
{
    if (count <= 1)
        return 1;
    return count <= 4 ? 2 : 3;
}

// The tile has exactly the cell's size in both cases, which the grid arithmetic of the caller
// relies on.
QPixmap tileFor(const QString& path, const QSize& cell)
{
    const QImage image = VImageLoader::load(path, QSize());
    if (image.isNull()) {
        QPixmap grey(cell);
        grey.fill(kMissingTile);
        return grey;
    }
    return generatePixmap(QPixmap::fromImage(image), QRect(QPoint(), cell), 0);
}
} // namespace

void kxUtility::getFileVersionInfo(QString& first, QString& second)
{
    // Both macros must expand to string literals, because QStringLiteral builds its data at
    // compile time.
    first = QStringLiteral(CV_VERSION_FULL);
    second = QStringLiteral(CV_VERSION_SHORT);
}

QString kxUtility::getWindowsVersion()
{
    return QStringLiteral("%1 %2").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion());
}

QString kxUtility::GetMACAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& item : interfaces) {
        if (item.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = item.hardwareAddress();
        if (!address.isEmpty() && !isZeroAddress(address))
            return address;
    }
    return QString();
}

void kxUtility::sleep(int ms)
{
    // Without the clamp a negative value would turn into a huge unsigned wait.
    QThread::msleep(static_cast<unsigned long>(std::max(ms, 0)));
}

bool kxUtility::checkImageSize(const QString& path, const QSize& size)
{
    return !VImageLoader::load(path, size).isNull();
}

QPixmap kxUtility::checkImageSize(const QString& path, const QSize& size, bool keepRatio)
{
    // Loaded at its own size; fitting is done afterwards, since the two keepRatio modes scale
    // differently.
    const QImage image = VImageLoader::load(path, QSize());
    if (image.isNull())
        return QPixmap();
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (size.isEmpty())
        return pixmap;
    if (keepRatio)
        return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return ::generatePixmap(pixmap, QRect(QPoint(), size), 0);
}

QPixmap kxUtility::generatePixmap(const QPixmap& source, const QSize& size, int radius)
{
    return ::generatePixmap(source, QRect(QPoint(), size), radius);
}

QPixmap kxUtility::generatePixmap(const QStringList& filePaths, const QRect& rect, int radius)
{
    const QSize size = rect.size();
    if (filePaths.isEmpty() || size.isEmpty())
        return QPixmap();
    const int count = std::min(static_cast<int>(filePaths.size()), 9);
    const int columns = gridColumns(count);
    const int rows = (count + columns - 1) / columns;
    const int gap = columns == 1 ? 0 : std::max(1, std::min(size.width(), size.height()) / 30);
    // The height is divided by columns too, not by rows, so a square canvas gets square tiles even
    // when fewer rows are filled. With 5 files on 300x300: 3 columns, 2 rows, gap 10, cell (300 -
    // 40) / 3 = 86.
    const QSize cell((size.width() - gap * (columns + 1)) / columns, (size.height() - gap * (columns + 1)) / columns);
    if (cell.isEmpty())
        return QPixmap();

    QPixmap canvas(size);
    canvas.fill(columns == 1 ? Qt::transparent : kGroupBackground);
    QPainter painter(&canvas);
    // Unused height is split evenly above and below the rows: in the same example (300 - 172 - 10)
    // / 2 = 59.
    const int blockTop = (size.height() - rows * cell.height() - (rows - 1) * gap) / 2;
    // The first row takes what the full rows leave over. For 5 files it holds 5 - 3 = 2 tiles, so
    // index 2 starts row 1 at column 0.
    const int firstRowCount = count - (rows - 1) * columns;
    for (int i = 0; i < count; ++i) {
        const int row = i < firstRowCount ? 0 : 1 + (i - firstRowCount) / columns;
        const int column = i < firstRowCount ? i : (i - firstRowCount) % columns;
        const int inRow = row == 0 ? firstRowCount : columns;
        const int rowLeft = (size.width() - inRow * cell.width() - (inRow - 1) * gap) / 2;
        const QPoint at(rowLeft + column * (cell.width() + gap), blockTop + row * (cell.height() + gap));
        painter.drawPixmap(at, tileFor(filePaths.at(i), cell));
    }
    // Painting has to end before the canvas is used as the source of another picture.
    painter.end();
    return ::generatePixmap(canvas, QRect(QPoint(), size), radius);
}

QString kxUtility::createNumber(qint64 count)
{
    const bool negative = count < 0;
    // Negating as unsigned also works for the smallest qint64, whose positive counterpart does not
    // fit the signed type.
    const quint64 value = negative ? 0 - static_cast<quint64>(count) : static_cast<quint64>(count);
    QString text;
    if (value < static_cast<quint64>(kTenThousand))
        text = QString::number(value);
    else if (value < static_cast<quint64>(kHundredMillion))
        text = compactUnits(value, kTenThousand, QStringLiteral("万"));
    else
        text = compactUnits(value, kHundredMillion, QStringLiteral("亿"));
    return negative ? QLatin1Char('-') + text : text;
}

void kxUtility::createNumber(qint64 count, QString& out)
{
    out = createNumber(count);
}

bool kxUtility::IsValidPhoneNumber(const QString& number)
{
    if (number.isEmpty() || number.size() > 11)
        return false;
    // Compared with '0' and '9' directly because QChar::isDigit() would also accept digits of
    // other scripts.
    for (const QChar c : number) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return number.size() < 11 || number.at(0) == QLatin1Char('1');
}

QStringList kxUtility::getFileNames(const QString& folder, const QStringList& filters)
{
    const QDir dir(folder);
    // The empty name is tested separately, as QDir would list the current directory for it.
    if (folder.isEmpty() || !dir.exists())
        return QStringList();
    return dir.entryList(filters, QDir::Files, QDir::Name);
}
