/*
 * Turns the layer file into the engine's layer names and answers lookups by name. Load runs Read
 * over the file and registers the entries with engine::LayerMask, which holds them from then on;
 * LayerTable keeps no state of its own. Require and Mask look names up there, so they find the
 * file's layers only after Load has succeeded.
 */
#include "heroes/LayerTable.h"

#include <set>

#include "engine/content/ContentReader.h"
#include "engine/core/LayerMask.h"
#include "engine/log/Log.h"
#include "foundation/ContentFile.h"

bool LayerTable::Read(const engine::OrderedJson& json, const std::string& fileName, std::vector<Entry>& out,
                      std::vector<std::string>& errors) {
    engine::ContentReader reader(json, fileName);
    std::set<int> indexes;
    std::set<std::string> names;
    for (engine::ContentReader& layer : reader.Array("layers")) {
        Entry entry;
        entry.index = layer.IntInRange("index", 0, engine::LayerMask::LayerCount - 1);
        entry.name = layer.StringRequired("name");
        layer.RejectUnknownFields();
        // A set's insert reports false for a value it already holds, so of two rows with one index
        // the later gets the error.
        if (!indexes.insert(entry.index).second) layer.AddError("index", "layer " + std::to_string(entry.index) + " is named twice");
        if (!entry.name.empty() && !names.insert(entry.name).second) layer.AddError("name", "\"" + entry.name + "\" is used twice");
        out.push_back(entry);
    }
    // Checked after the loop, so the rows may come in any order.
    for (const char* required : {Hero, Enemy, ResourceNode, Obstacle, Ground})
        if (names.count(required) == 0) reader.AddError("layers", std::string("the layer \"") + required + "\" is missing");
    reader.RejectUnknownFields();
    errors.insert(errors.end(), reader.Errors().begin(), reader.Errors().end());
    return reader.Ok();
}

bool LayerTable::Load(const std::string& relativePath) {
    std::vector<Entry> entries;
    if (!ContentFile::Load(relativePath, "the layer table", entries, &LayerTable::Read)) return false;
    // Reached only when the whole file has passed, so a broken table registers nothing.
    for (const Entry& entry : entries) engine::LayerMask::SetLayerName(entry.index, entry.name);
    return true;
}

int LayerTable::Require(const std::string& name) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) engine::Log::Error("The layer table has no layer \"" + name + "\"");
    return layer;
}

std::uint32_t LayerTable::Mask(const std::vector<std::string>& names,
                               const std::function<void(const std::string& name)>& onUnknown) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        int layer = engine::LayerMask::NameToLayer(name);
        // Without this test the -1 of an unknown name would go to Bit as a layer index.
        if (layer < 0) onUnknown(name);
        else mask |= engine::LayerMask::Bit(layer);
    }
    return mask;
}
