// Linked into the program only in the sanitizer build (-DLUMIA_SANITIZE=ON), so that a
// windowed run that ends cleanly ends with exit status 0 and no report.

// The leak checker's defaults: the suppressions of tests/lsan.supp (the leaks of system
// libraries the program does not own). LSAN_OPTIONS in the environment still adds to
// them or overrides them.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" LUMIA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

// Libraries loaded at run time stay loaded to the end. SDL unloads what it opened for
// the window when it quits (the GL library and, through it, the display driver); a block
// such a library still holds is then found in no mapped memory and reported as lost,
// at an address in no module, where no suppression can name it. Kept loaded, what
// they hold is seen to be held, and whatever they do lose is reported under their
// names.
extern "C" int dlclose(void* /*handle*/) { return 0; }
