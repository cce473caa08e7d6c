#include "scenario_io.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tavrelo {

namespace {

constexpr std::size_t kFieldCount = kInputFieldCount + 1;

// Texts are written as UTF-8, not escaped to \u. Every text written is either a normalised
// box text (ASCII) or one of the program's own, so none needs validating.
using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void String(JsonWriter& writer, std::string_view text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

template <typename Texts>
void StringArray(JsonWriter& writer, const Texts& texts) {
    writer.StartArray();
    for (const std::string& text : texts) String(writer, text);
    writer.EndArray();
}

}  // namespace

bool ParseScenario(std::string_view line, Scenario& scenario, std::string& error) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::array<std::string_view, kFieldCount> fields;
    std::size_t count = 0;
    for (;;) {
        const std::size_t tab = line.find('\t');
        if (count < kFieldCount) fields[count] = line.substr(0, tab);
        ++count;
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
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
        writer.StartObject();
        for (std::size_t row = 0; row < kResultRowCount; ++row) {
            String(writer, kResultRowNames[row]);
            StringArray(writer, outcome.result.texts[row]);
        }
        writer.EndObject();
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
