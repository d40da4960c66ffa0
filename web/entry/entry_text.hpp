// What the page's two modules hand back: each answer one JSON value
// (web/problem/json_writer.hpp) in one buffer of the module's, valid until
// the next call; both modules answer in the same forms. A question that
// cannot be answered gets {"refused": WHY}, its cause in words.
#pragma once

#include "console/reports.hpp"
#include "web/problem/explorer_range.hpp"
#include "web/problem/json_writer.hpp"

#include <cstddef>

namespace web {

// The longest answer, adaptive Simpson's with its listed pieces, is about
// 27 KB; a rule's nodes (rule_trace.hpp) about 13 KB; a typed f's Romberg
// file with its row limit about 6 KB.
inline constexpr std::size_t ENTRY_TEXT_SIZE = 65536;

// A writer of the next answer, into the module's buffer.
JsonWriter answer();

// {"refused": why}.
const char* refused(const char* why);

// Why a method's answer has no file: it could not write one.
inline constexpr char NOT_WRITTEN[] = "The method's file could not be written.";

// {"value", "error", "double"}: a rule's value and its error against the
// reference as the result files print them (%.8f), then the value's whole
// double; and "limits", where given, the sentence that says where the rule
// took f's limit for its value.
const char* sample_answer(double value, double reference, const char* limits = nullptr);

// {"value", "double", "unmeasured"}: the same where there is no reference
// to measure its error against, and why.
const char* unmeasured_sample(double value, const char* why, const char* limits = nullptr);

// Writes "file": the whole of a result file's text, as one member of an
// open object; false, with nothing written, when it cannot be read.
bool result_file_member(JsonWriter& json, const char* name);

}  // namespace web
