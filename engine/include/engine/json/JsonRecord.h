#pragma once
// What a record's header needs to declare its JSON form, without the JSON library itself: the record macros
// and the forward declarations. Sources that read or write records include engine/json/JsonSerializer.h.
//
// A record declares its saved fields once, at namespace scope right after the struct, in the struct's own
// namespace:
//
//     struct LevelData { int levelID = 0; int playedCount = 0; bool cantBePlayedMultipleTimes = false; };
//     ENGINE_JSON_RECORD(LevelData, levelID, playedCount, cantBePlayedMultipleTimes)
//
// A record template uses the template form, with its template parameters and its type in parentheses:
//     ENGINE_JSON_TEMPLATE_RECORD((class K, class V), (SerializedDictionary<K, V>), m_Keys, m_Values)
// which also serves types derived from that template. The rules of the JSON form are in JsonSerializer.h.
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;
class JsonSerializer;

namespace json_detail {

// A visitor that accepts any field, used only to detect records.
struct AnyFieldVisitor {
    template <class Field> void operator()(const char*, Field&) const {}
};

template <class T>
concept JsonRecord = requires(T& record, AnyFieldVisitor visit) { EngineJsonVisitFields(record, visit); };

} // namespace json_detail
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
