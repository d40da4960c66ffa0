// A JSON text written into a fixed buffer, without allocation: how each of
// the browser edition's answers crosses from C++ to JavaScript, as one
// value that the page decodes in one place (web/builders/answers.js).
//
// Doubles are written with %.17g, which reads back exactly; a double that
// is not finite, which JSON cannot hold, as the string "Infinity",
// "-Infinity" or "NaN", which the decoder turns back into that number.
// Strings are escaped as JSON requires and are otherwise copied as their
// bytes: the texts written here are UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace web {

inline constexpr int JSON_MOST_DEPTH = 8;

struct JsonWriter {
    char* out = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    bool overflowed = false;  // something did not fit: finish_json() says so
    int depth = 0;
    bool after_key = false;
    std::array<bool, JSON_MOST_DEPTH> has_items{};  // at each open depth
};

// A writer into out[0, size), which must hold at least 64 bytes.
JsonWriter json_writer(char* out, std::size_t size);

void begin_object(JsonWriter& json);
void end_object(JsonWriter& json);
void begin_array(JsonWriter& json);
void end_array(JsonWriter& json);

// An object's member name; its value is the next thing written.
void key(JsonWriter& json, std::string_view name);

void number(JsonWriter& json, double value);
void integer(JsonWriter& json, std::int64_t value);
void boolean(JsonWriter& json, bool value);
void string(JsonWriter& json, std::string_view text);
void null(JsonWriter& json);

// An object's member, its name and value at once.
void number_member(JsonWriter& json, std::string_view name, double value);
void integer_member(JsonWriter& json, std::string_view name, std::int64_t value);
void boolean_member(JsonWriter& json, std::string_view name, bool value);
void string_member(JsonWriter& json, std::string_view name, std::string_view text);

// The text written, NUL-terminated in out. Where it did not fit, or its
// objects and arrays do not close, the text is instead the refusal
// {"refused":"..."} that says the answer was too long to hand over.
const char* finish_json(JsonWriter& json);

}  // namespace web
