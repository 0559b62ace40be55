/*
 * Reads typed fields out of a parsed JSON object and gathers messages about bad input, so one pass
 * can report many mistakes. The getters go through Find, which records the name asked for and
 * returns null when there is nothing to read; the getter then checks the type and falls back to a
 * default. Nested readers share the error list of the reader they came from, but each has its own
 * path and its own record of asked names. RejectUnknownFields belongs after the last getter, since
 * it reports the names not asked for by then, and LogErrors comes after that.
 */
#include "engine/content/ContentReader.h"
#include "engine/json/JsonSerializer.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "engine/content/ContentLoader.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Uses the default stream precision of six significant digits: 0.5 gives "0.5", but 1234567 gives
// "1.23457e+06".
std::string FormatNumber(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

bool ContentLimit::Accepts(double value) const {
    // The comparisons are negated so that NaN, which compares false with everything, is refused.
    // With min 0, the value 0 passes only when minExclusive is off; max itself is accepted.
    if (minExclusive ? !(value > min) : !(value >= min)) return false;
    return value <= max;
}

// Infinite bounds count as no bound and are left out. From 0 to 1 this gives "a number from 0 to
// 1", or "a number > 0 and <= 1" when min is exclusive.
std::string ContentLimit::Describe(bool integer) const {
    std::string text = integer ? "an integer" : "a number";
    bool hasMin = std::isfinite(min);
    bool hasMax = std::isfinite(max);
    if (hasMin && hasMax && !minExclusive) return text + " from " + FormatNumber(min) + " to " + FormatNumber(max);
    if (hasMin) text += (minExclusive ? " > " : " >= ") + FormatNumber(min);
    if (hasMin && hasMax) text += " and";
    if (hasMax) text += " <= " + FormatNumber(max);
    return text;
}

// The reader keeps a pointer into the JSON, not a copy, so the document must outlive this reader
// and those made from it.
ContentReader::ContentReader(const OrderedJson& object, std::string fileName)
    : ContentReader(&object, std::move(fileName), {}, std::make_shared<std::vector<std::string>>()) {
    if (!object.is_object()) {
        // With a null object the getters return defaults silently, so a wrong root gives one error
        // instead of one for each required field.
        _object = nullptr;
        AddError(nullptr, "expected an object");
    }
}

ContentReader::ContentReader(const OrderedJson* object, std::string fileName, std::string path,
                             std::shared_ptr<std::vector<std::string>> errors)
    : _object(object), _fileName(std::move(fileName)), _path(std::move(path)), _errors(std::move(errors)) {}

// Builds the dotted path shown in messages: field "speed" under path "stats" gives "stats.speed".
// A null field means the reader's own object.
std::string ContentReader::Where(const char* field) const {
    if (field == nullptr) return _path;
    return _path.empty() ? std::string(field) : _path + "." + field;
}

void ContentReader::AddError(const char* field, std::string_view message) {
    std::string where = Where(field);
    _errors->push_back(_fileName + ": " + (where.empty() ? std::string() : where + ": ") + std::string(message));
}

bool ContentReader::Has(const char* field) const {
    return _object != nullptr && _object->contains(field);
}

const OrderedJson* ContentReader::Find(const char* field, bool required, std::string_view expected) {
    // Recorded before any check, so a field that is absent or has the wrong type still counts as
    // known to RejectUnknownFields.
    _asked.insert(field);
    if (_object == nullptr) return nullptr;
    auto member = _object->find(field);
    if (member == _object->end()) {
        if (required) AddError(field, "missing, expected " + std::string(expected));
        return nullptr;
    }
    return &*member;
}

// The out value may already be written when the limit refuses it, so use it only after a true
// result.
bool ContentReader::CheckNumber(const OrderedJson& value, bool integer, const Limit& limit, double& out) const {
    if (integer) {
        if (!value.is_number_integer()) return false; // unsigned counts as integer too
        if (value.is_number_unsigned()) {
            // Read as unsigned, because a value above the signed 64-bit range would turn negative
            // and could slip past the comparison.
            auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<double>(number);
        } else {
            auto number = value.get<std::int64_t>();
            if (!std::in_range<int>(number)) return false;
            out = static_cast<double>(number);
        }
    } else {
        if (!value.is_number()) return false;
        out = value.get<double>();
        // Callers may narrow the result to float, so a number such as 1e39, fine as a double but
        // too large for a float, is refused here.
        if (!std::isfinite(out) || std::fabs(out) > std::numeric_limits<float>::max()) return false;
    }
    return limit.Accepts(out);
}

// Absent and refused values both end in the default, which is not itself checked against the
// limit.
double ContentReader::Number(const char* field, bool required, bool integer, Limit limit, double defaultValue) {
    std::string expected = limit.Describe(integer);
    const OrderedJson* value = Find(field, required, expected);
    if (value == nullptr) return defaultValue;
    double number = 0.0;
    if (!CheckNumber(*value, integer, limit, number)) {
        AddError(field, "expected " + expected);
        return defaultValue;
    }
    return number;
}

float ContentReader::Float(const char* field, float defaultValue, Limit limit) {
    return static_cast<float>(Number(field, false, false, limit, defaultValue));
}

float ContentReader::FloatRequired(const char* field, Limit limit) {
    return static_cast<float>(Number(field, true, false, limit, 0.0));
}

int ContentReader::Int(const char* field, int defaultValue, Limit limit) {
    return static_cast<int>(Number(field, false, true, limit, defaultValue));
}

int ContentReader::IntRequired(const char* field, Limit limit) {
    return static_cast<int>(Number(field, true, true, limit, 0.0));
}

bool ContentReader::Bool(const char* field, bool defaultValue) {
    const OrderedJson* value = Find(field, false, "true or false");
    if (value == nullptr) return defaultValue;
    if (!value->is_boolean()) {
        AddError(field, "expected true or false");
        return defaultValue;
    }
    return value->get<bool>();
}

bool ContentReader::BoolRequired(const char* field) {
    // This lookup reports only a missing field; Bool then looks it up again and reports a wrong
    // type, so each mistake gives one message.
    bool present = Find(field, true, "true or false") != nullptr;
    return present && Bool(field, false);
}

std::string ContentReader::String(const char* field, const std::string& defaultValue) {
    const OrderedJson* value = Find(field, false, "a text");
    if (value == nullptr) return defaultValue;
    if (!value->is_string()) {
        AddError(field, "expected a text");
        return defaultValue;
    }
    return value->get<std::string>();
}

std::string ContentReader::StringRequired(const char* field) {
    const OrderedJson* value = Find(field, true, "a text");
    if (value == nullptr) return {};
    // Unlike String, an empty text is an error here, so an empty return means the field could not
    // be read.
    if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
        AddError(field, "expected a non-empty text");
        return {};
    }
    return value->get<std::string>();
}

