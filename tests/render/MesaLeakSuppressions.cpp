// Mesa's offscreen driver keeps the framebuffer it makes for a context's
// first buffer after the context is destroyed (a create, make-current,
// destroy sequence in plain C shows the same). LeakSanitizer reads this
// hook in sanitizer builds; the suppression names Mesa's library only, so
// any leak of this project's code is still reported.
extern "C" const char *__lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
