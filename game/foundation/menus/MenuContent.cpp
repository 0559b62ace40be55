/*
 * Turns the menus' JSON into MenuEntry records and looks them up by name. Load hands Read to
 * ContentFile, and Read collects the errors it meets rather than stopping at the first. Builders
 * then call EntryOr, which gives a usable entry even when the name is absent.
 */
#include "foundation/menus/MenuContent.h"

#include <set>

#include "engine/content/ContentReader.h"
#include "engine/log/Log.h"
#include "foundation/ContentFile.h"

using engine::ContentLimit;

const MenuEntry* MenuContent::Find(const std::string& name) const {
    // A linear search that returns the first match; the pointer goes stale if the vector is
    // changed.
    for (const MenuEntry& entry : menus)
        if (entry.name == name) return &entry;
    return nullptr;
}

MenuEntry MenuContent::EntryOr(const std::string& name) const {
    if (const MenuEntry* entry = Find(name)) return *entry;
    engine::Log::Warning("menus.json: no entry for the menu \"" + name + "\"; it opens with the default fade");
    MenuEntry entry;
    entry.name = name;
    entry.title = name;
    return entry;
}

bool MenuContent::Load(MenuContent& out, const std::string& file) {
    return ContentFile::Load(file, "the menus", out, &MenuContent::Read);
}

bool MenuContent::Read(const engine::OrderedJson& json, const std::string& fileName, MenuContent& out,
                       std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    std::set<std::string> names;
    for (engine::ContentReader& item : r.Array("menus")) {
        MenuEntry entry;
        entry.name = item.StringRequired("name");
        // Empty names stay out of the duplicate check, so two nameless entries are not also
        // reported as repeats of each other.
        if (!entry.name.empty() && !names.insert(entry.name).second) item.AddError("name", "\"" + entry.name + "\" is listed twice");
        entry.additive = item.Bool("additive", false);
        if (item.Has("transition")) {
            // The position in this list is cast to the enum, so the order must match it: "fade" is
            // 1, which is Transition::Fade. A negative result keeps the default.
            int transition = item.EnumValue("transition", {"none", "fade", "fromOutOfView"});
            if (transition >= 0) entry.transition = static_cast<MenuEntry::Transition>(transition);
        }
        entry.openDuration = item.Float("openDuration", entry.openDuration, ContentLimit::AtLeast(0));
        entry.closeDuration = item.Float("closeDuration", entry.closeDuration, ContentLimit::AtLeast(0));
        if (item.Has("fromDirection")) {
            // Cast by position as well, so this list must follow the order of the Direction
            // enumerators.
            int direction = item.EnumValue("fromDirection", {"left", "right", "top", "bottom"});
            if (direction >= 0) entry.fromDirection = static_cast<ComeFromOutOfViewMenuTransition::Direction>(direction);
        }
        entry.title = item.String("title", entry.name);
        entry.message = item.String("message", "");
        entry.confirmText = item.String("confirmText", entry.confirmText);
        entry.cancelText = item.String("cancelText", entry.cancelText);
        entry.closeText = item.String("closeText", entry.closeText);
        entry.stayOpenDuration = item.Float("stayOpenDuration", entry.stayOpenDuration, ContentLimit::AtLeast(0));
        item.RejectUnknownFields();
        // Added even if a field was wrong; the returned flag tells whether the whole list may be
        // used.
        out.menus.push_back(std::move(entry));
    }
    r.RejectUnknownFields();
    errors = r.Errors();
    return r.Ok();
}
