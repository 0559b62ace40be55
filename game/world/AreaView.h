#pragma once
// The placeholder look of one world area: its hex tiles as two merged meshes in alternating sand
// colours and its obstacles as grey boxes. Purely visual; navigation and play use the area's content.
#include "engine/core/Component.h"

struct AreaContent;
class HexagonGrid;

class AreaView : public engine::Component {
public:
    /// Builds the visual children under this area object (called once by the world builder).
    void Build(const AreaContent& content, const HexagonGrid& grid);
};
