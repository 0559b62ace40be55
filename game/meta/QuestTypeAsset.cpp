/*
 * Turns a quest kind's wording into display text by plain search and replace.
 */
#include "meta/QuestTypeAsset.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // cannot loop forever. The searched text must not be empty.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

std::string QuestTypeAsset::GetFormattedText(int amount, const std::string& name) const {
    std::string text = questTextFormat;
    ReplaceAll(text, "{amount}", std::to_string(amount));
    // Runs second, so an "{amount}" inside a target's name stays as written.
    ReplaceAll(text, "{name}", name);
    return text;
}
