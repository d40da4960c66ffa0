// The JSON that the browser edition's answers cross in: nesting and commas,
// escapes, doubles that read back exactly or, where not finite, by name, and
// an answer too long for its buffer refused whole rather than cut; and f's
// tree as written, each node after its operands.

#include "expression/parse.hpp"
#include "web/problem/json_writer.hpp"
#include "web/problem/syntax_json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithTheirCommas)
{
    char out[256];
    web::JsonWriter json = web::json_writer(out, sizeof out);
    web::begin_object(json);
    web::key(json, "rows");
    web::begin_array(json);
    for (int n = 1; n <= 2; ++n) {
        web::begin_object(json);
        web::integer_member(json, "n", n);
        web::boolean_member(json, "proven", n == 2);
        web::end_object(json);
    }
    web::begin_array(json);
    web::end_array(json);
    web::end_array(json);
    web::key(json, "why");
    web::null(json);
    web::string_member(json, "text", "0");
    web::number_member(json, "value", 0.5);
    web::end_object(json);
    EXPECT_STREQ(web::finish_json(json),
                 R"({"rows":[{"n":1,"proven":false},{"n":2,"proven":true},[]],"why":null,"text":"0","value":0.5})");
}

TEST(JsonWriter, EscapesWhatJsonRequiresAndKeepsUtf8)
{
    char out[256];
    web::JsonWriter json = web::json_writer(out, sizeof out);
    web::string(json, "n \t\"value\"\\\n\x01 \xe2\x88\x9e");
    EXPECT_STREQ(web::finish_json(json), "\"n \\t\\\"value\\\"\\\\\\n\\u0001 \xe2\x88\x9e\"");
}

TEST(JsonWriter, WritesDoublesThatReadBackExactlyAndNamesTheOthers)
{
    const double cases[] = {0.1, -0.0, 3076.0 / 1875.0, 5e-324, 1.7976931348623157e308};
    for (const double value : cases) {
        char out[64];
        web::JsonWriter json = web::json_writer(out, sizeof out);
        web::number(json, value);
        const double back = std::strtod(web::finish_json(json), nullptr);
        EXPECT_EQ(back, value) << out;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << out;
    }
    char out[64];
    web::JsonWriter json = web::json_writer(out, sizeof out);
    web::begin_array(json);
    web::number(json, std::numeric_limits<double>::infinity());
    web::number(json, -std::numeric_limits<double>::infinity());
    web::number(json, std::numeric_limits<double>::quiet_NaN());
    web::end_array(json);
    EXPECT_STREQ(web::finish_json(json), R"(["Infinity","-Infinity","NaN"])");
}

TEST(JsonWriter, RefusesAnAnswerThatDoesNotFitOrDoesNotClose)
{
    const std::string refusal = R"({"refused":"The answer is too long to hand over to the page."})";
    char out[80];
    web::JsonWriter json = web::json_writer(out, sizeof out);
    web::begin_array(json);
    for (int i = 0; i < 40; ++i) {
        web::integer(json, i);
    }
    web::end_array(json);
    EXPECT_EQ(web::finish_json(json), refusal);

    json = web::json_writer(out, sizeof out);
    web::begin_object(json);
    web::key(json, "open");
    EXPECT_EQ(web::finish_json(json), refusal);
}

TEST(JsonWriter, WritesATreeWithEachNodeAfterItsOperands)
{
    auto program = std::make_unique<expression::Program>();
    auto syntax = std::make_unique<expression::Syntax>();
    expression::ParseError error{};
    ASSERT_TRUE(expression::parse_function("-x^2/(ln(pi)+1.5e-3)*+e", *program, error, *syntax));
    char out[512];
    web::JsonWriter json = web::json_writer(out, sizeof out);
    web::begin_object(json);
    web::syntax_member(json, "tree", *syntax);
    web::end_object(json);
    EXPECT_STREQ(web::finish_json(json),
                 R"({"tree":[{"name":"x"},{"number":"2"},{"base":0,"power":1},{"negate":2},{"name":"pi"},)"
                 R"({"call":"ln","arg":4},{"number":"1.5e-3"},{"op":"+","left":5,"right":6},{"group":7},)"
                 R"({"op":"/","left":3,"right":8},{"name":"e"},{"positive":10},{"op":"*","left":9,"right":11}]})");
}

}  // namespace
