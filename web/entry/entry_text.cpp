#include "web/entry/entry_text.hpp"

#include <cstdio>
#include <string_view>

namespace web {
namespace {

char entry_text[ENTRY_TEXT_SIZE];

// The longest result file, a typed f's Romberg file, is about 5 KB.
char file_text[16384];

// A sample's value as the result files print it (%.8f), its error against
// reference, or where why is given, why it has none, its double, and where
// given, the limits of f it took.
const char* sample(double value, double reference, const char* why, const char* limits)
{
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.8f", value);
    JsonWriter json = answer();
    begin_object(json);
    string_member(json, "value", printed);
    if (why == nullptr) {
        char error[32];
        std::snprintf(error, sizeof error, "%.8f", console::absolute_error(value, reference));
        string_member(json, "error", error);
    } else {
        string_member(json, "unmeasured", why);
    }
    number_member(json, "double", value);
    if (limits != nullptr) {
        string_member(json, "limits", limits);
    }
    end_object(json);
    return finish_json(json);
}

}  // namespace

JsonWriter answer()
{
    return json_writer(entry_text, ENTRY_TEXT_SIZE);
}

const char* refused(const char* why)
{
    JsonWriter json = answer();
    begin_object(json);
    string_member(json, "refused", why);
    end_object(json);
    return finish_json(json);
}

const char* sample_answer(double value, double reference, const char* limits)
{
    return sample(value, reference, nullptr, limits);
}

const char* unmeasured_sample(double value, const char* why, const char* limits)
{
    return sample(value, 0.0, why, limits);
}

bool result_file_member(JsonWriter& json, const char* name)
{
    std::FILE* const file = std::fopen(name, "rb");
    if (file == nullptr) {
        return false;
    }
    const std::size_t length = std::fread(file_text, 1, sizeof file_text, file);
    const bool whole = std::ferror(file) == 0 && length < sizeof file_text;
    std::fclose(file);
    if (whole) {
        string_member(json, "file", std::string_view(file_text, length));
    }
    return whole;
}

}  // namespace web
