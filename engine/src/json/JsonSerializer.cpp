/*
 * Reads and writes JSON with hand-written code first; Parse, Dump and the text writer turn to
 * nlohmann when that code gives up. One reader template either builds a document or only checks
 * text. After a passed check, TextValue and TextMembers walk the raw text by pointer and convert a
 * value only when asked, so the text, and the TextIndex if one was used, must outlive them. Those
 * walkers rest on the check having run first and test few bounds themselves. Helpers for floats
 * and for reporting values of the wrong type stand beside them.
 */
#include "engine/json/JsonSerializer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <charconv>
#include <cstring>
#include <system_error>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {
namespace json_detail {

// Going through text keeps the digits short: 0.1f becomes "0.1" and then the double 0.1, where a
// plain cast gives 0.10000000149011612. Infinities, NaN and any failed conversion fall back to
// that plain cast.
double FloatAsShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    // The shortest text that reads back to this float, read as a double: nlohmann then prints the double's
    // own shortest text, which is the same digits.
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (written.ec != std::errc()) return static_cast<double>(value);
    double result = 0.0;
    auto read = std::from_chars(buffer, written.ptr, result);
    if (read.ec != std::errc()) return static_cast<double>(value);
    return result;
}

// Returns false and leaves `value` alone when the number has no finite float, so a caller can keep
// a default there.
bool DoubleToFloat(double number, float& value) {
    // Halfway between the largest float and the next power of two: anything below rounds to a finite float.
    static const double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // Written as a negated "less than" so that NaN, which fails every comparison, is refused
    // together with infinities and numbers that are too large.
    if (!(std::fabs(number) < kLimit)) return false;
    // The largest float is 2^128 - 2^104 and the limit is 2^128 - 2^103. A double between the two
    // would round down to the largest float, so it is set by hand with its sign instead of casting
    // a number beyond the float range.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        value = std::copysign(std::numeric_limits<float>::max(), static_cast<float>(std::signbit(number) ? -1 : 1));
    } else {
        value = static_cast<float>(number);
    }
    return true;
}

// Each thread has its own count, so a thread can compare the count before and after its own work
// without a lock and without seeing reports from other threads.
thread_local std::uint64_t gWrongTypeParses = 0;

// Adds one to the count per call, however many paths are given, then logs them all in a single
// warning.
void ReportWrongTypes(const std::vector<std::string>& paths) {
    ++gWrongTypeParses;
    // Keeps the warning short: with 7 paths the line names the first 5 and ends in " and 2 more".
    constexpr std::size_t kNamed = 5;
    std::string line = "JSON: " + std::to_string(paths.size()) +
                       (paths.size() == 1 ? " value had" : " values had") + " the wrong type and kept the default: ";
    for (std::size_t i = 0; i < paths.size() && i < kNamed; ++i) {
        if (i > 0) line += ", ";
        line += paths[i];
    }
    if (paths.size() > kNamed) line += " and " + std::to_string(paths.size() - kNamed) + " more";
    Log::Warning(line);
}

} // namespace json_detail

namespace {

// The bytes a valid UTF-8 sequence starting at `p` takes (the well-formed forms of the Unicode standard:
// no overlong forms, no surrogates, nothing past U+10FFFF), or 0 when it is not one.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    // The caller must pass at least one byte, since the lead is read at once. Every later byte is
    // read only after `left` has shown that it exists, so a sequence cut off by the end of the
    // text gives 0.
    auto in = [](unsigned char byte, unsigned char low, unsigned char high) { return byte >= low && byte <= high; };
    std::size_t left = static_cast<std::size_t>(end - p);
    unsigned char lead = p[0];
    if (in(lead, 0xC2, 0xDF)) return left >= 2 && in(p[1], 0x80, 0xBF) ? 2 : 0;
    if (in(lead, 0xE0, 0xEF)) {
        // Only the second byte's range depends on the lead. After E0 a byte below A0 would be an
        // overlong form, and after ED a byte above 9F would encode a surrogate, U+D800 to U+DFFF.
        unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return left >= 3 && in(p[1], low, high) && in(p[2], 0x80, 0xBF) ? 3 : 0;
    }
    if (in(lead, 0xF0, 0xF4)) {
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF.
        unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && in(p[1], low, high) && in(p[2], 0x80, 0xBF) && in(p[3], 0x80, 0xBF) ? 4 : 0;
    }
    // Reached by stray continuation bytes, by C0 and C1, which could only start overlong forms,
    // and by F5 and above. ASCII gives 0 too, so callers must deal with it before asking.
    return 0;
}

