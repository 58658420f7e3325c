// The guarded unzip. The target folder sits a few levels down a scratch
// tree; after the call nothing may exist in that tree outside the target
// (besides the archive and the folders leading to the target).

#include "FuzzSupport.h"
#include "ZipUtils.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

namespace {
const QString kTreeName = QStringLiteral("unzip-tree");
const QString kTargetPath = QStringLiteral("a/b/c/target");

// Paths allowed outside the target: the folders on the way to it.
QSet<QString> wayToTarget(const QString& tree)
{
    QSet<QString> allowed;
    QString path = tree;
    for (const QString& part : kTargetPath.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        allowed.insert(path);
    }
    return allowed;
}

void checkNothingOutside(const QString& tree, const QString& target)
{
    const QSet<QString> allowed = wayToTarget(tree);
    QDirIterator it(tree, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (allowed.contains(path) || path.startsWith(target + QLatin1Char('/')))
            continue;
        std::fprintf(stderr, "outside the target: %s\n", qPrintable(path));
        CvFuzz::fail("the unzip wrote outside its target folder");
    }
    // A link inside the target must not lead out of it.
    QDirIterator inside(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (inside.hasNext()) {
        const QFileInfo info(inside.next());
        if (info.isSymLink())
            CvFuzz::fail("the unzip left a symbolic link");
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QString archive = CvFuzz::scratchPath(QStringLiteral("fuzz.zip"));
    CvFuzz::writeFile(archive, CvFuzz::bytesOf(data, size));
    // The archive lies beside the tree, the tree is checked whole.
    const QString tree = CvFuzz::freshFolder(CvFuzz::scratchPath(kTreeName));
    const QString target = tree + QLatin1Char('/') + kTargetPath;
    QDir().mkpath(target);
    QString error;
    ZipUtils::unzipToFolder(archive, target, &error);
    checkNothingOutside(tree, target);
    return 0;
}
