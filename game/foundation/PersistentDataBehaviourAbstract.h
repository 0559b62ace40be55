#pragma once
// Base of every save adapter: the component that turns one owner's live state into its save record and back.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.h"

class PersistentDataBehaviourAbstract : public engine::Component {
public:
    /// Editor setting: the adapter's key within its data set (unique there; part of the save format).
    std::int32_t id = 0;

    /// Called once when the data set collects its adapters.
    virtual void Initialize() = 0;
    /// The owner's state as the compact JSON text of its record.
    virtual std::string SaveAndGetSerializedData() = 0;
    /// Applies a stored record text. False (the owner untouched, a log line written) when the text is not a
    /// readable record; the caller then gives the owner its defaults.
    virtual bool Load(const std::string& savedData) = 0;
    /// Gives the owner the state of a new game.
    virtual void SetDefault() = 0;

    /// Whether the owner component exists (the generic adapter: found on its object).
    virtual bool HasOwner() const { return true; }
    /// Told by the scene builder when the owner's content could not be built: its record then describes more
    /// than the owner holds this session, so the stored text is kept.
    void MarkOwnerNotBuilt(std::string reason) { _ownerNotBuilt = std::move(reason); }
    const std::string& OwnerNotBuiltReason() const { return _ownerNotBuilt; }
    /// A record whose owner is missing or could not be built passes through every save unchanged.
    bool PassesThrough() const { return !_ownerNotBuilt.empty() || !HasOwner(); }

protected:
    /// Asks the save store to keep the stored save as it was read, before any save replaces what was dropped.
    static void KeepStoredSave(const std::string& reason);

private:
    std::string _ownerNotBuilt;
};
