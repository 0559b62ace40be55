#pragma once
// The HUD's warning strip: shown only while the session runs degraded, it tells the player that progress
// cannot be saved (the data directory is read-only or used by another game) or that the game started with
// broken content files (their names are in the log).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class SessionNoticeHud : public engine::Component {
public:
    /// Real seconds between two looks at the session's state (content is checked while the scene starts).
    float updateInterval = 0.5f;

    /// Creates the strip on its own overlay canvas, hidden until there is something to say.
    static SessionNoticeHud& Create();

    /// The lines shown now, one per line; empty when all is well.
    const std::string& Lines() const { return _lines; }
    /// The lines for a session whose store cannot be written and whose content had `contentProblems` bad files.
    static std::string Compose(bool cannotSave, int contentProblems);

protected:
    void Update() override;

private:
    void Refresh();

    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::GameObject> _panel;
    std::string _lines;
    double _elapsed = 0.0;
    bool _refreshed = false;
};
