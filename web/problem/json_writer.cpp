/*
 * Builds JSON piece by piece in a caller's buffer and keeps its punctuation right, so that callers
 * name only brackets, keys and values. A key or value first passes through separate(), which
 * decides on a comma from the state in JsonWriter, and then reaches the buffer through append().
 * Failures are not returned: they set overflowed, which stays set, and finish_json() must come
 * last to turn them into the refusal.
 */
#include "web/problem/json_writer.hpp"

#include <cmath>
#include <cstdio>

namespace web {
namespace {

void append(JsonWriter& json, std::string_view text)
{
    // The >= keeps a byte for the NUL: with size 64 and used 60, 3 characters fit and 4 do not.
    // Once a piece is refused, all later ones are too, so no text follows a gap.
    if (json.overflowed || text.size() >= json.size - json.used) {
        json.overflowed = true;
        return;
    }
    for (const char c : text) {
        json.out[json.used++] = c;
    }
    json.out[json.used] = '\0';
}

// The comma before an item that is not its container's first.
void separate(JsonWriter& json)
{
    // A value right after its key takes no comma: key() has already placed the one before the
    // member.
    if (json.after_key) {
        json.after_key = false;
        return;
    }
    if (json.depth > 0) {
        bool& has_items = json.has_items[static_cast<std::size_t>(json.depth - 1)];
        if (has_items) {
            append(json, ",");
        }
        has_items = true;
    }
}

void open(JsonWriter& json, const char* bracket)
{
    separate(json);
    append(json, bracket);
    // Eight levels may be open at once; a ninth has no slot in has_items, so the whole text is
    // given up.
    if (json.depth >= JSON_MOST_DEPTH) {
        json.overflowed = true;
        return;
    }
    json.has_items[static_cast<std::size_t>(json.depth++)] = false;
}

void close(JsonWriter& json, const char* bracket)
{
    if (json.depth == 0) {
        json.overflowed = true;
        return;
    }
    --json.depth;
    append(json, bracket);
}

void quoted(JsonWriter& json, std::string_view text)
{
    append(json, "\"");
    for (const char c : text) {
        // Unsigned, since where char is signed the bytes of UTF-8 beyond ASCII are negative and
        // would pass for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            const char escaped[] = {'\\', c};
            append(json, std::string_view(escaped, 2));
        } else if (c == '\n') {
            append(json, "\\n");
        } else if (c == '\t') {
            append(json, "\\t");
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            append(json, escaped);
        } else {
            append(json, std::string_view(&c, 1));
        }
    }
    append(json, "\"");
}

}  // namespace

JsonWriter json_writer(char* out, std::size_t size)
{
    JsonWriter json;
    json.out = out;
    json.size = size;
    out[0] = '\0';
    return json;
}

void begin_object(JsonWriter& json)
{
    open(json, "{");
}

void end_object(JsonWriter& json)
{
    close(json, "}");
}

void begin_array(JsonWriter& json)
{
    open(json, "[");
}

void end_array(JsonWriter& json)
{
    close(json, "]");
}

void key(JsonWriter& json, std::string_view name)
{
    separate(json);
    quoted(json, name);
    append(json, ":");
    json.after_key = true;
}

void number(JsonWriter& json, double value)
{
    if (!std::isfinite(value)) {
        // string() calls separate() itself, so this comes before the call below: after a key, a
        // second call would put a comma before the value.
        string(json, std::isnan(value) ? "NaN" : value > 0.0 ? "Infinity" : "-Infinity");
        return;
    }
    separate(json);
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    append(json, text);
}

void integer(JsonWriter& json, std::int64_t value)
{
    separate(json);
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    append(json, text);
}

void boolean(JsonWriter& json, bool value)
{
    separate(json);
    append(json, value ? "true" : "false");
}

void string(JsonWriter& json, std::string_view text)
{
    separate(json);
    quoted(json, text);
}

void null(JsonWriter& json)
{
    separate(json);
    append(json, "null");
}

const char* finish_json(JsonWriter& json)
{
    if (json.overflowed || json.depth != 0 || json.after_key) {
        // Written over the text from its start; its 62 characters and NUL fit the 64 bytes that a
        // writer must have.
        std::snprintf(json.out, json.size, "{\"refused\":\"The answer is too long to hand over to the page.\"}");
    }
    return json.out;
}

void number_member(JsonWriter& json, std::string_view name, double value)
{
    key(json, name);
    number(json, value);
}

void integer_member(JsonWriter& json, std::string_view name, std::int64_t value)
{
    key(json, name);
    integer(json, value);
}

void boolean_member(JsonWriter& json, std::string_view name, bool value)
{
    key(json, name);
    boolean(json, value);
}

void string_member(JsonWriter& json, std::string_view name, std::string_view text)
{
    key(json, name);
    string(json, text);
}

}  // namespace web
