#include "NapiValues.h"

namespace sysprobe {

napi_value makeString(napi_env env, const std::string& text)
{
    napi_value value = nullptr;
    napi_create_string_utf8(env, text.c_str(), NAPI_AUTO_LENGTH, &value);
    return value;
}

napi_value makeNumber(napi_env env, double number)
{
    napi_value value = nullptr;
    napi_create_double(env, number, &value);
    return value;
}

napi_value makeNumber(napi_env env, uint64_t number)
{
    return makeNumber(env, static_cast<double>(number));
}

napi_value makeBoolean(napi_env env, bool flag)
{
    napi_value value = nullptr;
    napi_get_boolean(env, flag, &value);
    return value;
}

napi_value makeNull(napi_env env)
{
    napi_value value = nullptr;
    napi_get_null(env, &value);
    return value;
}

napi_value makeUndefined(napi_env env)
{
    napi_value value = nullptr;
    napi_get_undefined(env, &value);
    return value;
}

napi_value makeObject(napi_env env)
{
    napi_value value = nullptr;
    napi_create_object(env, &value);
    return value;
}

napi_value makeArray(napi_env env)
{
    napi_value value = nullptr;
    napi_create_array(env, &value);
    return value;
}

void setProperty(napi_env env, napi_value object, const char* key, napi_value value)
{
    if (object && value)
        napi_set_named_property(env, object, key, value);
}

void setElement(napi_env env, napi_value array, uint32_t index, napi_value value)
{
    if (array && value)
        napi_set_element(env, array, index, value);
}

void setMethod(napi_env env, napi_value exports, const char* name, napi_callback callback)
{
    napi_value function = nullptr;
    if (napi_create_function(env, name, NAPI_AUTO_LENGTH, callback, nullptr, &function) == napi_ok)
        napi_set_named_property(env, exports, name, function);
}

} // namespace sysprobe
