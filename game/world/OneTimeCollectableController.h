#pragma once
// A world collectable that can be taken once per game: its collected state comes from the save.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "world/Collectable.h"

class OneTimeCollectableController : public engine::Component {
public:
    Collectable* GetCollectable() const { return _collectable.Get(); }

    /// Takes the collectable on this object, sets its mark, and hides it when it was collected.
    void Initialize(bool isCollected) {
        _collectable.Reset(GetComponent<Collectable>());
        if (Collectable* collectable = _collectable.Get()) collectable->SetIsCollected(isCollected);
        if (isCollected) GetGameObject().SetActive(false);
    }

private:
    engine::Handle<Collectable> _collectable;
};
