// Leaks that are not ours, for LeakSanitizer in the sanitizer builds:
// - glibc's newlocale leaks its copy of LOCPATH on every call (glibc 2.36); only the
//   tests set LOCPATH, to find the build tree's locales;
// - fontconfig keeps its caches for the life of the process, so a test process that ends
//   right after Qt is torn down (the death tests of Run) would show them too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\nleak:__argz_create_sep\nleak:libfontconfig.so\n";
}
