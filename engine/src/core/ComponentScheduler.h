#pragma once
// Per-phase lists of the components that receive FixedUpdate, Update and LateUpdate, run in creation
// order. Changes made while a list is being walked take effect after the walk.
//
// Each component remembers its slot in every list, so leaving a list only clears that slot; new
// entries go to the end. Before the next walk the list is compacted and the new entries merged into
// place once, so that many components coming and going in one frame (a pack unloading, a pool
// refilling) cost one pass over the list instead of one per component.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentScheduler {
public:
    void Add(Component& c);
    void Remove(Component& c);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    size_t UpdateCount() const { return _update.items.size() - _update.holes; }

private:
    enum Phase : int { Fixed = 0, Update = 1, Late = 2 };
    struct PhaseList {
        Phase phase;
        std::vector<Component*> items;  // null: a cleared slot
        size_t ordered = 0;             // items before this index are in creation order
        size_t holes = 0;
        int walking = 0;
    };

    static void Insert(PhaseList& list, Component* c);
    static void Erase(PhaseList& list, Component* c);
    /// Drops cleared slots and merges new entries into creation order; renumbers the slots.
    static void Tidy(PhaseList& list);
    void Run(PhaseList& list);

    PhaseList _fixed{Fixed, {}, 0, 0, 0};
    PhaseList _update{Update, {}, 0, 0, 0};
    PhaseList _late{Late, {}, 0, 0, 0};
    std::vector<Component*> _startQueue;
    bool _runningStarts = false;
};

} // namespace engine
