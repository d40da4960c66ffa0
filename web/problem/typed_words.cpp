#include "web/problem/typed_words.hpp"

#include "console/general_format.hpp"
#include "web/problem/explorer_range.hpp"
#include "web/problem/number_text.hpp"
#include "web/problem/typed_reports.hpp"

#include <cstdio>

namespace web {

namespace {

constexpr const char* SUM_NAMES[] = {"left", "right", "lower", "upper"};

void say(Words& why, const char* text)
{
    std::snprintf(why.text, sizeof why.text, "%s", text);
}

}  // namespace

void refused_at(const expression::ParseError& error, Words& why)
{
    std::snprintf(why.text, sizeof why.text, "Column %d: %s", error.column, error.message.data());
}

void end_not_finite(EndName name, double end, Words& why)
{
    std::snprintf(why.text, sizeof why.text, "%s is %s, not a finite number.", name == EndName::from ? "from" : "to",
                  console::non_finite_name(end));
}

void infinite_interval(bool lower, bool upper, bool with_instead, Words& why)
{
    const char* const change = lower && upper ? "x = t/(1 \u2212 t\u00b2) maps (\u2212\u221e, \u221e) onto (\u22121, 1)"
                               : upper        ? "x = a + t/(1 \u2212 t) maps [a, \u221e) onto [0, 1)"
                                              : "x = b \u2212 t/(1 \u2212 t) maps (\u2212\u221e, b] onto [0, 1)";
    std::snprintf(why.text, sizeof why.text,
                  "The rules need a finite interval, so an end at infinity is not taken. The change of variable %s%s",
                  change, with_instead ? ": the same integral is that of the function offered, in x for t." : ".");
}

void reversed_interval(bool with_instead, Words& why)
{
    std::snprintf(why.text, sizeof why.text,
                  "to is less than from, and the rules step from a up to b. The integral from a to b is minus the "
                  "one from b to a%s",
                  with_instead ? ": it is the integral of the function offered, \u2212f, from b to a." : ".");
}

void interval_words(IntervalFault fault, Words& why)
{
    switch (fault) {
    case IntervalFault::empty:
        say(why,
            "from and to are the same number: the integral over an interval of no width is 0, and the rules "
            "have no width to divide.");
        break;
    case IntervalFault::too_long:
        std::snprintf(why.text, sizeof why.text,
                      "The interval is too long for doubles: its length, to minus from, is %s, so the rules have no "
                      "width h.",
                      BEYOND_DOUBLES);
        break;
    case IntervalFault::too_narrow:
        std::snprintf(why.text, sizeof why.text,
                      "The interval is too narrow for doubles of its size: the rules step from node to node by h, "
                      "and at n = %.0f the rounding of those steps could move the last nodes by h/2 or more.",
                      EXPLORER_MAX_N);
        break;
    }
}

void no_reference_words(const quadrature::ReferenceIntegral& reference, Words& why)
{
    using quadrature::NoReference;
    if (reference.kind != quadrature::ReferenceKind::none) {
        say(why, "No digit of the integral is settled, so no method's error can be measured against it.");
        return;
    }
    switch (reference.why) {
    case NoReference::not_real:
        say(why, "f is not a real number everywhere on the interval, so it has no real integral there.");
        break;
    case NoReference::not_finite:
        describe_non_finite({true, reference.non_finite_x, reference.non_finite_value}, "the reference integral",
                            why.text, sizeof why.text);
        break;
    case NoReference::grows_too_fast:
        say(why,
            "Near an end of the interval, f grows as fast as 1/x or faster, as far as 50 digits can tell: its "
            "integral may not exist.");
        break;
    case NoReference::methods_disagree:
        say(why,
            "No digit can be proven, and two methods of 50 digits disagree on the integral: "
            "f changes too fast here for either.");
        break;
    case NoReference::unsettled:
        say(why,
            "No digit of the integral can be proven or estimated within the work allowed: "
            "f changes too fast here for it, or may have no integral.");
        break;
    }
}

void no_finite_bound_words(const quadrature::DerivativeBound& derivative, Words& why)
{
    // f'' and f'''' as the page writes them; from the sixth on, f^(k).
    char name[16];
    if (derivative.order <= 4) {
        std::snprintf(name, sizeof name, "%s", derivative.order == 2 ? "f''" : "f''''");
    } else {
        std::snprintf(name, sizeof name, "f^(%d)", derivative.order);
    }
    if (derivative.beyond_double) {
        std::snprintf(why.text, sizeof why.text, "max|%s| on the interval is %s.", name, BEYOND_DOUBLES);
    } else if (std::isfinite(derivative.bound)) {
        std::snprintf(why.text, sizeof why.text, "The bound is %s.", BEYOND_DOUBLES);
    } else {
        char where[32];
        format_shortest_within(derivative.unbounded_from, derivative.unbounded_to, where, sizeof where);
        std::snprintf(why.text, sizeof why.text, "No finite bound of %s can be proven near x = %s.", name, where);
    }
}

void riemann_not_finite(int kind, const quadrature::NonFinitePoint<double>& first, Words& why)
{
    char sum[32];
    std::snprintf(sum, sizeof sum, "the %s sum", SUM_NAMES[kind - 1]);
    describe_non_finite(first, sum, why.text, sizeof why.text);
}

void riemann_overflows(int kind, double n, Words& why)
{
    std::snprintf(why.text, sizeof why.text,
                  "The %s sum overflows at n = %.0f: f's values, summed and times the interval's length, are %s.",
                  SUM_NAMES[kind - 1], n, BEYOND_DOUBLES);
}

void gauss_legendre_overflows(Words& why)
{
    say(why, "The sum overflows the doubles.");
}

void split_not_proven(int rule, double x, Words& why)
{
    char point[32];
    format_shortest(x, point);
    std::snprintf(why.text, sizeof why.text,
                  "f's value at x = %s, where %s needs it, is not proven in high precision, so its error "
                  "cannot be taken apart.",
                  point, method_name(rule));
}

}  // namespace web
