#include "foundation/SingletonRegistry.h"

#include "engine/core/Runtime.h"

SingletonRegistry& SingletonRegistry::Current() { return engine::Runtime::Current().GetSystem<SingletonRegistry>(); }
