#pragma once
// JSON text that records are written to and read from directly, with no document in between (building one
// cost most of a save's time). The writer prints every value as nlohmann's dump does; the reader walks text
// that TextValue::Check found to be JSON that nlohmann reads to the same values. JsonSerializer uses them,
// and falls back to a document for anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::json_detail {

/// Appends values as JSON text, pretty (4-space indent) or compact. Containers are opened and closed around
/// their elements; an object's members each start with Key. A value the writer cannot print exactly as
/// nlohmann would (a string that is not UTF-8, a binary value) makes it fail: the caller starts over then.
class TextWriter {
public:
    TextWriter(std::string& out, bool pretty) : _out(out), _pretty(pretty) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view name);
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    void Double(double value);
    void Null();
    void String(std::string_view text);
    /// Any other value, through a document.
    void Document(const nlohmann::ordered_json& value);

    bool Failed() const { return _failed; }

private:
    void Open(char opening);
    void Close(char closing);
    void BeforeValue();
    void AppendString(std::string_view text);
    void NewLine(std::size_t depth);

    struct Level {
        bool empty = true;
    };
    std::string& _out;
    bool _pretty;
    bool _afterKey = false;
    bool _failed = false;
    std::vector<Level> _levels;
};

class TextMembers;

/// Where each object, array and long string of a checked text ends, noted while it was checked: a reader that
/// steps over a large value (a save's data sets around their records, a record's text) finds its end at once
/// instead of walking it again at every level above it.
class TextIndex {
public:
    /// Notes a value starting at `begin` (in rising order); returns the slot its end goes to.
    std::size_t Open(const char* begin) {
        _containers.push_back({begin, nullptr, 0});
        return _containers.size() - 1;
    }
    /// `elements`: an array's number of elements (0 for other values).
    void Close(std::size_t slot, const char* end, std::size_t elements = 0) {
        _containers[slot].end = end;
        _containers[slot].elements = elements;
    }
    /// One past the value starting at `begin`, or null when none was noted there.
    const char* EndOf(const char* begin) const;
    /// The number of elements of the array starting at `begin`; false when none was noted there.
    bool ElementsOf(const char* begin, std::size_t& elements) const;
    void Clear() { _containers.clear(); }

private:
    struct Container {
        const char* begin;
        const char* end;
        std::size_t elements;
    };
    const Container* Noted(const char* begin) const;
    std::vector<Container> _containers;
};

/// Emptied for the next use on its thread: an index keeps its room; a text buffer too, unless a rare large text
/// made it big.
inline void ResetScratch(TextIndex& index) { index.Clear(); }
inline void ResetScratch(std::string& text) {
    if (text.capacity() > (std::size_t{1} << 20)) {
        std::string().swap(text);
    } else {
        text.clear();
    }
}

/// The calling thread's scratch T (an index for a parse, a buffer for a text being written), lent for one use
/// and kept, with its room, for the next: a record's parse or write then allocates nothing for it. A use begun
/// while another one on the thread holds it (from a hook) gets a T of its own.
template <class T> class ScratchLease {
public:
    ScratchLease() : _shared(!Lent()) {
        if (_shared) Lent() = true;
    }
    ~ScratchLease() {
        if (!_shared) return;
        ResetScratch(Shared());
        Lent() = false;
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    T& Get() { return _shared ? Shared() : _own; }

private:
    static T& Shared() {
        thread_local T value;
        return value;
    }
    static bool& Lent() {
        thread_local bool lent = false;
        return lent;
    }
    T _own;
    bool _shared;
};

/// One value of checked JSON text: a view into the text, which must outlive it.
class TextValue {
public:
    /// The value that is the whole text; false when the text is not JSON that nlohmann reads to the same
    /// values (any error, a byte-order mark, an integer beyond 64 bits, a number beyond the double range,
    /// nesting over 200 deep). Nothing is read then.
    static bool Check(std::string_view text, TextValue& root);
    /// The same, noting the containers' ends in `index` (which must outlive the values) for quicker reading.
    static bool Check(std::string_view text, TextValue& root, TextIndex& index);

    bool IsObject() const { return *_begin == '{'; }
    bool IsArray() const { return *_begin == '['; }
    bool IsString() const { return *_begin == '"'; }
    bool IsBool() const { return *_begin == 't' || *_begin == 'f'; }
    bool IsNull() const { return *_begin == 'n'; }
    bool IsNumber() const { return !IsObject() && !IsArray() && !IsString() && !IsBool() && !IsNull(); }
    /// A whole number without a sign (nlohmann's unsigned integers).
    bool IsUnsigned() const;
    /// A whole number, signed or not (nlohmann's integers).
    bool IsInteger() const;
    /// What IsUnsigned and IsInteger tell, with the number, in one look: Unsigned sets `magnitude`, Signed
    /// (a whole number with a minus sign) sets `number`.
    enum class WholeKind { None, Unsigned, Signed };
    WholeKind Whole(std::uint64_t& magnitude, std::int64_t& number) const;

    bool Bool() const { return *_begin == 't'; }
    std::uint64_t Unsigned() const;
    std::int64_t Integer() const;
    double Double() const;
    std::string String() const;
    /// The value as a document, for types that convert through nlohmann.
    nlohmann::ordered_json Document() const;

    /// An array's elements, one after the other, with no list built: `visit(const TextValue&)` for each.
    template <class Visit> void ForEachElement(Visit&& visit) const {
        TextValue element;
        for (bool more = FirstElement(element); more; more = NextElement(element)) visit(element);
    }
    /// An array's number of elements (noted while it was checked, when an index was kept).
    std::size_t ElementCount() const;

    /// An object's members (see TextMembers).
    using Members = TextMembers;

    TextValue() = default;

private:
    friend class TextMembers;
    /// An array's first element (false when it has none), then the one after `element` (false after the last).
    bool FirstElement(TextValue& element) const;
    bool NextElement(TextValue& element) const;
    TextValue(const char* begin, const char* end, const TextIndex* index)
        : _begin(begin), _end(end), _index(index) {}
    const char* _begin = nullptr;
    const char* _end = nullptr;  // one past the value
    const TextIndex* _index = nullptr;
};

/// An object's members, looked up as nlohmann's document has them: a key given twice holds its last value.
class TextMembers {
public:
    explicit TextMembers(const TextValue& object);
    bool Find(std::string_view key, TextValue& value) const;
    /// Each key once, in the order of its first appearance, with its last value.
    std::vector<std::pair<std::string, TextValue>> Unique() const;

private:
    struct Entry {
        std::string_view raw;  // the key's text between its quotes, escapes and all
        bool escaped = false;  // whether the key has escapes, so that its raw text is not the key
        TextValue value;
    };
    // A record's members fit inline; more go to the vector.
    static constexpr std::size_t kInlineEntries = 12;
    void Add(const Entry& entry);
    const Entry& At(std::size_t i) const { return i < kInlineEntries ? _inline[i] : _more[i - kInlineEntries]; }

    Entry _inline[kInlineEntries];
    std::vector<Entry> _more;
    std::size_t _count = 0;
};

} // namespace engine::json_detail
