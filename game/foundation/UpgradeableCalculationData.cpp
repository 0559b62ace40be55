/*
 * Turns a level into a whole number by table, by straight line or by growing sum, depending on the
 * calculation type.
 */
#include "foundation/UpgradeableCalculationData.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

int UpgradeableCalculationData::GetValueByLevel(int level) const {
    switch (calculationType) {
        case CalculationType::Manual: {
            if (manualValues.empty()) {
                engine::Log::Error("UpgradeableCalculationData: a Manual curve without values gives 0");
                return 0;
            }
            int last = static_cast<int>(manualValues.size()) - 1;
            // Levels past the end of the table keep its last entry.
            int index = level < last ? level : last;
            return manualValues[index < 0 ? 0 : index];
        }
        case CalculationType::MultiplyByLevel:
            return engine::Mathf::SaturateToInt(incrementRate * static_cast<float>(level) + static_cast<float>(initial));
        case CalculationType::Additive:
        default: {
            const float a = static_cast<float>(initial);
            if (level > 100000) {
                // Far beyond any game level: the closed form instead of a long sum.
                double l = level;
                return engine::Mathf::SaturateToInt(static_cast<double>(a) * (1.0 + l * (l + 1.0) / 2.0));
            }
            float v = a;
            // Level i adds i times the initial value: 10 at level 3 gives 10 + 10 + 20 + 30 = 70.
            // At level 0 or below the loop does not run and the initial value remains.
            for (int i = 1; i <= level; ++i) v += a * static_cast<float>(i);
            return engine::Mathf::SaturateToInt(v);
        }
    }
}
