#pragma once
// The timeline behind a Sequence handle: nested tweens and callbacks at times of the timeline, shown
// by moving every nested tween to its own time whenever the sequence moves.
#include <functional>
#include <vector>

#include "tween/TweenCore.h"

namespace engine {

class SequenceTween final : public TweenCore {
public:
    SequenceTween() { ease = Ease::Linear; }

    /// Places a nested tween at a time of the timeline (its delay added). Returns false, with a log
    /// line, when it cannot be nested.
    bool Add(TweenCore& child, double at, bool isJoinAnchor);
    void AddInterval(double seconds) { duration += static_cast<float>(seconds); }
    void Prepend(double seconds);
    double JoinAnchor() const { return _joinAnchor; }
    const std::vector<TweenCore*>& Children() const { return _order; }
    bool IsAncestorOrSelf(const TweenCore& other) const;
    bool AnyNested(const std::function<bool(const TweenCore&)>& test) const override;

protected:
    void Startup() override;
    void Apply(float eased, int loopIndex) override;
    /// A sequence dies with any target of its nested tweens: its later steps and callbacks would
    /// reach for an object that is gone.
    bool NestedTargetsAlive() const override;

private:
    struct Entry {
        TweenCore* core;
        double start;  // on the timeline, the child's delay included
        double total;  // the child's length, all its loops
    };

    void MoveTo(double to);
    void RewindChildren();

    std::vector<Entry> _entries;     // in timeline order once started
    std::vector<TweenCore*> _order;  // in the order added (for release)
    double _joinAnchor = 0.0;
    double _inner = 0.0;  // timeline time last shown
    int _lastLoop = 0;
    bool _innerStarted = false;
};

} // namespace engine
