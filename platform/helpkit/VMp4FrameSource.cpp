/*
 * Forwards a decode call to the movie decoder module, which is looked up at the first call.
 */
#include "VMp4FrameSource.h"

#include "VMp4Decoder.h"
#include "VSiblingModule.h"

#include <QString>

namespace {
VMp4DecodeFunction loadDecoder()
{
    return reinterpret_cast<VMp4DecodeFunction>(VSiblingModule::resolve(kMp4DecoderModule, kMp4DecodeSymbol));
}
} // namespace

int VMp4FrameSource::decode(const QString& path, const std::function<bool(const QImage&, int)>& onFrame, QString* error)
{
    // Set once, even with several threads calling; a failed lookup is kept too, so later calls
    // fail without another try.
    static const VMp4DecodeFunction decoder = loadDecoder();
    if (!decoder) {
        if (error)
            *error = QStringLiteral("movie decoder not available");
        return -1;
    }
    return decoder(path, onFrame, error);
}
