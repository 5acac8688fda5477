/* What the Windows SDK declares and Wine's C headers leave out, for libc++ and GoogleTest:
   forced into every MSVC-mode compile ahead of all else. Declarations only, never linked. */
#pragma once
#ifdef __cplusplus
#include <corecrt.h>
#include <time.h>
extern "C" {
/* Each macro declares the long double form of a math function by pasting an l onto `f`:
   STRCRYPT_L(acos) declares acosl with one long double argument, and STRCRYPT_LL(atan2) declares
   atan2l with two. Both macros are undefined after the list. */
#define STRCRYPT_L(f) long double __cdecl f##l(long double);
#define STRCRYPT_LL(f) long double __cdecl f##l(long double, long double);
STRCRYPT_L(acos) STRCRYPT_L(acosh) STRCRYPT_L(asin) STRCRYPT_L(asinh) STRCRYPT_L(atan)
STRCRYPT_L(atanh) STRCRYPT_L(cbrt) STRCRYPT_L(ceil) STRCRYPT_L(cos) STRCRYPT_L(cosh)
STRCRYPT_L(erf) STRCRYPT_L(erfc) STRCRYPT_L(exp) STRCRYPT_L(exp2) STRCRYPT_L(expm1)
STRCRYPT_L(fabs) STRCRYPT_L(floor) STRCRYPT_L(lgamma) STRCRYPT_L(log) STRCRYPT_L(log10)
STRCRYPT_L(log1p) STRCRYPT_L(log2) STRCRYPT_L(logb) STRCRYPT_L(nearbyint) STRCRYPT_L(sin)
STRCRYPT_L(sinh) STRCRYPT_L(sqrt) STRCRYPT_L(tan) STRCRYPT_L(tanh) STRCRYPT_L(tgamma)
STRCRYPT_LL(atan2) STRCRYPT_LL(fdim) STRCRYPT_LL(fmax) STRCRYPT_LL(fmin) STRCRYPT_LL(fmod)
STRCRYPT_LL(hypot) STRCRYPT_LL(nextafter) STRCRYPT_LL(pow) STRCRYPT_LL(remainder)
STRCRYPT_LL(nexttoward)
#undef STRCRYPT_L
#undef STRCRYPT_LL
double __cdecl erfc(double);
float __cdecl erfcf(float);
double __cdecl nexttoward(double, long double);
float __cdecl nexttowardf(float, long double);
long double __cdecl frexpl(long double, int*);
int __cdecl ilogbl(long double);
long double __cdecl ldexpl(long double, int);
long double __cdecl modfl(long double, long double*);
long double __cdecl remquol(long double, long double, int*);
long double __cdecl scalblnl(long double, long);
long double __cdecl scalbnl(long double, int);
/* These are locale-taking conversions and character tests, declared with the _locale_t that
   corecrt.h supplies. */
float __cdecl _strtof_l(const char*, char**, _locale_t);
double __cdecl _strtod_l(const char*, char**, _locale_t);
int __cdecl _isupper_l(int, _locale_t);
int __cdecl _islower_l(int, _locale_t);
int __cdecl ___mb_cur_max_func(void);
unsigned int __cdecl _set_abort_behavior(unsigned int, unsigned int);
}
/* This one has a body, not only a declaration: it copies localtime's result into `out` and reports
   0, with the output argument first as the SDK orders it. */
inline errno_t localtime_s(struct tm* out, const time_t* t) { *out = *localtime(t); return 0; }
/* Each use of MB_CUR_MAX calls the function declared above. */
#define MB_CUR_MAX ___mb_cur_max_func()
#define _CRTDBG_FILE_STDERR ((void*)-5)
/* The macro ignores `type` and `file`, which are not evaluated, and yields a null pointer. */
#define _CrtSetReportFile(type, file) ((void*)0)
#endif
