/*
 * Turns finger positions and phases into enter, exit, down, up, click and drag calls on game
 * objects. ProcessPointer is the centre: it updates the finger's PointerEventData, raycasts for
 * the object under it, then hands over to UpdateHover, Press, Move or Release according to the
 * phase. That data carries the pressed and dragged objects from one call to the next, so each
 * finger runs its own sequence. Enabled systems share one list, in which the latest one still
 * active is current.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Ordered by time of enabling, newest last. A local static is built on first use, whatever the
// order in which other statics start up.
std::vector<Handle<EventSystem>>& Enabled() {
    static std::vector<Handle<EventSystem>> enabled;
    return enabled;
}

GameObject* ParentOf(GameObject* go) {
    Transform* p = go->GetTransform().Parent();
    return p != nullptr ? &p->GetGameObject() : nullptr;
}

// First active, enabled component implementing T on the object itself.
template <class T>
T* HandlerOn(GameObject* go) {
    // Callers pass handle and raycast results unchecked; null simply means no handler.
    if (go == nullptr) return nullptr;
    for (const auto& c : go->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) return h;
    }
    return nullptr;
}

// The object, from `go` up through its parents, that handles T.
template <class T>
GameObject* HandlerOwner(GameObject* go) {
    for (GameObject* g = go; g != nullptr; g = ParentOf(g)) {
        if (HandlerOn<T>(g) != nullptr) return g;
    }
    return nullptr;
}

// Ordered from the object up to its root; UpdateHover relies on this for the order of its calls.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (GameObject* g = go; g != nullptr; g = ParentOf(g)) out.push_back(g);
    return out;
}

} // namespace

EventSystem::~EventSystem() {
    std::erase_if(Enabled(), [this](const Handle<EventSystem>& h) { return h.Get() == nullptr || h.Get() == this; });
}

EventSystem* EventSystem::Current() {
    auto& enabled = Enabled();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
        EventSystem* es = it->Get();
        if (es != nullptr && es->IsActiveAndEnabled()) return es;
    }
    return nullptr;
}

void EventSystem::OnEnable() {
    // Removing itself first means that enabling again moves this system to the end, where
    // Current() looks first, without leaving a duplicate.
    std::erase_if(Enabled(), [this](const Handle<EventSystem>& h) { return h.Get() == nullptr || h.Get() == this; });
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    // Lets pressed, dragged and hovered objects hear their up, end drag and exit calls before the
    // system leaves the list.
    CancelAll();
    std::erase_if(Enabled(), [this](const Handle<EventSystem>& h) { return h.Get() == nullptr || h.Get() == this; });
}

void EventSystem::CancelAll() {
    for (auto& p : _pointers) {
        if (p->isDown) Release(*p, false);
        UpdateHover(*p, nullptr);
    }
    _primaryDownFrame = -1;
}

// Finds the finger's data or creates it. The data sits behind a unique_ptr, so a returned
// reference stays valid when another finger makes the vector grow.
PointerEventData& EventSystem::PointerFor(int fingerId) {
    for (auto& p : _pointers) {
        if (p->pointerId == fingerId) return *p;
    }
    auto p = std::make_unique<PointerEventData>();
    p->pointerId = fingerId;
    _pointers.push_back(std::move(p));
    return *_pointers.back();
}

const PointerEventData* EventSystem::GetPointer(int fingerId) const {
    for (const auto& p : _pointers) {
        if (p->pointerId == fingerId) return p.get();
    }
    return nullptr;
}

int EventSystem::PressedPointerCount() const {
    int n = 0;
    for (const auto& p : _pointers) n += p->isDown ? 1 : 0;
    return n;
}

void EventSystem::Tap(Vector2 screenPosition, int fingerId) {
    PointerDown(screenPosition, fingerId);
    PointerUp(screenPosition, fingerId);
}

bool EventSystem::PrimaryPointerDownThisFrame() const {
    // The frame is -1 after CancelAll, which the first comparison rules out.
    return IsActiveAndEnabled() && _primaryDownFrame >= 0 && _primaryDownFrame == Time::FrameCount();
}

bool EventSystem::PrimaryPointerHeld() const {
    if (!IsActiveAndEnabled()) return false;
    const PointerEventData* p = GetPointer(_primaryId);
    return p != nullptr && p->isDown;
}

bool EventSystem::ForcedRaycasterActive() const {
    std::vector<GraphicRaycaster*> raycasters;
    Runtime::Current().GetSystem<UiSystem>().CollectRaycasters(raycasters);
    return std::any_of(raycasters.begin(), raycasters.end(), [](GraphicRaycaster* r) { return r->IsForced(); });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    std::vector<GraphicRaycaster*> raycasters;
    Runtime::Current().GetSystem<UiSystem>().CollectRaycasters(raycasters);
    bool forced = std::any_of(raycasters.begin(), raycasters.end(), [](GraphicRaycaster* r) { return r->IsForced(); });
    for (GraphicRaycaster* r : raycasters) {
        // One forced raycaster shuts out all that are not forced, even where it hits nothing
        // itself.
        if (forced && !r->IsForced()) continue;
        r->Raycast(eventData, results);
    }
    // The stable sort leaves hits that tie in the order in which the raycasters reported them.
    std::stable_sort(results.begin(), results.end(), RaycastResult::InFrontOf);
}

bool EventSystem::IsScreenPointOverUi(Vector2 screenPosition) const {
    if (!IsActiveAndEnabled()) return false;
    // While a raycaster is forced, the whole screen counts as UI, whether or not anything is hit.
    if (ForcedRaycasterActive()) return true;
    // A local event keeps the query from disturbing the state of tracked fingers.
    PointerEventData probe;
    probe.pointerId = -1000;
    probe.position = screenPosition;
    std::vector<RaycastResult> results;
    RaycastAll(probe, results);
    return !results.empty();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const PointerEventData* p = GetPointer(fingerId);
    if (p == nullptr) return false;
    return IsScreenPointOverUi(p->position);
}

void EventSystem::ProcessPointer(int fingerId, PointerPhase phase, Vector2 screenPosition) {
    if (!IsActiveAndEnabled()) return;
    PointerEventData& p = PointerFor(fingerId);
    // A new touch has no delta, since the stored position belongs to the finger's previous touch.
    // A move from (10, 10) to (13, 14) gives (3, 4).
    p.delta = p.hasPosition && phase != PointerPhase::Began ? screenPosition - p.position : Vector2();
    p.position = screenPosition;
    p.hasPosition = true;
    if (phase == PointerPhase::Began) {
        if (p.isDown) Release(p, false);  // a lost "ended": never click on it
        // This finger is not marked down yet, so the count covers the others. A second finger
        // therefore never takes over as primary, even if the first lifts before it.
        if (PressedPointerCount() == 0) {
            _primaryId = fingerId;
            _primaryDownFrame = Time::FrameCount();
        }
    }
    if (fingerId == _primaryId) _primaryPosition = screenPosition;

    std::vector<RaycastResult> results;
    // Runs for every phase, "ended" included, because Release compares the object under the finger
    // now with the pressed one.
    RaycastAll(p, results);
    p.currentRaycast = results.empty() ? RaycastResult{} : results.front();
    GameObject* over = p.currentRaycast.Object();

    switch (phase) {
    case PointerPhase::Began:
        // Hover comes first so that an object hears "enter" before "down".
        UpdateHover(p, over);
        Press(p);
        break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary:
        UpdateHover(p, over);
        if (p.isDown) Move(p);
        break;
    case PointerPhase::Ended:
        if (p.isDown) Release(p, true);
        UpdateHover(p, nullptr);  // a lifted finger is over nothing
        break;
    case PointerPhase::Canceled:
        if (p.isDown) Release(p, false);
        UpdateHover(p, nullptr);
        break;
    }
}

// Notifies just the objects whose hover state differs. Moving from child A to child B of one panel
// sends exit to A and enter to B, and nothing to the panel. Exits run from child to parent, enters
// from parent to child.
void EventSystem::UpdateHover(PointerEventData& p, GameObject* over) {
    GameObject* old = p.pointerEnter.Get();
    if (old == over) return;
    std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(over);
    // Stored before the handlers run, so they already see the new object.
    p.pointerEnter.Reset(over);
    for (GameObject* g : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), g) != newChain.end()) continue;
        if (auto* h = HandlerOn<IPointerExitHandler>(g)) h->OnPointerExit(p);
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (std::find(oldChain.begin(), oldChain.end(), *it) != oldChain.end()) continue;
        if (auto* h = HandlerOn<IPointerEnterHandler>(*it)) h->OnPointerEnter(p);
    }
}

void EventSystem::Press(PointerEventData& p) {
    p.isDown = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.pressPosition = p.position;
    p.pressFrame = Time::FrameCount();
    p.pressRaycast = p.currentRaycast;
    GameObject* hit = p.currentRaycast.Object();
    GameObject* target = HandlerOwner<IPointerDownHandler>(hit);
    // With no down handler in the chain, the nearest click handler becomes the pressed object, so
    // that Release can click it.
    if (target == nullptr) target = HandlerOwner<IPointerClickHandler>(hit);
    p.pointerPress.Reset(target);
    // Looked up separately from the press: a button inside a draggable list is pressed while the
    // list is what gets dragged.
    p.pointerDrag.Reset(HandlerOwner<IDragHandler>(hit));
    if (auto* h = HandlerOn<IPointerDownHandler>(target)) h->OnPointerDown(p);
}

void EventSystem::Move(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    // Measured from the press position, not the last move, so slow movement adds up. With a
    // threshold of 10, a press at (0, 0) starts dragging at (6, 8).
    if (!p.dragging && drag != nullptr && Vector2::Distance(p.position, p.pressPosition) >= _dragThreshold) {
        // Dragging takes the pointer from the pressed object: it hears "up" and will not click.
        if (GameObject* press = p.pointerPress.Get(); press != nullptr && press != drag) {
            if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(p);
            p.pointerPress.Reset();
        }
        // Needed even if the pressed object is also the dragged one: it keeps its press and hears
        // "up" on release, but gets no click.
        p.eligibleForClick = false;
        p.dragging = true;
        if (auto* h = HandlerOn<IBeginDragHandler>(drag)) h->OnBeginDrag(p);
    }
    if (p.dragging) {
        // Reads the handle again, as OnBeginDrag may have changed what it refers to.
        if (auto* h = HandlerOn<IDragHandler>(p.pointerDrag.Get())) h->OnDrag(p);
    }
}

// Ends a press in the order up, click, end drag. Callers pass false for allowClick when the touch
// was cancelled or lost.
void EventSystem::Release(PointerEventData& p, bool allowClick) {
    GameObject* press = p.pointerPress.Get();
    if (auto* h = HandlerOn<IPointerUpHandler>(press)) h->OnPointerUp(p);
    if (allowClick && p.eligibleForClick && press != nullptr) {
        GameObject* clickOwner = HandlerOwner<IPointerClickHandler>(p.currentRaycast.Object());
        // The nearest click handler under the finger must be the pressed object itself: press A,
        // slide to B and lift, and neither is clicked.
        if (clickOwner == press) {
            if (auto* h = HandlerOn<IPointerClickHandler>(press)) h->OnPointerClick(p);
        }
    }
    if (p.dragging) {
        if (auto* h = HandlerOn<IEndDragHandler>(p.pointerDrag.Get())) h->OnEndDrag(p);
    }
    // Cleared after the calls above, so that handlers still see the press and drag state.
    p.isDown = false;
    p.dragging = false;
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.pointerDrag.Reset();
}

} // namespace engine::ui
