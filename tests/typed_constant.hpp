// An end of an interval as the page reads it: the text as typed, evaluated
// in balls at the working precision of the scope, so that 0.1 is 1/10.
#pragma once

#include "expression/ball_literals.hpp"
#include "expression/evaluate.hpp"
#include "expression/parse.hpp"
#include "numbers/ball.hpp"

#include <gtest/gtest.h>

inline quadrature::Ball typed_constant(const char* text)
{
    static expression::Program program;
    static expression::Literals<quadrature::Ball> balls;
    expression::ParseError error;
    EXPECT_TRUE(expression::parse_constant(text, program, error)) << text;
    expression::bind_literals(program, balls);
    return expression::evaluate(program, balls, quadrature::Ball(0));
}
