#include "VMp4FrameSource.h"

#include "VMp4Decoder.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QString>

#include <dlfcn.h>

namespace {
// Next to this library: the build's lib/ folder or the installed one.
QString decoderModulePath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&decoderModulePath), &info) == 0 || !info.dli_fname)
        return QString::fromLatin1(kMp4DecoderModule);
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QLatin1Char('/')
           + QLatin1String(kMp4DecoderModule);
}

VMp4DecodeFunction loadDecoder()
{
    // Kept loaded for the life of the process.
    static QLibrary* module = new QLibrary(decoderModulePath());
    const auto function = reinterpret_cast<VMp4DecodeFunction>(module->resolve(kMp4DecodeSymbol));
    if (!function)
        qWarning().noquote() << "VMp4FrameSource: no movie decoder:" << module->errorString();
    return function;
}
} // namespace

int VMp4FrameSource::decode(const QString& path, const std::function<bool(const QImage&, int)>& onFrame,
                            QString* error)
{
    static const VMp4DecodeFunction decoder = loadDecoder();
    if (!decoder) {
        if (error)
            *error = QStringLiteral("movie decoder not available");
        return -1;
    }
    return decoder(path, onFrame, error);
}
