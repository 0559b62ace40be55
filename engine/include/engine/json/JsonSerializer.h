#pragma once
// JSON form of plain records, over nlohmann's ordered_json (members keep the order they were written in).
// Records declare their saved fields with the macros of engine/json/JsonRecord.h; only sources that read or
// write records include this header.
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
// Records are written straight to text and read straight from it; a document (OrderedJson) is built only
// for ToJsonValue, FromJsonValue and texts the direct reader leaves to nlohmann (see JsonText.h).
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

#include "engine/json/JsonRecord.h"
#include "engine/json/JsonText.h"

namespace engine {
namespace json_detail {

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

// What one parse collects: where the reader is (the path of the value being read) and the paths of the values
// of the wrong type. The path is spelt out only for those.
class ReadContext {
public:
    std::vector<std::string> wrongTypes;

    void NoteWrongType() {
        std::string path = Path();
        wrongTypes.push_back(path.empty() ? std::string("(root)") : std::move(path));
    }

private:
    friend class PathScope;
    struct Step {
        const char* field;  // null for an element of a list
        std::size_t index;
    };
    // Records nest a few levels deep: their steps fit inline, so a parse allocates nothing for its path.
    static constexpr std::size_t kInlineSteps = 16;
    void Push(Step step) {
        if (_depth < kInlineSteps) {
            _inline[_depth] = step;
        } else {
            _deeper.push_back(step);
        }
        ++_depth;
    }
    void Pop() {
        --_depth;
        if (_depth >= kInlineSteps) _deeper.pop_back();
    }
    std::string Path() const {
        std::string path;
        for (std::size_t i = 0; i < _depth; ++i) {
            const Step& step = i < kInlineSteps ? _inline[i] : _deeper[i - kInlineSteps];
            if (step.field == nullptr) {
                path += '[';
                path += std::to_string(step.index);
                path += ']';
                continue;
            }
            if (!path.empty()) path += '.';
            path += step.field;
        }
        return path;
    }
    Step _inline[kInlineSteps];
    std::vector<Step> _deeper;
    std::size_t _depth = 0;
};

// Appends ".name" or "[index]" to the path for as long as it lives; `field` must outlive it.
class PathScope {
public:
    PathScope(ReadContext& context, const char* field) : _context(context) { context.Push({field, 0}); }
    PathScope(ReadContext& context, std::size_t index) : _context(context) { context.Push({nullptr, index}); }
    ~PathScope() { _context.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& _context;
};

/// The double whose shortest text equals the shortest text of this float (0.1f -> 0.1).
double FloatAsShortestDouble(float value);
/// The nearest float, as the text of a float reads back; false when the number is beyond the float range.
bool DoubleToFloat(double number, float& value);
/// One warning line for a parse that met values of the wrong type.
void ReportWrongTypes(const std::vector<std::string>& paths);

// Builds a document with the calls a TextWriter takes.
class DomWriter {
public:
    explicit DomWriter(OrderedJson& root) : _root(root) {}
    void BeginObject() { Open(OrderedJson::object()); }
    void EndObject() { _open.pop_back(); }
    void BeginArray() { Open(OrderedJson::array()); }
    void EndArray() { _open.pop_back(); }
    void Key(std::string_view name) { _key = name; }
    void Bool(bool value) { Slot() = value; }
    void Integer(std::int64_t value) { Slot() = value; }
    void Unsigned(std::uint64_t value) { Slot() = value; }
    void Double(double value) { Slot() = value; }
    void Null() { Slot() = nullptr; }
    void String(std::string_view text) { Slot() = std::string(text); }
    void Document(const OrderedJson& value) { Slot() = value; }

private:
    // Where the next value goes; the containers open above it are never touched meanwhile.
    OrderedJson& Slot() {
        if (_open.empty()) return _root;
        OrderedJson& container = *_open.back();
        if (container.is_object()) return container[_key];
        container.push_back(nullptr);
        return container.back();
    }
    void Open(OrderedJson container) {
        OrderedJson& slot = Slot();
        slot = std::move(container);
        _open.push_back(&slot);
    }

    OrderedJson& _root;
    std::vector<OrderedJson*> _open;
    std::string _key;
};

// A document value seen as the reader sees a TextValue.
class DomValue {
public:
    explicit DomValue(const OrderedJson& value) : _value(&value) {}
    DomValue() = default;

    bool IsObject() const { return _value->is_object(); }
    bool IsArray() const { return _value->is_array(); }
    bool IsString() const { return _value->is_string(); }
    bool IsBool() const { return _value->is_boolean(); }
    bool IsNull() const { return _value->is_null(); }
    bool IsNumber() const { return _value->is_number(); }
    bool IsUnsigned() const { return _value->is_number_unsigned(); }
    bool IsInteger() const { return _value->is_number_integer(); }
    bool Bool() const { return _value->get<bool>(); }
    std::uint64_t Unsigned() const { return _value->get<std::uint64_t>(); }
    std::int64_t Integer() const { return _value->get<std::int64_t>(); }
    double Double() const { return _value->get<double>(); }
    std::string String() const { return _value->get<std::string>(); }
    const OrderedJson& Document() const { return *_value; }