// Bytes that stand for themselves inside a JSON string: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> MakePlainTable() {
    std::array<bool, 256> table{};
    // 0x7F counts as plain too, since JSON lets it stand unescaped. Bytes from 0x80 up stay false,
    // which stops the run so that they get the UTF-8 check.
    for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return table;
}
// Reader and writer share this table: both copy runs of plain bytes in one append and stop only at
// bytes that need a decision.
constexpr auto kPlain = MakePlainTable();

// Reads JSON text straight into a document (Build: true), several times faster than nlohmann's reader,
// which spends most of a save's load copying it byte by byte, or only checks that it would (Build: false).
// It gives up (returns false) on anything it is not sure to read exactly as nlohmann would: any error, a
// byte-order mark, an integer beyond 64 bits, a number beyond the double range, nesting deep enough to strain
// the stack. nlohmann then reads the text again and gives the same value or its own precise error.
template <bool Build> class QuickReader {
public:
    // What is read into: a document, or nothing when only checking.
    struct Nothing {};
    using Value = std::conditional_t<Build, OrderedJson, Nothing>;

    explicit QuickReader(std::string_view text, json_detail::TextIndex* index = nullptr)
        : _p(text.data()), _end(text.data() + text.size()), _index(index) {}

    // Only white space may follow the value, so "1 2" is refused. On false `value` may be partly
    // filled and must be thrown away.
    bool Read(Value& value) {
        SkipSpace();
        if (!ReadValue(value, 0)) return false;
        SkipSpace();
        return _p == _end;
    }

    // The string whose opening quote is behind `p` (the text checked already), unescaped.
    static std::string Unescape(const char* p, const char* end) {
        // The range has to include the closing quote, because ReadString succeeds only when it
        // meets one. The result is not looked at here, which is why the text must have passed a
        // check.
        QuickReader reader(std::string_view(p, static_cast<std::size_t>(end - p)));
        std::string text;
        text.reserve(static_cast<std::size_t>(end - p));  // escapes only shorten it
        reader.ReadString(&text);
        return text;
    }

private:
    // Each container level costs several stack frames. The outermost container is at depth 0, so
    // 200 nested levels are read and the 201st makes the reader give up.
    static constexpr int kMaxDepth = 200;
    // Counts both quotes, so a string value is noted from 62 bytes of content up. Shorter ones are
    // quicker to scan again than to store.
    static constexpr std::ptrdiff_t kIndexedStringBytes = 64;

    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Consume(char c) {
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    bool Digits() {
        const char* start = _p;
        while (_p != _end && IsDigit(*_p)) ++_p;
        return _p != start;
    }
    // Does nothing when only checking, so both forms of the reader run the same grammar. Text that
    // passes a check can therefore be read later by the building form, which TextValue relies on.
    template <class T> static void Set(Value& value, T&& result) {
        if constexpr (Build) value = std::forward<T>(result);
    }

    bool ReadValue(Value& value, int depth) {
        if (_p == _end) return false;
        switch (*_p) {
        case '{': return ReadObject(value, depth);
        case '[': return ReadArray(value, depth);
        case '"': {
            ++_p;
            if constexpr (Build) {
                std::string text;
                if (!ReadString(&text)) return false;
                value = std::move(text);
                return true;
            } else {
                // Notes the string from its opening quote, the same address a later lookup uses.
                // Opening the entry only after the string is read keeps the index in order, as
                // nothing inside a string is noted.
                const char* begin = _p - 1;
                if (!ReadString(nullptr)) return false;
                // A long string (a record inside a save) is stepped over at every level above it too.
                if (_index != nullptr && _p - begin >= kIndexedStringBytes) _index->Close(_index->Open(begin), _p);
                return true;
            }
        }
        case 't': return ReadLiteral("true", value, true);
        case 'f': return ReadLiteral("false", value, false);
        case 'n': return ReadLiteral("null", value, nullptr);
        default: return ReadNumber(value);
        }
    }

    template <class T> bool ReadLiteral(std::string_view literal, Value& value, T result) {
        // Compares only the literal's own length. In "truex" the x stays unread, and the caller
        // refuses it because it is neither a separator, a closing bracket nor the end.
        if (static_cast<std::size_t>(_end - _p) < literal.size() || std::string_view(_p, literal.size()) != literal)
            return false;
        _p += literal.size();
        Set(value, result);
        return true;
    }

    // Shared by objects and arrays. It stands on the opening bracket when called and returns true
    // with the position one past the closing one.
    template <class ReadElement> bool ReadElements(char closing, int depth, ReadElement readElement) {
        if (depth >= kMaxDepth) return false;
        ++_p;
        SkipSpace();
        // An empty container is accepted only here, before the first element. After a comma the
        // loop goes straight to the next element, so "[1,]" fails when it tries to read "]" as a
        // value.
        if (Consume(closing)) return true;
        for (;;) {
            if (!readElement()) return false;
            SkipSpace();
            if (Consume(closing)) return true;
            if (!Consume(',')) return false;
            SkipSpace();
        }
    }

    bool ReadObject(Value& value, int depth) {
        if constexpr (Build) {
            value = OrderedJson::object();
            auto& members = value.template get_ref<OrderedJson::object_t&>();
            return ReadElements('}', depth, [&] {
                std::string key;
                if (!Consume('"') || !ReadString(&key)) return false;
                SkipSpace();
                if (!Consume(':')) return false;
                SkipSpace();
                // For a repeated key emplace hands back the member already there, and the read
                // below overwrites it: {"a":1,"a":2} keeps one "a" holding 2.
                auto member = members.emplace(std::move(key), OrderedJson()).first;
                return ReadValue(member->second, depth + 1);
            });
        } else {
            // The entry must be opened before the members are read. Lookups search the index by
            // start address, so an outer container has to come before those inside it.
            const std::size_t slot = _index != nullptr ? _index->Open(_p) : 0;
            const bool read = ReadElements('}', depth, [&] {
                if (!Consume('"') || !ReadString(nullptr)) return false;
                SkipSpace();
                if (!Consume(':')) return false;
                SkipSpace();
                return ReadValue(value, depth + 1);
            });
            // After a failure the entry stays without an end, which is why Check clears the whole
            // index when the read fails.
            if (read && _index != nullptr) _index->Close(slot, _p);
            return read;
        }
    }

    bool ReadArray(Value& value, int depth) {
        if constexpr (Build) {
            value = OrderedJson::array();
            auto& elements = value.template get_ref<OrderedJson::array_t&>();
            // The reference from emplace_back stays good during the nested read, since that read
            // adds only to the new element and never to this array.
            return ReadElements(']', depth, [&] { return ReadValue(elements.emplace_back(), depth + 1); });
        } else {
            const std::size_t slot = _index != nullptr ? _index->Open(_p) : 0;
            std::size_t elements = 0;
            const bool read = ReadElements(']', depth, [&] {
                // Counted before the element is read, but the total is stored only when the whole
                // array was read, so a failed element never shows up in a count.
                ++elements;
                return ReadValue(value, depth + 1);
            });
            if (read && _index != nullptr) _index->Close(slot, _p, elements);
            return read;
        }
    }

    // Into `text`, or only checked when it is null.
    bool ReadString(std::string* text) {
        // Starts one past the opening quote and ends one past the closing one. Each turn takes a
        // run of plain bytes and then a single special case: the closing quote, an escape or one
        // multi-byte character.
        for (;;) {
            const char* run = _p;
            while (_p != _end && kPlain[static_cast<unsigned char>(*_p)]) ++_p;
            if (text != nullptr) text->append(run, _p);
            if (_p == _end) return false;
            auto byte = static_cast<unsigned char>(*_p);
            if (byte == '"') {
                ++_p;
                return true;
            }
            if (byte == '\\') {
                ++_p;
                if (!ReadEscape(text)) return false;
                continue;
            }
            if (byte < 0x20) return false; // control characters must be escaped
            std::size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(_p),
                                            reinterpret_cast<const unsigned char*>(_end));
            if (length == 0) return false;
            if (text != nullptr) text->append(_p, length);
            _p += length;
        }
    }

    // Moves past exactly four hex digits, either case, and builds the number from the left: "00e9"
    // gives 0xE9.
    bool ReadHex4(unsigned& value) {
        if (_end - _p < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *_p++;
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            value = value << 4 | digit;
        }
        return true;
    }

    bool ReadEscape(std::string* text) {
        if (_p == _end) return false;
        // Zero means that no one-letter escape matched, and only 'u' gets past the switch that
        // way.
        char plain = 0;
        switch (*_p++) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': break;
        default: return false;
        }
        if (plain != 0) {
            if (text != nullptr) *text += plain;
            return true;
        }
        unsigned code = 0;
        if (!ReadHex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false; // a second half without a first
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!Consume('\\') || !Consume('u') || !ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        // When only checking, the escape is known to be valid by now and there is nothing to
        // encode.
        if (text == nullptr) return true;
        if (code < 0x80) {
            *text += static_cast<char>(code);
        } else if (code < 0x800) {
            *text += static_cast<char>(0xC0 | code >> 6);
            *text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *text += static_cast<char>(0xE0 | code >> 12);
            *text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *text += static_cast<char>(0xF0 | code >> 18);
            *text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            *text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *text += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    bool ReadNumber(Value& value) {
        const char* start = _p;
        bool negative = Consume('-');
        if (_p == _end) return false;
        if (*_p == '0') {
            // Nothing else is taken after a leading zero. In "01" the 1 is left over, and the
            // caller then refuses it.
            ++_p;
        } else if (!IsDigit(*_p) || !Digits()) {
            return false;
        }
        bool whole = true;
        if (Consume('.')) {
            whole = false;
            if (!Digits()) return false;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            whole = false;
            ++_p;
            if (!Consume('+')) Consume('-');
            if (!Digits()) return false;
        }
        // Up to 18 digits always fit 64 bits: a check needs no conversion for them.
        if constexpr (!Build) {
            // The sign is not a digit and is taken off first. The largest such number,
            // 999999999999999999, is below 2^63, about 9.22 * 10^18, so either sign fits.
            if (whole && _p - start - (negative ? 1 : 0) <= 18) return true;
        }
        // Negative whole numbers are stored signed and the others unsigned, as nlohmann does. So
        // 18446744073709551615 is still read, while -9223372036854775809 makes the reader give up.
        if (whole && negative) {
            std::int64_t number = 0;
            auto [end, ec] = std::from_chars(start, _p, number);
            if (ec != std::errc() || end != _p) return false;
            Set(value, number);
            return true;
        }
        if (whole) {
            std::uint64_t number = 0;
            auto [end, ec] = std::from_chars(start, _p, number);
            if (ec != std::errc() || end != _p) return false;
            Set(value, number);
            return true;
        }
        double number = 0.0;
        auto [end, ec] = std::from_chars(start, _p, number);
        // A number such as 1e400 is out of range and makes the reader give up, rather than storing
        // an infinity that JSON cannot write back.
        if (ec != std::errc() || end != _p || !std::isfinite(number)) return false;
        Set(value, number);
        return true;
    }

    const char* _p;
    const char* _end;
    json_detail::TextIndex* _index;  // containers' ends are noted here when set (checking only)
};

// Writes a value exactly as nlohmann's dump (4-space indent or none, UTF-8 kept, control characters
// escaped) without its per-byte decoding. Gives up (returns false) on invalid UTF-8, which nlohmann replaces
// by its own rules, and on binary values; a float goes through nlohmann's own number printer.
class QuickWriter {
public:
    QuickWriter(std::string& out, bool pretty) : _out(out), _pretty(pretty) {}

    // Appends to the output as it goes. On false a half-written value is left there, and the
    // caller has to cut it off or drop the string. `indent` is the column of the line the value
    // starts on, in spaces.
    bool Write(const OrderedJson& value, std::size_t indent) {
        switch (value.type()) {
        case OrderedJson::value_t::object:
            return WriteElements(value.get_ref<const OrderedJson::object_t&>(), '{', '}', indent,
                                 [&](const auto& member) {
                                     _out += '"';
                                     if (!WriteEscaped(member.first)) return false;
                                     _out += _pretty ? "\": " : "\":";
                                     return Write(member.second, indent + kIndent);
                                 });
        case OrderedJson::value_t::array:
            return WriteElements(value.get_ref<const OrderedJson::array_t&>(), '[', ']', indent,
                                 [&](const OrderedJson& element) { return Write(element, indent + kIndent); });
        case OrderedJson::value_t::string:
            _out += '"';
            if (!WriteEscaped(value.get_ref<const std::string&>())) return false;
            _out += '"';
            return true;
        case OrderedJson::value_t::boolean:
            _out += value.get<bool>() ? "true" : "false";
            return true;
        case OrderedJson::value_t::number_integer:
            return WriteInteger(value.get<std::int64_t>());
        case OrderedJson::value_t::number_unsigned:
            return WriteInteger(value.get<std::uint64_t>());
        case OrderedJson::value_t::number_float:
            // nlohmann's dump prints a whole float with its fraction, 2.0 as "2.0", so it reads
            // back as a float, and it prints NaN and infinities as null.
            _out += value.dump();
            return true;
        case OrderedJson::value_t::null:
            _out += "null";
            return true;
        default:
            return false;
        }
    }

private:
    static constexpr std::size_t kIndent = 4;

    // A list or an object, one element to a line when pretty.
    template <class Elements, class WriteElement>
    bool WriteElements(const Elements& elements, char opening, char closing, std::size_t indent,
                       WriteElement writeElement) {
        _out += opening;
        // Returns before any line break, so empty containers stay "{}" or "[]" in pretty text too.
        if (elements.empty()) {
            _out += closing;
            return true;
        }
        bool first = true;
        for (const auto& element : elements) {
            if (!first) _out += ',';
            first = false;
            NewLine(indent + kIndent);
            if (!writeElement(element)) return false;
        }
        // Elements sit one step further in than the container, and the closing bracket goes back
        // to the container's own column.
        NewLine(indent);
        _out += closing;
        return true;
    }

    void NewLine(std::size_t indent) {
        if (!_pretty) return;
        _out += '\n';
        _out.append(indent, ' ');
    }

    template <class Int> bool WriteInteger(Int number) {
        // The longest 64-bit integers take 20 characters, sign included, so 24 bytes are enough.
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), number);
        if (ec != std::errc()) return false;
        _out.append(buffer, end);
        return true;
    }

public:
    // Writes the content without the surrounding quotes, which are the caller's job. On false the
    // part before the bad byte has already been appended.
    bool WriteEscaped(std::string_view text) {
        static constexpr char kHex[] = "0123456789abcdef";
        const char* p = text.data();
        const char* end = p + text.size();
        while (p != end) {
            const char* run = p;
            while (p != end && kPlain[static_cast<unsigned char>(*p)]) ++p;
            _out.append(run, p);
            if (p == end) break;
            auto byte = static_cast<unsigned char>(*p);
            if (byte >= 0x80) {
                std::size_t length =
                    Utf8Length(reinterpret_cast<const unsigned char*>(p), reinterpret_cast<const unsigned char*>(end));
                if (length == 0) return false;
                _out.append(p, length);
                p += length;
                continue;
            }
            ++p;
            switch (byte) {
            case '"': _out += "\\\""; break;
            case '\\': _out += "\\\\"; break;
            case '\b': _out += "\\b"; break;
            case '\t': _out += "\\t"; break;
            case '\n': _out += "\\n"; break;
            case '\f': _out += "\\f"; break;
            case '\r': _out += "\\r"; break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0x0f]};
                _out.append(escape, sizeof(escape));
                break;
            }
            }
        }
        return true;
    }

