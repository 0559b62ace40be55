/*
 * Looks up the store connection among the current runtime's systems.
 */
#include "monetization/StoreConnection.h"

#include "engine/core/Runtime.h"

StoreConnection& StoreConnection::Current() { return engine::Runtime::Current().GetSystem<StoreConnection>(); }
