#include "core/ComponentScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
bool BySequence(const Component* a, const Component* b) { return a->Sequence() < b->Sequence(); }
} // namespace

void ComponentScheduler::Insert(PhaseList& list, Component* c) {
    if (list.iterating) {
        list.pending.push_back(c);
        return;
    }
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c, [](const Component* a, const Component* b) {
        if (a == nullptr) return false;
        return BySequence(a, b);
    });
    if (it != list.items.end() && *it == c) return;
    list.items.insert(it, c);
}

void ComponentScheduler::Erase(PhaseList& list, Component* c) {
    std::erase(list.pending, c);
    if (list.iterating || list.hasHoles) {
        // Holes break the binary search; a linear pass is fine while a walk is in progress.
        auto it = std::find(list.items.begin(), list.items.end(), c);
        if (it != list.items.end()) {
            *it = nullptr;
            list.hasHoles = true;
        }
        if (!list.iterating) {
            std::erase(list.items, nullptr);
            list.hasHoles = false;
        }
        return;
    }
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c, BySequence);
    if (it != list.items.end() && *it == c) list.items.erase(it);
}

void ComponentScheduler::Add(Component& c) {
    if (!c.IsStarted() && !c._inStartQueue) {
        c._inStartQueue = true;
        _startQueue.push_back(&c);
    }
    if (!c._noFixedUpdate) Insert(_fixed, &c);
    if (!c._noUpdate) Insert(_update, &c);
    if (!c._noLateUpdate) Insert(_late, &c);
}

void ComponentScheduler::Remove(Component& c) {
    if (c._inStartQueue) {
        c._inStartQueue = false;
        auto it = std::find(_startQueue.begin(), _startQueue.end(), &c);
        if (it != _startQueue.end()) *it = nullptr;
    }
    Erase(_fixed, &c);
    Erase(_update, &c);
    Erase(_late, &c);
}

void ComponentScheduler::RunStarts() {
    if (_runningStarts) return;
    _runningStarts = true;
    // OnStart may enable further components; they start in the same pass.
    while (!_startQueue.empty()) {
        std::vector<Component*> batch;
        batch.swap(_startQueue);
        for (Component* c : batch) {
            if (c == nullptr) continue;
            c->_inStartQueue = false;
            if (c->IsStarted() || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            c->OnStart();
        }
    }
    _runningStarts = false;
}

void ComponentScheduler::Run(PhaseList& list, Phase phase) {
    list.iterating = true;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        if (c == nullptr || !c->IsStarted()) continue;
        bool unused = false;
        switch (phase) {
        case Phase::Fixed:
            c->FixedUpdate();
            unused = c->_noFixedUpdate;
            break;
        case Phase::Update:
            c->Update();
            unused = c->_noUpdate;
            break;
        case Phase::Late:
            c->LateUpdate();
            unused = c->_noLateUpdate;
            break;
        }
        // The component may have been removed during its own call; only drop it if it is still here.
        if (unused && list.items[i] == c) {
            list.items[i] = nullptr;
            list.hasHoles = true;
        }
    }
    list.iterating = false;
    if (list.hasHoles) {
        std::erase(list.items, nullptr);
        list.hasHoles = false;
    }
    if (!list.pending.empty()) {
        std::vector<Component*> pending;
        pending.swap(list.pending);
        for (Component* c : pending) Insert(list, c);
    }
}

void ComponentScheduler::RunFixedUpdate() { Run(_fixed, Phase::Fixed); }
void ComponentScheduler::RunUpdate() { Run(_update, Phase::Update); }
void ComponentScheduler::RunLateUpdate() { Run(_late, Phase::Late); }

} // namespace engine
