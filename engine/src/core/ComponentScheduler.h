#pragma once
// Per-phase lists of the components that receive FixedUpdate, Update and LateUpdate, kept in creation
// order. Changes made while a list is being walked are applied after the walk.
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
    size_t UpdateCount() const { return _update.items.size(); }

private:
    struct PhaseList {
        std::vector<Component*> items;
        std::vector<Component*> pending;
        bool iterating = false;
        bool hasHoles = false;
    };
    enum class Phase { Fixed, Update, Late };

    static void Insert(PhaseList& list, Component* c);
    static void Erase(PhaseList& list, Component* c);
    void Run(PhaseList& list, Phase phase);

    PhaseList _fixed;
    PhaseList _update;
    PhaseList _late;
    std::vector<Component*> _startQueue;
    bool _runningStarts = false;
};

} // namespace engine
