#pragma once
// A typewriter reveal of a UI text (the tutorial texts): the characters appear one by one, the whole text in
// `time` seconds of game time whatever its length, each step with the next typing tick.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/utilities/AudioClipList.h"

namespace engine::ui {
class Text;
}

namespace Zubaris::Utilities {

class TextAnimator : public engine::Component {
public:
    engine::Handle<engine::ui::Text> feedee;
    bool isAnimating = false;
    float time = 0.5f;  ///< [Units: s] the whole reveal
    AudioClipList writingSoundEffect;

    /// Reveals `text` after `delay` seconds (a running reveal starts over).
    void Animate(const std::string& text, float delay = 0.0f);
    /// Replays the stored text.
    void Animate(float delay = 0.0f);
    /// Ends the reveal; with `complete` the whole text shows.
    void Stop(bool complete);
    void Clear();

    /// The characters (UTF-8 code points) of a text, each as its own string.
    static std::vector<std::string> SplitCharacters(const std::string& text);

protected:
    void OnDisable() override;

private:
    engine::Routine Reveal(float delay);
    void SetShown(const std::string& text);

    std::string _sb;
    std::string _finalText;
    engine::RoutineHandle textAnimation;
};

} // namespace Zubaris::Utilities
