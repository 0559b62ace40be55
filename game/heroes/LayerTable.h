#pragma once
// The game's table of object layers (content/layers.json): every layer the game's objects, masks and queries
// name. Loaded once at scene start; the names below must be in it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

class LayerTable {
public:
    static constexpr const char* DefaultFile = "layers.json";
    // Layers the game's code names.
    static constexpr const char* Hero = "Hero";
    static constexpr const char* Enemy = "Enemy";
    static constexpr const char* ResourceNode = "ResourceNode";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Ground = "Ground";

    struct Entry {
        int index = 0;
        std::string name;
    };

    /// Checks the table: indexes 0-31 and names used once each, and the layers above present.
    static bool Read(const engine::OrderedJson& json, const std::string& fileName, std::vector<Entry>& out,
                     std::vector<std::string>& errors);
    /// Loads the file and names the layers; a broken file logs every problem and names nothing (false).
    static bool Load(const std::string& relativePath = DefaultFile);
    /// The layer's index, or -1 (with an error line) when the table has no such layer.
    static int Require(const std::string& name);
    /// The mask of the named layers; each name the table lacks is left out and passed to `onUnknown`, so the
    /// caller says where it was written.
    static std::uint32_t Mask(const std::vector<std::string>& names,
                              const std::function<void(const std::string& name)>& onUnknown);
};
