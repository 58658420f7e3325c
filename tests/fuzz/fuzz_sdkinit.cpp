// The SDK-init reply as the global configuration takes it; every value it
// stores must read back.

#include "FuzzSupport.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QByteArray bytes = CvFuzz::bytesOf(data, size);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    QHash<QString, QString> stored;
    QObject::connect(config, &VGlobalConfig::sigConfigChanged, config,
                     [&stored](const QString& key, const QString& value) { stored.insert(key, value); });
    config->parseSDKInit(bytes);
    config->getSDKInit();
    // A key reported twice keeps its last value here, because insert replaces, so the loop
    // compares the configuration's final state for it.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (config->getConfig(it.key()) != it.value())
            CvFuzz::fail("a stored value does not read back");
        config->getConfigInt(it.key(), 0);
    }
    config->getAPPKey();
    // The same input once more as text, after the read-back check above; fromUtf8 replaces
    // malformed sequences, so this text can differ from the bytes.
    config->parseSDKInit(QString::fromUtf8(bytes));
    VInstanceOwner::resetAll();
    return 0;
}
