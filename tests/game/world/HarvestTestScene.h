#pragma once
// The economy a harvest needs, without the rest of the game: a catalogue of the six resource types (wood,
// crystal and meat capped by the storage), the wallet, the storage with a base capacity of 100, the resource
// model pools with the built-in looks, and floating texts that are recorded instead of shown.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"
#include "foundation/utilities/FlyingMessageManager.h"
#include "heroes/LayerTable.h"
#include "world/CollectableModelPools.h"
#include "world/CollectableStorageManager.h"
#include "world/ResourcesScene.h"

namespace harvesttest {

class RecordingMessages : public Zubaris::Utilities::FlyingMessageManager {
public:
    struct Shown {
        std::string text;
        engine::Vector3 point;
        engine::Color colour;
        float scale;
    };
    std::vector<Shown> shown;
    void ShowFlyingMessage(const std::string& text, engine::Vector3 point, engine::Color c, float scale) override {
        shown.push_back({text, point, c, scale});
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const Shown& s : shown) n += s.text == text ? 1 : 0;
        return n;
    }
};

class HarvestTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerTable::Load();
        auto& root = engine::GameObject::Create("Managers");
        storage = &root.AddComponent<CollectableStorageManager>();
        catalogue = &root.AddComponent<CollectableManager>();
        catalogue->storageManager.Reset(storage);
        for (int i = 0; i < CollectableTypeCount; ++i) {
            CollectableData data;
            data.collectableType = static_cast<CollectableType>(i);
            data.useCollectLimit = i <= static_cast<int>(CollectableType::Meat);
            catalogue->collectableDatas.push_back(data);
        }
        wallet = &root.AddComponent<ResourceManager>();
        wallet->LoadCurrentResources(nullptr);
        messages = &engine::GameObject::Create("Messages").AddComponent<RecordingMessages>();
        pools = ResourcesScene::Build(CollectablesContent::Defaults(), nullptr, catalogue, nullptr).pools;
        storage->Initialize(nullptr);
    }

    int Held(CollectableType type) const { return wallet->GetResourceAmount(type); }

    engine::Runtime runtime;
    CollectableStorageManager* storage = nullptr;
    CollectableManager* catalogue = nullptr;
    ResourceManager* wallet = nullptr;
    RecordingMessages* messages = nullptr;
    CollectableModelPools* pools = nullptr;
};

} // namespace harvesttest
