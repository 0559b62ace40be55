/*
 * Builds a catalogue and a wallet on one object, with the catalogue filled before the wallet is
 * added and loaded.
 */
#include "support/TestWallet.h"

#include <string>

#include "foundation/CollectableData.h"

namespace testsupport {

ResourceManager& AddTestWallet(engine::GameObject& root) {
    auto& catalogue = root.AddComponent<CollectableManager>();
    // Relies on the type values running from 0 to CollectableTypeCount - 1; value 2 is named
    // "Type2".
    for (int i = 0; i < CollectableTypeCount; ++i) {
        CollectableData data;
        data.collectableType = static_cast<CollectableType>(i);
        data.name = "Type" + std::to_string(i);
        catalogue.collectableDatas.push_back(data);
    }
    auto& wallet = root.AddComponent<ResourceManager>();
    wallet.LoadCurrentResources(nullptr);
    return wallet;
}

} // namespace testsupport
