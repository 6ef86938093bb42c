/*
 * Opens libcurl at run time with dlopen and fills a function table from the X-macro list, looking
 * up each name with the curl_ prefix. curlLibrary() runs the load once, and the failure text stays
 * in loadError().
 */
#include "publish/CurlLibrary.h"

#include <dlfcn.h>
#include <string>

namespace brevora {

namespace {

std::string& loadError()
{
    static std::string error;
    return error;
}

const CurlLibrary* load()
{
    void* library = ::dlopen(BREVORA_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loadError() = ::dlerror();
        return nullptr;
    }
    static CurlLibrary api;
#define BREVORA_CURL_SYMBOL(name)                                                              \
    api.name = reinterpret_cast<decltype(api.name)>(::dlsym(library, "curl_" #name));          \
    if (!api.name) {                                                                           \
        loadError() = "libcurl has no curl_" #name;                                            \
        return nullptr;                                                                        \
    }
    BREVORA_CURL_FUNCTIONS(BREVORA_CURL_SYMBOL)
#undef BREVORA_CURL_SYMBOL
    api.global_init(CURL_GLOBAL_DEFAULT);
    return &api;
}

} // namespace

const CurlLibrary* curlLibrary()
{
    // A failed first load is not retried; every later call gets the same null.
    static const CurlLibrary* const api = load(); // thread-safe, once
    return api;
}

const char* curlLibraryError() { return loadError().c_str(); }

} // namespace brevora
