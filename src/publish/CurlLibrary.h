#pragma once
// libcurl, opened the first time an upload needs it rather than when a program starts: it
// brings about twenty libraries of its own (TLS, LDAP, HTTP/2, international names ...)
// whose loading would slow every start of the program and of brevora-cli.
#include <curl/curl.h>

namespace brevora {

#define BREVORA_CURL_FUNCTIONS(X)                                                              \
    X(easy_init) X(easy_cleanup) X(easy_getinfo) X(easy_reset) X(easy_setopt) X(easy_strerror) \
    X(global_init) X(multi_add_handle) X(multi_cleanup) X(multi_fdset) X(multi_info_read)      \
    X(multi_init) X(multi_perform) X(multi_poll) X(multi_remove_handle) X(slist_append)         \
    X(slist_free_all) X(version_info)

struct CurlLibrary {
#define BREVORA_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    BREVORA_CURL_FUNCTIONS(BREVORA_CURL_POINTER)
#undef BREVORA_CURL_POINTER
};

// The library's functions, initialised once; nothing when it cannot be opened (the reason
// is in curlLibraryError()).
const CurlLibrary* curlLibrary();
const char* curlLibraryError();

// Only after curlLibrary() was found.
inline const CurlLibrary& libcurl() { return *curlLibrary(); }

} // namespace brevora
