#pragma once
// The adapter between one owner component (on the same object) and its save record TRecord. Concrete adapters
// implement SaveAndGetSerializedData, LoadFromData and SetDefault.
#include <cstdint>
#include <string>

#include "PersistentDataBehaviourAbstract.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/json/JsonSerializer.h"
#include "engine/log/Log.h"

template <class TRecord, class TComponent>
class PersistentDataBehaviour : public PersistentDataBehaviourAbstract {
public:
    /// The owner, taken from this adapter's own object by Initialize.
    engine::Handle<TComponent> component;

    bool HasOwner() const override { return component.Get() != nullptr; }

    void Initialize() override {
        component.Reset(GetComponent<TComponent>());
        if (!component) engine::Log::Error("Save adapter " + Describe() + " has no owner component on its object");
    }

    bool Load(const std::string& savedData) override {
        TRecord record;
        if (!GetDeserializedData(savedData, record)) return false;
        LoadFromData(record);
        return true;
    }

    /// Applies a parsed record to the owner.
    virtual void LoadFromData(TRecord& record) = 0;

protected:
    /// Parses a record text; fields missing from it keep the record's defaults.
    bool GetDeserializedData(const std::string& text, TRecord& record) const {
        std::string error;
        const std::uint64_t wrongTypesBefore = engine::JsonSerializer::WrongTypeParses();
        if (engine::JsonSerializer::FromJson(text, record, &error)) {
            if (engine::JsonSerializer::WrongTypeParses() != wrongTypesBefore)
                KeepStoredSave("the record of " + Describe() + " held values of the wrong type");
            return true;
        }
        engine::Log::Error("Save adapter " + Describe() + ": its stored record cannot be read: " + error);
        return false;
    }
    static std::string ToSerializedData(TRecord& record) { return engine::JsonSerializer::ToJson(record, false); }

    /// "'Wallet' (id 1)", for log lines.
    std::string Describe() const { return "'" + GetGameObject().Name() + "' (id " + std::to_string(id) + ")"; }
};
