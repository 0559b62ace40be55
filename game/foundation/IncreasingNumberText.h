#pragma once
// An accumulating "+N" label: each increase adds to the shown total and keeps the label up for `waitTime`
// seconds after the last change; then it hides and the count starts again from 0.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

class IncreasingNumberText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> textMesh;
    float waitTime = 1.0f;  ///< [Units: s]
    int count = 0;

    void IncreaseCount(int amount);
    /// Shows any text and restarts the wait.
    void SetText(const std::string& newText);
    /// Resets the count and hides the label.
    void ToggleOff();

protected:
    void Update() override;

private:
    float _waitTimer = 0.0f;
};
