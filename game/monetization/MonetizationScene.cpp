#include "monetization/MonetizationScene.h"

MonetizationScene::Objects MonetizationScene::Build(const GameSceneRoot::Objects& /*foundation*/) { return {}; }