// Returns the index of the matching text in validValues, or -1 when the field is missing, not a
// text or not in the list. The match is case-sensitive. Check for -1 before casting to an enum.
int ContentReader::EnumValue(const char* field, std::span<const std::string_view> validValues) {
    std::string expected = "one of";
    for (std::size_t i = 0; i < validValues.size(); ++i) {
        expected += (i == 0 ? " \"" : ", \"") + std::string(validValues[i]) + "\"";
    }
    const OrderedJson* value = Find(field, true, expected);
    if (value == nullptr) return -1;
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        for (std::size_t i = 0; i < validValues.size(); ++i) {
            if (validValues[i] == text) return static_cast<int>(i);
        }
    }
    AddError(field, "expected " + expected);
    return -1;
}

ContentReader ContentReader::Child(const char* field) {
    const OrderedJson* value = Find(field, true, "an object");
    if (value != nullptr && !value->is_object()) {
        AddError(field, "expected an object");
        value = nullptr;
    }
    // A reader is returned even on failure. Its null object keeps it quiet, so a missing child is
    // reported once and not again for its fields.
    return ContentReader(value, _fileName, Where(field), _errors);
}

// Calls readOne for each element; it appends to items and returns true, or returns false to have
// the element reported. Refused elements are skipped, so later ones move up: [1, "x", 3] read as
// integers gives 1 and 3, with an error at index 1.
template <class T, class ReadOne>
std::vector<T> ContentReader::List(const char* field, std::string_view expected, ReadOne readOne) {
    std::vector<T> items;
    const OrderedJson* value = Find(field, true, "a list");
    if (value == nullptr) return items;
    if (!value->is_array()) {
        AddError(field, "expected a list");
        return items;
    }
    std::string where = Where(field);
    for (std::size_t i = 0; i < value->size(); ++i) {
        std::string elementPath = where + "[" + std::to_string(i) + "]";
        if (!readOne((*value)[i], elementPath, items)) {
            // Pushed directly because elementPath is already complete; AddError would put the
            // reader's path in front again.
            _errors->push_back(_fileName + ": " + elementPath + ": expected " + std::string(expected));
        }
    }
    return items;
}

std::vector<ContentReader> ContentReader::Array(const char* field) {
    return List<ContentReader>(field, "an object", [this](const OrderedJson& element, std::string& path,
                                                          std::vector<ContentReader>& items) {
        if (!element.is_object()) return false;
        // The path is moved only once the element is accepted, since List still needs it for the
        // message after a false return.
        items.push_back(ContentReader(&element, _fileName, std::move(path), _errors));
        return true;
    });
}

template <class T> std::vector<T> ContentReader::NumberList(const char* field, Limit limit, bool integer) {
    // Capturing limit by reference is sound because List runs the callback before it returns.
    return List<T>(field, limit.Describe(integer), [this, &limit, integer](const OrderedJson& element, std::string&,
                                                                           std::vector<T>& items) {
        double number = 0.0;
        if (!CheckNumber(element, integer, limit, number)) return false;
        items.push_back(static_cast<T>(number));
        return true;
    });
}

std::vector<float> ContentReader::FloatList(const char* field, Limit limit) {
    return NumberList<float>(field, limit, false);
}

std::vector<int> ContentReader::IntList(const char* field, Limit limit) { return NumberList<int>(field, limit, true); }

std::vector<std::string> ContentReader::StringList(const char* field) {
    return List<std::string>(field, "a text", [](const OrderedJson& element, std::string&,
                                                std::vector<std::string>& items) {
        if (!element.is_string()) return false;
        items.push_back(element.get<std::string>());
        return true;
    });
}

// Covers only the direct members of this object; nested readers keep their own record and need
// their own call.
void ContentReader::RejectUnknownFields() {
    if (_object == nullptr) return;
    for (auto member = _object->begin(); member != _object->end(); ++member) {
        if (_asked.find(member.key()) == _asked.end()) AddError(member.key().c_str(), "unknown field");
    }
}

// The list is shared, so a call on a nested reader logs the errors of the whole document. Nothing
// is cleared, and a second call logs them again.
void ContentReader::LogErrors() const {
    if (!_errors->empty()) ContentLoader::NoteProblem(_fileName);
    for (const auto& error : *_errors) Log::Error(error);
}

} // namespace engine