private:
    std::string& _out;
    bool _pretty;
};


bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// What ends a number or a literal in checked text: a separator, a closing bracket or white space.
constexpr std::array<bool, 256> MakeEndsBareValueTable() {
    std::array<bool, 256> table{};
    for (char c : {',', '}', ']', ' ', '\n', '\r', '\t'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr auto kEndsBareValue = MakeEndsBareValueTable();

// One past the value starting at `p`, in text checked already.
const char* SkipValue(const char* p, const char* end) {
    // Jumps from quote to quote instead of looking at every byte, and counts backslashes only
    // where a quote turns up. One backslash before it means an escaped quote, so the search goes
    // on; two are an escaped backslash, so the string ends there.
    auto skipString = [end](const char* q) {  // q: one past the opening quote
        for (;;) {
            const void* found = std::memchr(q, '"', static_cast<std::size_t>(end - q));
            if (found == nullptr) return end;
            const char* quote = static_cast<const char*>(found);
            // Escaped when an odd number of backslashes stands before it.
            std::size_t backslashes = 0;
            for (const char* b = quote; b != q && b[-1] == '\\'; --b) ++backslashes;
            if (backslashes % 2 == 0) return quote + 1;
            q = quote + 1;
        }
    };
    if (*p == '"') return skipString(p + 1);
    if (*p == '{' || *p == '[') {
        // One depth serves both kinds of bracket, which is enough because the check has proved
        // that they pair up. Strings are stepped over whole so that brackets inside them do not
        // count.
        int depth = 0;
        while (p != end) {
            char c = *p++;
            if (c == '"') p = skipString(p);
            else if (c == '{' || c == '[') ++depth;
            else if ((c == '}' || c == ']') && --depth == 0) return p;
        }
        return p;
    }
    while (p != end && !kEndsBareValue[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

// The same, finding a container's end in the index when one was noted.
const char* SkipValue(const char* p, const char* end, const json_detail::TextIndex* index) {
    // Numbers and literals are never noted, so they skip the search. A short string is looked up
    // in vain and then scanned.
    if (index != nullptr && (*p == '{' || *p == '[' || *p == '"'))
        if (const char* noted = index->EndOf(p)) return noted;
    return SkipValue(p, end);
}

const char* SkipSpaceIn(const char* p, const char* end) {
    while (p != end && IsSpace(*p)) ++p;
    return p;
}

bool IsWhole(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p)
        if (*p == '.' || *p == 'e' || *p == 'E') return false;
    return true;
}

} // namespace

namespace json_detail {

// ---- TextWriter ------------------------------------------------------------------------------------------

void TextWriter::NewLine(std::size_t depth) {
    if (!_pretty) return;
    _out += '\n';
    _out.append(depth * 4, ' ');
}

// Every value and key comes through here before it is written. A value right after a key continues
// that line; anything else inside a container gets a comma unless it is the first, then a new
// line. At the top level nothing is added.
void TextWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_levels.empty()) return;
    Level& level = _levels.back();
    if (!level.empty) _out += ',';
    level.empty = false;
    NewLine(_levels.size());
}

void TextWriter::Open(char opening) {
    BeforeValue();
    _out += opening;
    _levels.push_back({});
}

// Every Close needs its own Open before it, as the last level is read without a test. The level is
// popped before the line break so that the bracket lines up with the line that opened it.
void TextWriter::Close(char closing) {
    const bool empty = _levels.back().empty;
    _levels.pop_back();
    if (!empty) NewLine(_levels.size());
    _out += closing;
}

// The key takes the comma and line break that belong to the whole member, and the flag stops the
// value from adding them again. Open, Key("a"), Integer(1), Close gives {"a":1} when not pretty.
void TextWriter::Key(std::string_view name) {
    BeforeValue();
    AppendString(name);
    _out += _pretty ? ": " : ":";
    _afterKey = true;
}

void TextWriter::Bool(bool value) {
    BeforeValue();
    _out += value ? "true" : "false";
}

void TextWriter::Integer(std::int64_t value) {
    BeforeValue();
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _out.append(buffer, written.ptr);
}

void TextWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    char buffer[24];
    auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
    _out.append(buffer, written.ptr);
}

void TextWriter::Double(double value) {
    BeforeValue();
    // JSON has no spelling for NaN or the infinities, so they are written as null, as nlohmann's
    // dump does.
    if (!std::isfinite(value)) {
        _out += "null";
        return;
    }
    // nlohmann's own printer, as its dump uses it.
    std::array<char, 64> buffer{};
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    _out.append(buffer.data(), end);
}

void TextWriter::Null() {
    BeforeValue();
    _out += "null";
}

void TextWriter::String(std::string_view text) {
    BeforeValue();
    AppendString(text);
}

void TextWriter::AppendString(std::string_view text) {
    // Remembered so that a failed fast write can be cut off. The fallback then writes the whole
    // string again, with its own quotes.
    const std::size_t start = _out.size();
    _out += '"';
    if (QuickWriter(_out, _pretty).WriteEscaped(text)) {
        _out += '"';
        return;
    }
    // Not UTF-8: nlohmann's own replacement rules.
    _out.resize(start);
    _out += OrderedJson(std::string(text)).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

void TextWriter::Document(const OrderedJson& value) {
    BeforeValue();
    const std::size_t start = _out.size();
    // Starts the document at the writer's current depth, so its inner lines follow on from the
    // text around it.
    const std::size_t indent = 4 * _levels.size();
    if (QuickWriter(_out, _pretty).Write(value, indent)) return;
    _out.resize(start);
    const std::string text = value.dump(_pretty ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
    // Strings hold no line breaks: every one is the dump's own, and takes the indent of this depth.
    for (char c : text) {
        _out += c;
        if (c == '\n') _out.append(indent, ' ');
    }
}

// ---- TextValue -------------------------------------------------------------------------------------------

bool TextValue::Check(std::string_view text, TextValue& root) {
    // There is no second try with nlohmann here: text the quick reader gives up on, such as
    // nesting beyond its limit, simply fails the check. `root` is then left unchanged.
    QuickReader<false>::Value nothing;
    if (!QuickReader<false>(text).Read(nothing)) return false;
    const char* end = text.data() + text.size();
    const char* begin = SkipSpaceIn(text.data(), end);
    root = TextValue(begin, SkipValue(begin, end), nullptr);
    return true;
}

bool TextValue::Check(std::string_view text, TextValue& root, TextIndex& index) {
    // Entries are addresses inside one text, so those of an earlier text must go first. Values
    // taken from an earlier check with this index must no longer be used.
    index.Clear();
    QuickReader<false>::Value nothing;
    if (!QuickReader<false>(text, &index).Read(nothing)) {
        index.Clear();
        return false;
    }
    const char* end = text.data() + text.size();
    const char* begin = SkipSpaceIn(text.data(), end);
    root = TextValue(begin, SkipValue(begin, end, &index), &index);
    return true;
}

const TextIndex::Container* TextIndex::Noted(const char* begin) const {
    // A binary search, which needs the entries sorted by start address; the reader provides that
    // by opening outer containers first. The found entry must match exactly, because lower_bound
    // also returns the next one when this start was not noted.
    auto found = std::lower_bound(_containers.begin(), _containers.end(), begin,
                                  [](const Container& c, const char* at) { return std::less<>()(c.begin, at); });
    return found != _containers.end() && found->begin == begin ? &*found : nullptr;
}

const char* TextIndex::EndOf(const char* begin) const {
    const Container* noted = Noted(begin);
    return noted != nullptr ? noted->end : nullptr;
}

bool TextIndex::ElementsOf(const char* begin, std::size_t& elements) const {
    const Container* noted = Noted(begin);
    if (noted == nullptr) return false;
    elements = noted->elements;
    return true;
}

std::size_t TextValue::ElementCount() const {
    std::size_t count = 0;
    // A noted array answers straight from the check's count. Otherwise the elements are walked one
    // by one.
    if (_index != nullptr && _index->ElementsOf(_begin, count)) return count;
    ForEachElement([&count](const TextValue&) { ++count; });
    return count;
}

// Tests and converts in one pass: "5" fills `magnitude`, "-5" fills `number`. On None the output
// may still hold the part that was read, 1 from "1.5", so the caller must look at the kind first.
TextValue::WholeKind TextValue::Whole(std::uint64_t& magnitude, std::int64_t& number) const {
    if (!IsNumber()) return WholeKind::None;
    // Checked text: a number that reads whole to its end is an integer within 64 bits; a fraction or an
    // exponent stops the reading early.
    if (*_begin == '-') {
        auto [end, ec] = std::from_chars(_begin, _end, number);
        return ec == std::errc() && end == _end ? WholeKind::Signed : WholeKind::None;
    }
    auto [end, ec] = std::from_chars(_begin, _end, magnitude);
    return ec == std::errc() && end == _end ? WholeKind::Unsigned : WholeKind::None;
}

bool TextValue::IsUnsigned() const { return IsNumber() && *_begin != '-' && IsWhole(_begin, _end); }
bool TextValue::IsInteger() const { return IsNumber() && IsWhole(_begin, _end); }

std::uint64_t TextValue::Unsigned() const {
    std::uint64_t number = 0;
    std::from_chars(_begin, _end, number);
    return number;
}

std::int64_t TextValue::Integer() const {
    // Tried first so that numbers above the signed range are still read; the cast then wraps them,
    // 18446744073709551615 to -1. Callers who care must check the range themselves.
    if (IsUnsigned()) return static_cast<std::int64_t>(Unsigned());
    std::int64_t number = 0;
    std::from_chars(_begin, _end, number);
    return number;
}

double TextValue::Double() const {
    // Whole numbers go through the integer types, so the result is the same as converting the
    // integer a document would hold. That makes "-0" a plain 0.0.
    if (IsUnsigned()) return static_cast<double>(Unsigned());
    if (IsInteger()) return static_cast<double>(Integer());
    double number = 0.0;
    std::from_chars(_begin, _end, number);
    return number;
}

// Skips the opening quote but keeps the closing one in the range, because the reader needs it to
// know where to stop.
std::string TextValue::String() const { return QuickReader<true>::Unescape(_begin + 1, _end); }

OrderedJson TextValue::Document() const {
    OrderedJson value;
    QuickReader<true>(std::string_view(_begin, static_cast<std::size_t>(_end - _begin))).Read(value);
    return value;
}

// Only for arrays. The first byte after white space can be read without a bounds test, since
// checked text has at least the closing bracket there.
bool TextValue::FirstElement(TextValue& element) const {
    const char* p = SkipSpaceIn(_begin + 1, _end);
    if (*p == ']') return false;
    element = TextValue(p, SkipValue(p, _end, _index), _index);
    return true;
}

bool TextValue::NextElement(TextValue& element) const {
    // The element passed in is also the cursor: its end is where the search for the comma starts.
    // So it must be the one FirstElement or the previous NextElement gave. At the closing bracket
    // it is left unchanged.
    const char* p = SkipSpaceIn(element._end, _end);
    if (*p != ',') return false;
    p = SkipSpaceIn(p + 1, _end);
    element = TextValue(p, SkipValue(p, _end, _index), _index);
    return true;
}

// Splits one object into key and value views without copying text. Nested values are stepped over,
// not split.
TextMembers::TextMembers(const TextValue& object) {
    const char* end = object._end;
    const char* p = SkipSpaceIn(object._begin + 1, end);
    if (*p == '}') return;
    for (;;) {
        // No index is passed for keys, because the check notes only values.
        const char* keyEnd = SkipValue(p, end);
        // Drops both quotes: for "id" the key ends 4 bytes on and the view keeps 2. Escapes are
        // left in place and flagged, so only keys that have them pay for unescaping.
        const std::string_view raw(p + 1, static_cast<std::size_t>(keyEnd - p - 2));
        p = SkipSpaceIn(SkipSpaceIn(keyEnd, end) + 1, end);  // past the colon
        const char* valueEnd = SkipValue(p, end, object._index);
        Add({raw, raw.find('\\') != std::string_view::npos, TextValue(p, valueEnd, object._index)});
        p = SkipSpaceIn(valueEnd, end);
        if (*p != ',') return;
        p = SkipSpaceIn(p + 1, end);
    }
}

namespace {

std::string KeyText(std::string_view raw) {
    if (raw.find('\\') == std::string_view::npos) return std::string(raw);
    // One byte more than the view, to take in the closing quote that follows it in the text.
    return QuickReader<true>::Unescape(raw.data(), raw.data() + raw.size() + 1);
}

} // namespace

void TextMembers::Add(const Entry& entry) {
    // The first entries need no allocation. Past that, entry i is at i - kInlineEntries in
    // `_more`, so the order of the text is kept across both.
    if (_count < kInlineEntries) {
        _inline[_count] = entry;
    } else {
        _more.push_back(entry);
    }
    ++_count;
}

bool TextMembers::Find(std::string_view key, TextValue& value) const {
    // The last of a repeated key counts, as nlohmann's document keeps it.
    for (std::size_t i = _count; i-- > 0;) {
        const Entry& entry = At(i);
        if (entry.escaped ? KeyText(entry.raw) != key : entry.raw != key) continue;
        value = entry.value;
        return true;
    }
    return false;
}

std::vector<std::pair<std::string, TextValue>> TextMembers::Unique() const {
    std::vector<std::pair<std::string, TextValue>> members;
    members.reserve(_count);
    std::unordered_map<std::string, std::size_t> at;  // key -> its place in `members`
    for (std::size_t i = 0; i < _count; ++i) {
        const Entry& entry = At(i);
        std::string key = KeyText(entry.raw);
        auto [found, added] = at.try_emplace(key, members.size());
        // A repeated key keeps its first place and takes the last value, as when a document is
        // built: {"a":1,"b":2,"a":3} gives a = 3, then b = 2. The map holds its own copy of the
        // key, so moving it here is fine.
        if (added) members.emplace_back(std::move(key), entry.value);
        else members[found->second].second = entry.value;
    }
    return members;
}

} // namespace json_detail

bool JsonSerializer::Parse(std::string_view text, OrderedJson& value, std::string* error) {
    try {
        OrderedJson parsed;
        // Whatever the quick reader left in `parsed` is overwritten by nlohmann's result, or
        // dropped when nlohmann throws. `value` is set only after a full success, so a failed
        // parse leaves it as it was.
        if (!QuickReader<true>(text).Read(parsed)) parsed = OrderedJson::parse(text.data(), text.data() + text.size());
        value = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        // The message is optional; a null pointer just means that the caller wants no reason.
        if (error) {
            // nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and why.
            std::string_view message = e.what();
            if (!message.empty() && message.front() == '[') {
                auto end = message.find("] ");
                if (end != std::string_view::npos) message.remove_prefix(end + 2);
            }
            *error = std::string(message);
        }
        return false;
    }
}

std::string JsonSerializer::Dump(const OrderedJson& value, bool pretty) {
    std::string text;
    if (QuickWriter(text, pretty).Write(value, 0)) return text;
    // The half-written text is dropped and the whole value is written again. Invalid UTF-8 then
    // comes out as the replacement character instead of throwing.
    return value.dump(pretty ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Gives the count of the calling thread only, and it is never reset here, so what counts is the
// difference between two calls.
std::uint64_t JsonSerializer::WrongTypeParses() { return json_detail::gWrongTypeParses; }

} // namespace engine
