#pragma once
// What content/menus.json says about each menu: how it opens (additive, transition, durations) and its
// texts. Behaviour stays in each menu's class; a menu without an entry is built with the defaults below
// and a log line.
#include <string>
#include <vector>

#include "engine/json/JsonSerializer.h"
#include "foundation/menus/ComeFromOutOfViewMenuTransition.h"

struct MenuEntry {
    enum class Transition { None = 0, Fade = 1, FromOutOfView = 2 };

    std::string name;            ///< the menu object's name (and the key its builder asks for)
    bool additive = false;
    Transition transition = Transition::Fade;
    float openDuration = 0.25f;  ///< [Units: real seconds] [Limit: >= 0]
    float closeDuration = 0.2f;  ///< [Units: real seconds] [Limit: >= 0]
    ComeFromOutOfViewMenuTransition::Direction fromDirection = ComeFromOutOfViewMenuTransition::Direction::Bottom;
    std::string title;
    std::string message;
    std::string confirmText = "OK";
    std::string cancelText = "Cancel";
    std::string closeText = "Close";
    float stayOpenDuration = 1.5f;  ///< [Units: real seconds] presenting menus only [Limit: >= 0]
};

struct MenuContent {
    std::vector<MenuEntry> menus;

    /// The entry of that name, or null.
    const MenuEntry* Find(const std::string& name) const;
    /// The entry, or a default one of that name (logged once per call).
    MenuEntry EntryOr(const std::string& name) const;

    /// Reads content/<file>; on any error logs it (file and field) and leaves `out` empty.
    static bool Load(MenuContent& out, const std::string& file = "menus.json");
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, MenuContent& out,
                     std::vector<std::string>& errors);
};