    template <class Visit> void ForEachElement(Visit&& visit) const {
        for (const OrderedJson& element : *_value) visit(DomValue(element));
    }
    std::size_t ElementCount() const { return _value->size(); }

    class Members {
    public:
        explicit Members(const DomValue& object) : _object(*object._value) {}
        bool Find(std::string_view key, DomValue& value) const {
            auto member = _object.find(key);
            if (member == _object.end()) return false;
            value = DomValue(*member);
            return true;
        }
        std::vector<std::pair<std::string, DomValue>> Unique() const {
            std::vector<std::pair<std::string, DomValue>> members;
            members.reserve(_object.size());
            for (auto member = _object.begin(); member != _object.end(); ++member)
                members.emplace_back(member.key(), DomValue(member.value()));
            return members;
        }

    private:
        const OrderedJson& _object;
    };

private:
    const OrderedJson* _value = nullptr;
};

// ---- writing (Out: TextWriter or DomWriter) --------------------------------------------------------------

template <class Out, class T> void WriteValue(Out& out, T& value);

// T may be const: then a record with a before-hook is copied and the hook runs on the copy.
template <class Out, class T> void WriteRecord(Out& out, T& record) {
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
    out.BeginObject();
    EngineJsonVisitFields(record, [&out](const char* name, auto& field) {
        out.Key(name);
        WriteValue(out, field);
    });
    out.EndObject();
}

template <class Out, class T> void WriteValue(Out& out, T& value) {
    using Plain = std::remove_const_t<T>;
    if constexpr (JsonRecord<Plain>) {
        WriteRecord(out, value);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<Plain>) {
        auto number = static_cast<std::underlying_type_t<Plain>>(value);
        WriteValue(out, number);
    } else if constexpr (std::is_integral_v<Plain> && std::is_signed_v<Plain>) {
        out.Integer(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<Plain>) {
        out.Unsigned(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<Plain, float>) {
        out.Double(FloatAsShortestDouble(value));
    } else if constexpr (std::is_floating_point_v<Plain>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        out.String(value);
    } else if constexpr (IsVector<Plain>::value) {
        out.BeginArray();
        for (auto& element : value) WriteValue(out, element);
        out.EndArray();
    } else if constexpr (IsOptional<Plain>::value) {
        if (value.has_value()) {
            WriteValue(out, *value);
        } else {
            out.Null();
        }
    } else if constexpr (IsStringMap<Plain>::value) {
        out.BeginObject();
        for (auto& [key, element] : value) {
            out.Key(key);
            WriteValue(out, element);
        }
        out.EndObject();
    } else {
        out.Document(OrderedJson(value));
    }
}

// ---- reading (In: TextValue or DomValue) -----------------------------------------------------------------

template <class T, class In> bool ReadValue(const In& in, T& value, ReadContext& context);

template <class T, class In> bool ReadRecord(const In& in, T& record, ReadContext& context) {
    if (!in.IsObject()) return false;
    const typename In::Members members(in);
    EngineJsonVisitFields(record, [&members, &context](const char* name, auto& field) {
        In member;
        if (!members.Find(name, member)) return;
        PathScope scope(context, name);
        if (!ReadValue(member, field, context)) context.NoteWrongType();
    });
    if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
    return true;
}

template <class Int, class In> bool ReadInteger(const In& in, Int& value) {
    if constexpr (std::is_same_v<In, TextValue>) {
        // One look at the text, where the document's questions (IsUnsigned, then IsInteger) would take three.
        std::uint64_t magnitude = 0;
        std::int64_t number = 0;
        switch (in.Whole(magnitude, number)) {
        case TextValue::WholeKind::Unsigned:
            if (!std::in_range<Int>(magnitude)) return false;
            value = static_cast<Int>(magnitude);
            return true;
        case TextValue::WholeKind::Signed:
            if (!std::in_range<Int>(number)) return false;
            value = static_cast<Int>(number);
            return true;
        case TextValue::WholeKind::None: return false;
        }
        return false;
    }
    if (in.IsUnsigned()) {
        auto number = in.Unsigned();
        if (!std::in_range<Int>(number)) return false;
        value = static_cast<Int>(number);
        return true;
    }
    if (in.IsInteger()) {
        auto number = in.Integer();
        if (!std::in_range<Int>(number)) return false;
        value = static_cast<Int>(number);
        return true;
    }
    return false;
}

// Returns false when `in` has the wrong type for T; `value` is then unchanged. Wrong types further down
// are noted in the context and do not fail the outer value.
template <class T, class In> bool ReadValue(const In& in, T& value, ReadContext& context) {
    if constexpr (JsonRecord<T>) {
        return ReadRecord(in, value, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.IsBool()) return false;
        value = in.Bool();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        if (!ReadInteger(in, number)) return false;
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, value);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.IsNumber()) return false;
        double number = in.Double();
        if (!std::isfinite(number)) return false; // only from values built in code: text cannot hold it
        if constexpr (std::is_same_v<T, float>) return DoubleToFloat(number, value);
        value = static_cast<T>(number);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.IsString()) return false;
        value = in.String();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.IsArray()) return false;
        T result;
        result.reserve(in.ElementCount());
        in.ForEachElement([&result, &context](const In& element) {
            // A bad element becomes a default one, so that parallel lists keep their positions.
            PathScope scope(context, result.size());
            auto& read = result.emplace_back();
            if (!ReadValue(element, read, context)) context.NoteWrongType();
        });
        value = std::move(result);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (in.IsNull()) {
            value.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!ReadValue(in, inner, context)) return false;
        value = std::move(inner);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!in.IsObject()) return false;
        T result;
        for (auto& [key, member] : typename In::Members(in).Unique()) {
            PathScope scope(context, key.c_str());
            typename T::mapped_type element{};
            if (!ReadValue(member, element, context)) {
                context.NoteWrongType();
                continue;
            }
            result[key] = std::move(element);
        }
        value = std::move(result);
        return true;
    } else {
        try {
            value = in.Document().template get<T>();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
}

// Reads a whole value into a record: false (with the reason) when its top level has the wrong type.
template <class T, class In> bool ReadTop(const In& in, T& record, std::string* error) {
    ReadContext context;
    bool ok = false;
    try {
        ok = ReadValue(in, record, context);
    } catch (const std::exception& e) {
        // Only allocation failures or a throwing hook get here: the reader checks every type before converting.
        if (error) *error = e.what();
        return false;
    }
    if (!ok) {
        if (error) *error = "the top-level JSON value has the wrong type";
        return false;
    }
    if (!context.wrongTypes.empty()) ReportWrongTypes(context.wrongTypes);
    return true;
}

} // namespace json_detail

class JsonSerializer {
public:
    /// The record as JSON text: pretty (4-space indent) or compact. On a non-const record the before-serialise
    /// hooks run in place, so mirrors they refresh (such as a dictionary's key list) stay up to date; a const
    /// record is left untouched (its hooks run on a copy).
    template <class T> static std::string ToJson(T&& record, bool pretty) {
        // Written into the thread's buffer, which has the room already, then copied out at its size.
        json_detail::ScratchLease<std::string> text;
        json_detail::TextWriter out(text.Get(), pretty);
        json_detail::WriteValue(out, record);
        return text.Get();
    }

