// The sys_probe module: ten synchronous functions for a Node host.

#include "Adapters.h"
#include "NapiValues.h"
#include "ProcessList.h"
#include "SingletonLock.h"
#include "SystemFacts.h"

#include <node_api.h>

#include <string>

namespace sysprobe {

namespace {

// Answers from cache once it holds text; asks again while it is empty.
napi_value cachedText(napi_env env, std::string& cache, std::string (*query)())
{
    if (cache.empty())
        cache = query();
    return makeString(env, cache);
}

napi_value getWindowsVersion(napi_env env, napi_callback_info)
{
    static std::string cache;
    return cachedText(env, cache, queryWindowsVersion);
}

napi_value getCPU(napi_env env, napi_callback_info)
{
    static std::string cache;
    return cachedText(env, cache, queryCpuName);
}

napi_value getMainboard(napi_env env, napi_callback_info)
{
    static std::string cache;
    return cachedText(env, cache, queryMainboard);
}

napi_value getMemory(napi_env env, napi_callback_info)
{
    MemoryStatus status;
    if (!queryMemory(status))
        return makeNull(env);
    napi_value result = makeObject(env);
    setProperty(env, result, "ullTotalPhys", makeNumber(env, status.totalPhys));
    setProperty(env, result, "ullAvailPhys", makeNumber(env, status.availPhys));
    setProperty(env, result, "ullTotalPageFile", makeNumber(env, status.totalPageFile));
    setProperty(env, result, "ullAvailPageFile", makeNumber(env, status.availPageFile));
    setProperty(env, result, "ullTotalVirtual", makeNumber(env, status.totalVirtual));
    setProperty(env, result, "ullAvailVirtual", makeNumber(env, status.availVirtual));
    setProperty(env, result, "ullAvailExtendedVirtual", makeNumber(env, status.availExtendedVirtual));
    return result;
}

napi_value getVideoCard(napi_env env, napi_callback_info)
{
    static std::string cache;
    return cachedText(env, cache, queryVideoCards);
}

napi_value getNetworkCard(napi_env env, napi_callback_info)
{
    static std::string cache;
    return cachedText(env, cache, queryNetworkCards);
}

napi_value buildProcessObject(napi_env env, const ProcessRecord& record)
{
    napi_value item = makeObject(env);
    setProperty(env, item, "id", makeNumber(env, uint64_t(record.id)));
    setProperty(env, item, "name", makeString(env, record.name));
    setProperty(env, item, "path", makeString(env, record.path));
    setProperty(env, item, "th_count", makeNumber(env, uint64_t(record.threadCount)));
    setProperty(env, item, "useMem", makeNumber(env, uint64_t(record.privateBytes)));
    setProperty(env, item, "useMemPer", makeNumber(env, record.memoryPercent));
    setProperty(env, item, "io_r_opCount", makeNumber(env, record.readOps));
    setProperty(env, item, "io_w_opCount", makeNumber(env, record.writeOps));
    setProperty(env, item, "io_o_opCount", makeNumber(env, record.otherOps));
    setProperty(env, item, "io_r_bytes", makeNumber(env, record.readBytes));
    setProperty(env, item, "io_w_bytes", makeNumber(env, record.writeBytes));
    setProperty(env, item, "io_o_bytes", makeNumber(env, record.otherBytes));
    setProperty(env, item, "cpuUse", makeNumber(env, record.cpuPercent));
    return item;
}

napi_value getAllProccessInfo(napi_env env, napi_callback_info)
{
    const ProcessSnapshot snapshot = collectProcesses();
    napi_value result = makeObject(env);
    setProperty(env, result, "cpuUse", makeNumber(env, snapshot.cpuUse));
    napi_value list = makeArray(env);
    setProperty(env, result, "list", list);
    uint32_t index = 0;
    for (const ProcessRecord& record : snapshot.list)
        setElement(env, list, index++, buildProcessObject(env, record));
    return result;
}

napi_value getDiskCSpace(napi_env env, napi_callback_info)
{
    const DiskSpace space = queryDiskSpace();
    napi_value result = makeObject(env);
    setProperty(env, result, "freeDiskSpace", makeNumber(env, space.freeBytes));
    setProperty(env, result, "totalDiskSpace", makeNumber(env, space.totalBytes));
    return result;
}

// The first argument as UTF-8; throws the TypeError and returns false when
// there is none or it is not a string.
bool pathArgument(napi_env env, napi_callback_info info, std::string& path)
{
    size_t argc = 1;
    napi_value argv[1] = { nullptr };
    if (napi_get_cb_info(env, info, &argc, argv, nullptr, nullptr) != napi_ok)
        return false;
    if (argc < 1) {
        napi_throw_type_error(env, nullptr, "Wrong number of arguments");
        return false;
    }
    napi_valuetype type = napi_undefined;
    if (napi_typeof(env, argv[0], &type) != napi_ok || type != napi_string) {
        napi_throw_type_error(env, nullptr, "Wrong arguments");
        return false;
    }
    size_t length = 0;
    if (napi_get_value_string_utf8(env, argv[0], nullptr, 0, &length) != napi_ok)
        return false;
    std::string text(length + 1, '\0');
    if (napi_get_value_string_utf8(env, argv[0], &text[0], text.size(), &length) != napi_ok)
        return false;
    text.resize(length);
    path.swap(text);
    return true;
}

napi_value checkSingleton(napi_env env, napi_callback_info info)
{
    std::string path;
    if (!pathArgument(env, info, path))
        return nullptr;
    return makeBoolean(env, acquireSingletonLock(path));
}

napi_value closeSingleton(napi_env env, napi_callback_info)
{
    closeSingletonLock();
    return makeUndefined(env);
}

} // namespace

napi_value registerExports(napi_env env, napi_value exports)
{
    setMethod(env, exports, "getWindowsVersion", getWindowsVersion);
    setMethod(env, exports, "getCPU", getCPU);
    setMethod(env, exports, "getMainboard", getMainboard);
    setMethod(env, exports, "getMemory", getMemory);
    setMethod(env, exports, "getVideoCard", getVideoCard);
    setMethod(env, exports, "getNetworkCard", getNetworkCard);
    setMethod(env, exports, "getAllProccessInfo", getAllProccessInfo);
    setMethod(env, exports, "getDiskCSpace", getDiskCSpace);
    setMethod(env, exports, "checkSingleton", checkSingleton);
    setMethod(env, exports, "closeSingleton", closeSingleton);
    return exports;
}

} // namespace sysprobe

NAPI_MODULE(sys_probe, sysprobe::registerExports)
