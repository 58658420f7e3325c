// Renders the SVG sources of the resource tree to the raster files the
// program names. Usage: cv_imagegen <resources folder>
// Each line of every src/*.txt list: <svg source> <target under tree/> <size>
// where size is N (square) or WxH.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSize>
#include <QSvgRenderer>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

// "N" or "WxH"; an empty size when the text is neither.
static QSize parseSize(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    bool okW = false;
    bool okH = false;
    const int w = parts.value(0).toInt(&okW);
    const int h = parts.size() == 2 ? parts.at(1).toInt(&okH) : w;
    if (parts.size() > 2 || !okW || (parts.size() == 2 && !okH) || w <= 0 || h <= 0)
        return QSize();
    return QSize(w, h);
}

static bool renderOne(const QString& root, const QString& source, const QString& target, const QSize& size)
{
    QSvgRenderer renderer(root + QStringLiteral("/") + source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
        return false;
    }
    if (size.isEmpty()) {
        std::fprintf(stderr, "bad size for %s\n", qPrintable(target));
        return false;
    }
    const QString suffix = QFileInfo(target).suffix().toLower();
    const bool opaque = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString out = root + QStringLiteral("/tree/") + target;
    QDir().mkpath(QFileInfo(out).absolutePath());
    // A target without suffix (a resource named without one) is a PNG.
    const QByteArray format = suffix.isEmpty() ? QByteArrayLiteral("png") : suffix.toLatin1();
    QImageWriter writer(out, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cv_imagegen <resources folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    int failures = 0;
    const QStringList lists
        = QDir(root + QStringLiteral("/src")).entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name);
    for (const QString& name : lists) {
        QFile list(root + QStringLiteral("/src/") + name);
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot open src/%s\n", qPrintable(name));
            ++failures;
            continue;
        }
        QTextStream in(&list);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // A target's "%20" stands for a blank in its name.
            if (parts.size() != 3
                || !renderOne(root, parts.at(0), QUrl::fromPercentEncoding(parts.at(1).toUtf8()),
                              parseSize(parts.at(2))))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