    template <class T> static OrderedJson ToJsonValue(T&& record) {
        OrderedJson value;
        json_detail::DomWriter out(value);
        json_detail::WriteValue(out, record);
        return value;
    }

    /// Parses `text` into `record`. Never throws. Returns false (with the reason in `error`, which names the
    /// line and column for syntax errors) when the text is not JSON or its top level has the wrong type; the
    /// record is then left as it was. Values of the wrong type further down do not fail the parse (see the
    /// rules at the top).
    template <class T> static bool FromJson(std::string_view text, T& record, std::string* error = nullptr) {
        json_detail::TextValue root;
        // The containers' ends are noted while the text is checked, so that reading steps over each at once;
        // the thread's index keeps its room from parse to parse.
        json_detail::ScratchLease<json_detail::TextIndex> index;
        if (json_detail::TextValue::Check(text, root, index.Get())) return json_detail::ReadTop(root, record, error);
        OrderedJson value;
        if (!Parse(text, value, error)) return false;
        return FromJsonValue(value, record, error);
    }

    template <class T> static bool FromJsonValue(const OrderedJson& value, T& record, std::string* error = nullptr) {
        return json_detail::ReadTop(json_detail::DomValue(value), record, error);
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

// Records found through EngineJsonVisitFields also convert with plain nlohmann code (`OrderedJson j = record;`,
// `j.get<Record>()`), with the same rules as JsonSerializer.
namespace nlohmann {
template <class T>
struct adl_serializer<T, std::enable_if_t<engine::json_detail::JsonRecord<T>>> {
    template <class Json> static void to_json(Json& out, const T& record) { out = engine::JsonSerializer::ToJsonValue(record); }
    template <class Json> static void from_json(const Json& in, T& record) {
        engine::json_detail::ReadContext context;
        engine::OrderedJson value = in;
        if (!engine::json_detail::ReadValue(engine::json_detail::DomValue(value), record, context))
            throw std::invalid_argument("JSON value has the wrong type for this record");
        if (!context.wrongTypes.empty()) engine::json_detail::ReportWrongTypes(context.wrongTypes);
    }
};
} // namespace nlohmann
