// The driver's scenario reading and JSON writing.
// SPDX-License-Identifier: MIT

#include "scenario_io.h"

#include "json_util.h"
#include "line_fields.h"

namespace tavrelo {

namespace {

constexpr std::size_t kFieldCount = kInputFieldCount + 1;

using json::String;
using json::StringArray;
using JsonWriter = json::Writer;

}  // namespace

bool ParseScenario(std::string_view line, Scenario& scenario, std::string& error) {
    std::array<std::string_view, kFieldCount> fields;
    const std::size_t count = SplitTabFields(line, fields);
    if (count != kFieldCount) {
        error = "expected 10 TAB-separated fields, found " + std::to_string(count);
        return false;
    }
    const std::string_view pattern = fields[kInputFieldCount];
    if (pattern != "0" && pattern != "1") {
        error = "the pattern index (field 10) must be 0 or 1";
        return false;
    }
    for (std::size_t i = 0; i < kInputFieldCount; ++i) scenario.texts[i] = fields[i];
    scenario.simType = static_cast<std::int16_t>(pattern[0] - '0');
    return true;
}

std::string OutcomeToJson(const CalcOutcome& outcome) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("texts");
    StringArray(writer, outcome.written);
    if (outcome.failure) {
        writer.Key("failure");
        writer.StartObject();
        writer.Key("message");
        String(writer, outcome.failure->message);
        writer.Key("field");
        String(writer, ControlName(outcome.failure->field));
        writer.EndObject();
    } else {
        writer.Key("result");
        json::ResultRows(writer, outcome.result);
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string ErrorToJson(std::string_view error) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    writer.Key("error");
    String(writer, error);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace tavrelo
