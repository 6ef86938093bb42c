// Under AddressSanitizer this test program records whole stacks at every allocation: the
// default fast unwinder stops at libraries built without frame pointers, such as libgit2,
// and the leak suppressions of tests/lsan.supp name the libgit2 function a leak comes
// from rather than the whole library (which would hide leaks of objects we own). Outside
// a sanitizer build the function is never called.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
