#include "core/ComponentScheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
bool BySequence(const Component* a, const Component* b) { return a->Sequence() < b->Sequence(); }
// Components are asked for this many steps ahead of their turn, and their transforms' pose lines half as
// many steps ahead, once the component's own first line (which names the transform) has had time to come.
constexpr size_t kPrefetchAhead = 16;
constexpr size_t kPrefetchTransformAhead = kPrefetchAhead / 2;
} // namespace

void ComponentScheduler::Insert(PhaseList& list, Component* c) {
    uint32_t& slot = c->_schedulerSlot[list.phase];
    if (slot != Component::NoSlot) return;
    slot = static_cast<uint32_t>(list.items.size());
    // The newest component joins at the end, already in order; anything else waits for Tidy.
    bool inOrder = list.ordered == list.items.size() &&
                   (list.items.empty() || (list.items.back() != nullptr && BySequence(list.items.back(), c)));
    list.items.push_back(c);
    if (inOrder && list.walking == 0) list.ordered = list.items.size();
}

void ComponentScheduler::Erase(PhaseList& list, Component* c) {
    uint32_t& slot = c->_schedulerSlot[list.phase];
    if (slot == Component::NoSlot) return;
    list.items[slot] = nullptr;
    slot = Component::NoSlot;
    ++list.holes;
}

void ComponentScheduler::Tidy(PhaseList& list) {
    if (list.holes == 0 && list.ordered == list.items.size()) return;
    auto& items = list.items;
    auto orderedEnd = std::remove(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(list.ordered), nullptr);
    auto end = std::remove(items.begin() + static_cast<std::ptrdiff_t>(list.ordered), items.end(), nullptr);
    // Shift the unordered tail down to close the gap left in the ordered part.
    end = std::move(items.begin() + static_cast<std::ptrdiff_t>(list.ordered), end, orderedEnd);
    items.erase(end, items.end());
    std::sort(orderedEnd, items.end(), BySequence);
    std::inplace_merge(items.begin(), orderedEnd, items.end(), BySequence);
    for (size_t i = 0; i < items.size(); ++i) items[i]->_schedulerSlot[list.phase] = static_cast<uint32_t>(i);
    list.ordered = items.size();
    list.holes = 0;
}

void ComponentScheduler::Add(Component& c) {
    if (!c.IsStarted() && !c._inStartQueue) {
        c._inStartQueue = true;
        c._startSlot = static_cast<uint32_t>(_startQueue.size());
        _startQueue.push_back(&c);
    }
    if (!c._noFixedUpdate) Insert(_fixed, &c);
    if (!c._noUpdate) Insert(_update, &c);
    if (!c._noLateUpdate) Insert(_late, &c);
}

void ComponentScheduler::Remove(Component& c) {
    if (c._inStartQueue) {
        c._inStartQueue = false;
        if (c._startSlot < _startQueue.size() && _startQueue[c._startSlot] == &c) _startQueue[c._startSlot] = nullptr;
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

void ComponentScheduler::Run(PhaseList& list) {
    if (list.walking == 0) Tidy(list);
    ++list.walking;
    // Components that join during the walk sit past `end` and wait for the next one.
    const size_t end = list.items.size();
    for (size_t i = 0; i < end; ++i) {
        // A paced frame finds every component cold: ask for the ones a few steps ahead while this one runs.
        if (i + kPrefetchAhead < end) __builtin_prefetch(list.items[i + kPrefetchAhead]);
        if (i + kPrefetchTransformAhead < end) {
            if (const Component* next = list.items[i + kPrefetchTransformAhead]) next->_transform->PrefetchPose();
        }
        Component* c = list.items[i];
        if (c == nullptr || !c->IsStarted()) continue;
        bool unused = false;
        switch (list.phase) {
        case Fixed:
            c->FixedUpdate();
            unused = c->_noFixedUpdate;
            break;
        case Update:
            c->Update();
            unused = c->_noUpdate;
            break;
        case Late:
            c->LateUpdate();
            unused = c->_noLateUpdate;
            break;
        }
        // The component may have been removed during its own call; only drop it if it is still here.
        if (unused && list.items[i] == c) Erase(list, c);
    }
    --list.walking;
}

void ComponentScheduler::RunFixedUpdate() { Run(_fixed); }
void ComponentScheduler::RunUpdate() { Run(_update); }
void ComponentScheduler::RunLateUpdate() { Run(_late); }

} // namespace engine
