#include "web/entry/entry_text.hpp"

#include <cstdio>
#include <string_view>

namespace web {
namespace {

char entry_text[ENTRY_TEXT_SIZE];

// The longest result file, a typed f's Romberg file, is about 5 KB.
char file_text[16384];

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

const char* sample_answer(double value, double reference)
{
    char printed[32];
    char error[32];
    std::snprintf(printed, sizeof printed, "%.8f", value);
    std::snprintf(error, sizeof error, "%.8f", console::absolute_error(value, reference));
    JsonWriter json = answer();
    begin_object(json);
    string_member(json, "value", printed);
    string_member(json, "error", error);
    number_member(json, "double", value);
    end_object(json);
    return finish_json(json);
}

const char* unmeasured_sample(double value, const char* why)
{
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.8f", value);
    JsonWriter json = answer();
    begin_object(json);
    string_member(json, "value", printed);
    number_member(json, "double", value);
    string_member(json, "unmeasured", why);
    end_object(json);
    return finish_json(json);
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
