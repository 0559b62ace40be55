#pragma once
// Counts a number down in a UI text over `time` seconds of game time (one step at once, then one per
// interval), calling back on every step, then clears the text.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/utilities/AudioClipList.h"

namespace engine::ui {
class Text;
}

namespace Zubaris::Utilities {

class StringCountdown : public engine::Component {
public:
    engine::Handle<engine::ui::Text> feedee;
    bool isAnimating = false;
    float time = 0.5f;  ///< [Units: s] the whole countdown
    AudioClipList countingSoundEffect;
    /// Format with one placeholder for the number ("{0}").
    std::string textBase = "{0}";
    int countdown = 0;
    std::function<void()> onEveryCountdown;
    /// Editor switch: starts the countdown on the first frame.
    bool test = false;

    void Animate();
    void Animate(std::function<void()> onEvery);
    void Animate(int amount, std::function<void()> onEvery);
    void Animate(int amount, float duration, std::function<void()> onEvery);
    /// Ends the countdown; with `complete` the text is cleared.
    void Stop(bool complete);
    void SetCountdown(int amount);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    engine::Routine Count();
    void Show(int number);
    void SetText(const std::string& text);

    engine::RoutineHandle textAnimation;
};

} // namespace Zubaris::Utilities
