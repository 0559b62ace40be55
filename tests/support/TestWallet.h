#pragma once
// A wallet for logic tests: the catalogue with every resource type (named "Type<value>") and an empty wallet
// on `root`, without storage limits unless the test adds a storage.
#include "engine/core/GameObject.h"
#include "foundation/CollectableManager.h"
#include "foundation/ResourceManager.h"

namespace testsupport {

/// Adds the catalogue and the wallet to `root`; returns the wallet (the catalogue is on the same object).
ResourceManager& AddTestWallet(engine::GameObject& root);

} // namespace testsupport
