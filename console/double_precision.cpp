#include "console/double_precision.hpp"

#include <cfenv>
#include <cfloat>

// Doubles are evaluated in the x87's registers where the compiler says so
// (FLT_EVAL_METHOD 2, GCC and Clang) or where 32-bit MSVC was told not to use
// SSE2 (/arch:IA32). That is right only when the build chose the x87; each C
// library has its own call for the precision.
#if (defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0) || (defined(_M_IX86_FP) && _M_IX86_FP < 2)
#if !defined(INTEGRATE_X87_MATH)
#error "doubles are evaluated in a wider format: build for SSE2, or configure with INTEGRATE_X87_MATH=ON"
#elif defined(__GLIBC__) && defined(__i386__)
#include <fpu_control.h>
#define INTEGRATE_GLIBC_X87 1
#elif defined(_WIN32)
#define INTEGRATE_WINDOWS_X87 1
#else
#error "doubles are evaluated in a wider format here and there is no known way to round them to 53 bits"
#endif
#endif

#if defined(_WIN32)
#include <float.h>
#endif

namespace console {

namespace {

// Round to nearest, subnormal results kept (see double_precision.hpp).
void use_default_rounding_and_subnormals()
{
#if defined(_WIN32)
    unsigned int control = 0;
    _controlfp_s(&control, _RC_NEAR | _DN_SAVE, _MCW_RC | _MCW_DN);
#else
    std::fesetenv(FE_DFL_ENV);
#endif
}

}  // namespace

void use_double_precision()
{
    use_default_rounding_and_subnormals();
#if defined(INTEGRATE_GLIBC_X87)
    fpu_control_t control = 0;
    _FPU_GETCW(control);
    const auto precision_bits = static_cast<fpu_control_t>(_FPU_EXTENDED);
    control = static_cast<fpu_control_t>((control & ~precision_bits) | _FPU_DOUBLE);
    _FPU_SETCW(control);
#elif defined(INTEGRATE_WINDOWS_X87)
    unsigned int control = 0;
    _controlfp_s(&control, _PC_53, _MCW_PC);
#endif
}

}  // namespace console
