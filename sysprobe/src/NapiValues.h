#pragma once

#include <node_api.h>

#include <cstdint>
#include <string>

// Small helpers over Node-API value creation. Each returns nullptr when the
// engine refuses (an exception is then pending and the call unwinds).
namespace sysprobe {

napi_value makeString(napi_env env, const std::string& text);
napi_value makeNumber(napi_env env, double value);
napi_value makeNumber(napi_env env, uint64_t value);
napi_value makeBoolean(napi_env env, bool value);
napi_value makeNull(napi_env env);
napi_value makeUndefined(napi_env env);
napi_value makeObject(napi_env env);
napi_value makeArray(napi_env env);

// Sets obj[key]; keys come out in the order they are set.
void setProperty(napi_env env, napi_value object, const char* key, napi_value value);
void setElement(napi_env env, napi_value array, uint32_t index, napi_value value);

// Creates a function named name and sets it on exports under that name.
void setMethod(napi_env env, napi_value exports, const char* name, napi_callback callback);

} // namespace sysprobe
