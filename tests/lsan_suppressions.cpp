// Leaks inside the libraries the program uses, kept out of LeakSanitizer's reports in the
// sanitizer build of the tests (the hook is only called there).
extern "C" const char* __lsan_default_suppressions() {
  // xylib 1.6 keeps the blocks of every powder CIF it reads (a few hundred bytes a file).
  return "leak:libxy.so\n";
}
