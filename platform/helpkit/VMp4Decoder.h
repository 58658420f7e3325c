#pragma once

#include <QtGlobal>

#include <functional>

class QImage;
class QString;

// The entry point of the movie decoder module (libcv_mp4decoder.so), loaded
// by VMp4FrameSource at its first use; same contract as VMp4FrameSource::decode.
using VMp4DecodeFunction
    = int (*)(const QString& path, const std::function<bool(const QImage&, int)>& onFrame, QString* error);
constexpr const char* kMp4DecodeSymbol = "cvMp4DecodeFile";
constexpr const char* kMp4DecoderModule = "libcv_mp4decoder.so";
