#include "console/double_precision.hpp"

#include <cfloat>

#if FLT_EVAL_METHOD == 2
#if defined(__GLIBC__) && defined(__i386__)
#include <fpu_control.h>
#define INTEGRATE_SET_X87_PRECISION 1
#else
#error "doubles are evaluated in a wider format here and there is no known way to round them to 53 bits"
#endif
#endif

namespace console {

void use_double_precision()
{
#ifdef INTEGRATE_SET_X87_PRECISION
    fpu_control_t control;
    _FPU_GETCW(control);
    control = (control & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    _FPU_SETCW(control);
#endif
}

}  // namespace console
