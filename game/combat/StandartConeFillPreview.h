#pragma once
// The cone telegraph of a bite in front of the enemy: it fills until the bite lands.
#include "combat/RadialFillPreview.h"

class StandartConeFillPreview : public RadialFillPreview {};
