/*
 * Passes an adapter's damage report on to SaveManager, outside the header.
 */
#include "PersistentDataBehaviourAbstract.h"

#include "SaveManager.h"

void PersistentDataBehaviourAbstract::KeepStoredSave(const std::string& reason) { SaveManager::ReportDamagedSave(reason); }
