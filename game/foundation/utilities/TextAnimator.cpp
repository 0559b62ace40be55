/*
 * Reveals a stored text step by step in a coroutine. Animate stops the running routine and starts
 * Reveal, which splits the text into characters, appends those that are due to a buffer and pushes
 * the buffer to the UI text. Stop and OnDisable end the routine from outside, so they also have to
 * lower the isAnimating flag.
 */
#include "foundation/utilities/TextAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"

namespace Zubaris::Utilities {

std::vector<std::string> TextAnimator::SplitCharacters(const std::string& text) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0x41 is 1 byte, 0xC3 is 2, 0xE2 is 3, 0xF0 is 4. A stray
        // continuation byte counts as 1, so the loop moves on.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text yields just the bytes that are left.
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

void TextAnimator::SetShown(const std::string& text) {
    if (engine::ui::Text* target = feedee.Get()) target->SetText(text);
}

void TextAnimator::Animate(const std::string& text, float delay) {
    // Stored even when the component is inactive, so a later Animate(delay) can play it.
    _finalText = text;
    Animate(delay);
}

void TextAnimator::Animate(float delay) {
    Stop(false);
    if (!IsActiveAndEnabled()) return;
    textAnimation = StartRoutine(Reveal(delay));
}

void TextAnimator::Stop(bool complete) {
    StopRoutine(textAnimation);
    isAnimating = false;
    if (complete) SetShown(_finalText);
}

void TextAnimator::Clear() {
    _sb.clear();
    SetShown("");
}

// Whatever part of the text was revealed stays on screen.
void TextAnimator::OnDisable() {
    StopRoutine(textAnimation);
    isAnimating = false;
}

engine::Routine TextAnimator::Reveal(float delay) {
    isAnimating = true;
    Clear();
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    // Also keeps the division by the character count below away from zero.
    if (_finalText.empty()) {
        engine::Log::Error("There is no text!");
        isAnimating = false;
        co_return;
    }
    const std::vector<std::string> characters = SplitCharacters(_finalText);
    const float interval = time / static_cast<float>(characters.size());
    const double start = engine::Time::TimeSinceStart();
    size_t shown = 0;
    while (shown < characters.size()) {
        // Frames longer than the interval reveal several characters, so the whole text takes `time`.
        size_t due = interval > 0.0f
                         ? static_cast<size_t>(std::floor((engine::Time::TimeSinceStart() - start) / interval)) + 1
                         : characters.size();
        // With 10 characters in 0.5 s the interval is 0.05 s; at 0.12 s, floor(2.4) + 1 = 3 are
        // due. The lower bound adds at least one character per pass, so the loop ends.
        due = std::clamp<size_t>(due, shown + 1, characters.size());
        while (shown < due) _sb += characters[shown++];
        SetShown(_sb);
        writingSoundEffect.PlayNext2D(0.5f, 0.0f);
        if (shown < characters.size()) co_await engine::WaitForSeconds(interval);
    }
    isAnimating = false;
}

} // namespace Zubaris::Utilities
