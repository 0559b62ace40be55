#pragma once
// JSON form of plain records, over nlohmann's ordered_json (members keep the order they were written in).
//
// A record declares its saved fields once, at namespace scope right after the struct, in the struct's own
// namespace:
//
//     struct LevelData { int levelID = 0; int playedCount = 0; bool cantBePlayedMultipleTimes = false; };
//     ENGINE_JSON_RECORD(LevelData, levelID, playedCount, cantBePlayedMultipleTimes)
//
// Rules of the JSON form:
// - Fields are written in the order the macro lists them, each under its own name.
// - Reading: a field missing from the text keeps its current (default) value; unknown members are ignored;
//   a member of the wrong type keeps the field's value and is reported in one warning per parse.
// - Integers (8 to 64 bits) are exact; a value outside the field's range counts as the wrong type.
// - Enumerations are written as their integer values. Bools as true/false.
// - A float prints as the shortest text that reads back to the same float (0.1f prints 0.1); a double as the
//   shortest text of the double. NaN and infinities print as null (and read back as the wrong type).
// - std::vector, std::optional (null when empty) and std::map<std::string, V> nest freely; any other type
//   goes through nlohmann's own conversion (OrderedJson members are copied as they are).
// - Hooks: a record with `void OnBeforeSerialize()` has it called before its fields are written (outer
//   records first, so a hook may fill lists whose elements then run their own hooks); a record with
//   `void OnAfterDeserialize()` has it called after its fields were read (inner records first). This holds
//   for records nested in records, vectors, optionals and maps too.
// - Pretty output indents with 4 spaces; compact output has no whitespace at all.
//
// A record template uses the template form, with its template parameters and its type in parentheses:
//     ENGINE_JSON_TEMPLATE_RECORD((class K, class V), (SerializedDictionary<K, V>), m_Keys, m_Values)
// which also serves types derived from that template.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

namespace json_detail {

// A visitor that accepts any field, used only to detect records.
struct AnyFieldVisitor {
    template <class Field> void operator()(const char*, Field&) const {}
};

template <class T>
concept JsonRecord = requires(T& record, AnyFieldVisitor visit) { EngineJsonVisitFields(record, visit); };

template <class T>
concept HasBeforeSerialize = requires(T& record) { record.OnBeforeSerialize(); };

template <class T>
concept HasAfterDeserialize = requires(T& record) { record.OnAfterDeserialize(); };

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class A> struct IsVector<std::vector<bool, A>> : std::false_type {}; // bit proxies: nlohmann's own form
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

// What one parse collects: the path of the value being read and the paths of values of the wrong type.
struct ReadContext {
    std::string path;
    std::vector<std::string> wrongTypes;

