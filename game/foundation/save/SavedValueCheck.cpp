/*
 * Logs and counts each correction, and reports the damaged save from the destructor.
 */
#include "foundation/save/SavedValueCheck.h"

#include "foundation/SaveManager.h"

SavedValueCheck::~SavedValueCheck() {
    // One report per check, however many fixes: three bad values give three log lines but a single
    // report.
    if (_fixes > 0) SaveManager::ReportDamagedSave(_where + " held values out of range");
}

void SavedValueCheck::Skipped(std::string_view field, std::string_view why) {
    ++_fixes;
    engine::Log::Warning(_where + ": " + std::string(field) + " skipped: " + std::string(why));
}

void SavedValueCheck::Fixed(std::string_view field, const std::string& was, const std::string& now) {
    ++_fixes;
    engine::Log::Warning(_where + ": " + std::string(field) + " was " + was + ", out of range; using " + now);
}
