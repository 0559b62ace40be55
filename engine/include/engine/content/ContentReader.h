#pragma once
// Reads the fields of one JSON object of a content file and collects every problem as a line such as
//     heroes.json: heroes[3].speed: expected a number > 0
// Reads never fail: a missing or bad field gives the default (or 0, false, "" for required ones), so a
// loader reads everything, then checks Ok() once and reports all errors together.
//
// A reader points into the JSON it was made from, which must outlive it and every reader made from it.
// Readers made by Child and Array share their parent's error list.
#include <initializer_list>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

/// The accepted values of a number field of a content file.
struct ContentLimit {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;

    static ContentLimit Any() { return {}; }
    static ContentLimit Above(double value) { return {value, std::numeric_limits<double>::infinity(), true}; }
    static ContentLimit AtLeast(double value) { return {value, std::numeric_limits<double>::infinity(), false}; }
    static ContentLimit Between(double low, double high) { return {low, high, false}; } ///< both ends included
    /// Above `low`, up to and including `high`: sizes and radii, which must be positive and bounded.
    static ContentLimit AboveUpTo(double low, double high) { return {low, high, true}; }
    bool Accepts(double value) const;
    /// "a number > 0", "an integer from 1 to 7", ...
    std::string Describe(bool integer) const;
};

class ContentReader {
public:
    using Limit = ContentLimit;

    ContentReader(const OrderedJson& object, std::string fileName);

    bool Has(const char* field) const;

    float Float(const char* field, float defaultValue, Limit limit = {});
    float FloatRequired(const char* field, Limit limit = {});
    float FloatInRange(const char* field, float min, float max) { return FloatRequired(field, Limit::Between(min, max)); }
    int Int(const char* field, int defaultValue, Limit limit = {});
    int IntRequired(const char* field, Limit limit = {});
    int IntInRange(const char* field, int min, int max) { return IntRequired(field, Limit::Between(min, max)); }
    bool Bool(const char* field, bool defaultValue);
    bool BoolRequired(const char* field);
    std::string String(const char* field, const std::string& defaultValue);
    /// A text that must be present and not empty.
    std::string StringRequired(const char* field);
    /// A required text that must be one of `validValues`; returns its index, or -1 with an error.
    int EnumValue(const char* field, std::span<const std::string_view> validValues);
    int EnumValue(const char* field, std::initializer_list<std::string_view> validValues) {
        return EnumValue(field, std::span<const std::string_view>(validValues.begin(), validValues.size()));
    }

    /// A required nested object. When it is missing or not an object the error is noted once and the
    /// returned reader is mute: its reads give defaults and add no errors of their own.
    ContentReader Child(const char* field);
    /// A required array of objects, one reader per element; elements that are not objects are noted and
    /// left out.
    std::vector<ContentReader> Array(const char* field);
    /// Required arrays of plain values; bad elements are noted and left out.
    std::vector<float> FloatList(const char* field, Limit limit = {});
    std::vector<int> IntList(const char* field, Limit limit = {});
    std::vector<std::string> StringList(const char* field);

    /// Notes a problem found by the caller, e.g. a duplicate id. `field` may be null for the object itself.
    void AddError(const char* field, std::string_view message);
    /// Notes every member that no read of this reader asked for (usually a misspelt field name).
    void RejectUnknownFields();

    /// No error anywhere in the file so far (this reader, its parent and its children).
    bool Ok() const { return _errors->empty(); }
    const std::vector<std::string>& Errors() const { return *_errors; }
    /// Writes every error to the debug log.
    void LogErrors() const;
    const std::string& FileName() const { return _fileName; }
    /// Where this object sits in the file ("" for the top, "heroes[3]", "heroes[3].stats").
    const std::string& Path() const { return _path; }

private:
    ContentReader(const OrderedJson* object, std::string fileName, std::string path,
                  std::shared_ptr<std::vector<std::string>> errors);
    const OrderedJson* Find(const char* field, bool required, std::string_view expected);
    double Number(const char* field, bool required, bool integer, Limit limit, double defaultValue);
    bool CheckNumber(const OrderedJson& value, bool integer, const Limit& limit, double& out) const;
    std::string Where(const char* field) const;
    template <class T, class ReadOne> std::vector<T> List(const char* field, std::string_view expected, ReadOne readOne);
    template <class T> std::vector<T> NumberList(const char* field, Limit limit, bool integer);

    const OrderedJson* _object; // null for a mute reader
    std::string _fileName;
    std::string _path;
    std::shared_ptr<std::vector<std::string>> _errors;
    std::set<std::string, std::less<>> _asked;
};

} // namespace engine