    void NoteWrongType() { wrongTypes.push_back(path.empty() ? std::string("(root)") : path); }
};

// Appends ".name" or "[index]" to the path for as long as it lives.
class PathScope {
public:
    PathScope(ReadContext& context, const char* field) : _context(context), _length(context.path.size()) {
        if (!context.path.empty()) context.path += '.';
        context.path += field;
    }
    PathScope(ReadContext& context, std::size_t index) : _context(context), _length(context.path.size()) {
        context.path += '[';
        context.path += std::to_string(index);
        context.path += ']';
    }
    ~PathScope() { _context.path.resize(_length); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
    std::size_t _length;
};

/// The double whose shortest text equals the shortest text of this float (0.1f -> 0.1).
double FloatAsShortestDouble(float value);
/// The nearest float, as the text of a float reads back; false when the number is beyond the float range.
bool DoubleToFloat(double number, float& value);
/// One warning line for a parse that met values of the wrong type.
void ReportWrongTypes(const std::vector<std::string>& paths);

template <class T> void WriteValue(OrderedJson& out, T& value);
template <class T> bool ReadValue(const OrderedJson& in, T& value, ReadContext& context);

// T may be const: then a record with a before-hook is copied and the hook runs on the copy.
template <class T> void WriteRecord(OrderedJson& out, T& record) {
    using Plain = std::remove_const_t<T>;
    if constexpr (HasBeforeSerialize<Plain>) {
        if constexpr (std::is_const_v<T>) {
            Plain copy = record;
            WriteRecord(out, copy);
            return;
        } else {
            record.OnBeforeSerialize();
        }
    }
    out = OrderedJson::object();
    EngineJsonVisitFields(record, [&out](const char* name, auto& field) { WriteValue(out[name], field); });
}

template <class T> void WriteValue(OrderedJson& out, T& value) {
    using Plain = std::remove_const_t<T>;
    if constexpr (JsonRecord<Plain>) {
        WriteRecord(out, value);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<Plain>) {
        auto number = static_cast<std::underlying_type_t<Plain>>(value);
        WriteValue(out, number);
    } else if constexpr (std::is_integral_v<Plain> && std::is_signed_v<Plain>) {
        out = static_cast<std::int64_t>(value);
    } else if constexpr (std::is_integral_v<Plain>) {
        out = static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_same_v<Plain, float>) {
        out = FloatAsShortestDouble(value);
    } else if constexpr (std::is_floating_point_v<Plain>) {
        out = static_cast<double>(value);
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        out = value;
    } else if constexpr (IsVector<Plain>::value) {
        out = OrderedJson::array();
        for (auto& element : value) {
            OrderedJson item;
            WriteValue(item, element);
            out.push_back(std::move(item));
        }
    } else if constexpr (IsOptional<Plain>::value) {
        if (value.has_value()) {
            WriteValue(out, *value);
        } else {
            out = nullptr;
        }
    } else if constexpr (IsStringMap<Plain>::value) {
        out = OrderedJson::object();
        for (auto& [key, element] : value) WriteValue(out[key], element);
    } else {
        out = value;
    }
}

template <class T> bool ReadRecord(const OrderedJson& in, T& record, ReadContext& context) {
    if (!in.is_object()) return false;
    EngineJsonVisitFields(record, [&in, &context](const char* name, auto& field) {
        auto member = in.find(name);
        if (member == in.end()) return;
        PathScope scope(context, name);
        if (!ReadValue(*member, field, context)) context.NoteWrongType();
    });
    if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
    return true;
}

template <class Int> bool ReadInteger(const OrderedJson& in, Int& value) {
    if (in.is_number_unsigned()) {
        auto number = in.get<std::uint64_t>();
        if (!std::in_range<Int>(number)) return false;
        value = static_cast<Int>(number);
        return true;
    }
    if (in.is_number_integer()) {
        auto number = in.get<std::int64_t>();
        if (!std::in_range<Int>(number)) return false;
        value = static_cast<Int>(number);
        return true;
    }
    return false;
}

// Returns false when `in` has the wrong type for T; `value` is then unchanged. Wrong types further down
// are noted in the context and do not fail the outer value.
template <class T> bool ReadValue(const OrderedJson& in, T& value, ReadContext& context) {
    if constexpr (JsonRecord<T>) {
        return ReadRecord(in, value, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        value = in.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(in, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return false;
        double number = in.get<double>();
        if (!std::isfinite(number)) return false; // only from values built in code: text cannot hold it
        if constexpr (std::is_same_v<T, float>) return DoubleToFloat(number, value);
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return false;
        value = in.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return false;
        T result;
        result.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // A bad element becomes a default one, so that parallel lists keep their positions.
            PathScope scope(context, i);
            auto& element = result.emplace_back();
            if (!ReadValue(in[i], element, context)) context.NoteWrongType();
        }
        value = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (in.is_null()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(in, inner, context)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!in.is_object()) return false;
        T result;
        for (auto member = in.begin(); member != in.end(); ++member) {
            PathScope scope(context, member.key().c_str());
            typename T::mapped_type element{};
            if (!ReadValue(member.value(), element, context)) {
                context.NoteWrongType();
                continue;
            }
            result[member.key()] = std::move(element);
        }
        value = std::move(result);
        return true;
    } else {
        try {
            value = in.get<T>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

} // namespace json_detail

class JsonSerializer {
public:
    /// The record as JSON text: pretty (4-space indent) or compact. On a non-const record the before-serialise
    /// hooks run in place, so mirrors they refresh (such as a dictionary's key list) stay up to date; a const
    /// record is left untouched (its hooks run on a copy).
    template <class T> static std::string ToJson(T&& record, bool pretty) { return Dump(ToJsonValue(record), pretty); }

    template <class T> static OrderedJson ToJsonValue(T&& record) {
        OrderedJson out;
        json_detail::WriteValue(out, record);
        return out;
    }

    /// Parses `text` into `record`. Never throws. Returns false (with the reason in `error`, which names the
    /// line and column for syntax errors) when the text is not JSON or its top level has the wrong type; the
    /// record is then left as it was. Values of the wrong type further down do not fail the parse (see the
    /// rules at the top).
    template <class T> static bool FromJson(std::string_view text, T& record, std::string* error = nullptr) {
        OrderedJson value;
        if (!Parse(text, value, error)) return false;
        return FromJsonValue(value, record, error);
    }

    template <class T> static bool FromJsonValue(const OrderedJson& value, T& record, std::string* error = nullptr) {
        json_detail::ReadContext context;
        bool ok = false;
        try {
            ok = json_detail::ReadValue(value, record, context);
        } catch (const std::exception& e) {
            // Only allocation failures or a throwing hook get here: the reader checks every type before converting.
            if (error) *error = e.what();
            return false;
        }
        if (!ok) {
            if (error) *error = "the top-level JSON value has the wrong type";
            return false;
        }
        if (!context.wrongTypes.empty()) json_detail::ReportWrongTypes(context.wrongTypes);
        return true;
    }

    /// Parses JSON text. Never throws; on failure `error` reads like "parse error at line 2, column 7: ...".
    /// The error quotes the few characters before the fault: keep it out of the log for secret texts.
    static bool Parse(std::string_view text, OrderedJson& value, std::string* error = nullptr);
    /// Pretty (4-space indent) or compact text of a value. Invalid UTF-8 in strings becomes U+FFFD.
    static std::string Dump(const OrderedJson& value, bool pretty);
    /// How many parses on this thread so far met values of the wrong type (and so kept defaults in their
    /// place): a reader compares it before and after a parse to learn that stored values were dropped.
    static std::uint64_t WrongTypeParses();
};

} // namespace engine

// Declares the saved fields of a record, in order. Place it at namespace scope in the record's namespace.
#define ENGINE_JSON_RECORD(Type, ...)                                                                          \
    template <class EngineJsonSelf, class EngineJsonVisit>                                                    \
        requires std::is_same_v<std::remove_const_t<EngineJsonSelf>, Type>                                    \
    inline void EngineJsonVisitFields(EngineJsonSelf& record, EngineJsonVisit&& visit) {                       \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                            \
    }

// The same for a record template: ENGINE_JSON_TEMPLATE_RECORD((class K, class V), (Dict<K, V>), fields...).
#define ENGINE_JSON_TEMPLATE_RECORD(TemplateParameters, Type, ...)                                             \
    template <ENGINE_JSON_UNPAREN TemplateParameters, class EngineJsonVisit>                                  \
    inline void EngineJsonVisitFields(ENGINE_JSON_UNPAREN Type& record, EngineJsonVisit&& visit) {             \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                            \
    }                                                                                                         \
    template <ENGINE_JSON_UNPAREN TemplateParameters, class EngineJsonVisit>                                  \
    inline void EngineJsonVisitFields(const ENGINE_JSON_UNPAREN Type& record, EngineJsonVisit&& visit) {       \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                            \
    }

#define ENGINE_JSON_UNPAREN(...) __VA_ARGS__
#define ENGINE_JSON_VISIT_FIELD(field) visit(#field, record.field);

// Applies a macro to every argument (up to about 250 of them), by the usual __VA_OPT__ rescanning.
#define ENGINE_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(macro, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__

// Records found through EngineJsonVisitFields also convert with plain nlohmann code (`OrderedJson j = record;`,
// `j.get<Record>()`), with the same rules as JsonSerializer.
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<engine::json_detail::JsonRecord<T>>> {
    template <class Json> static void to_json(Json& out, const T& record) {
        engine::OrderedJson value;
        engine::json_detail::WriteValue(value, record);
        out = value;
    }
    template <class Json> static void from_json(const Json& in, T& record) {
        engine::json_detail::ReadContext context;
        engine::OrderedJson value = in;
        if (!engine::json_detail::ReadValue(value, record, context))
            throw std::invalid_argument("JSON value has the wrong type for this record");
        if (!context.wrongTypes.empty()) engine::json_detail::ReportWrongTypes(context.wrongTypes);
    }
};
} // namespace nlohmann
