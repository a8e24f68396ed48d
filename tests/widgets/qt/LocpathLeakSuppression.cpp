// glibc's newlocale leaks its copy of LOCPATH on every call (glibc 2.36). Only
// the tests set LOCPATH, to find the build tree's locales; LeakSanitizer, in
// the sanitizer builds, reads this list of leaks that are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\nleak:__argz_create_sep\n";
}
