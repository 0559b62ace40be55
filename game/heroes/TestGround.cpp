/*
 * Turns settings read from JSON into a box floor with box obstacles, and into a navigation mesh
 * over the same shapes. Load drives the start: Read fills a local record, and only a successful
 * read leads to a new object, which takes the record over and is built at once. BuildNavigation is
 * a separate call that works from the settings and not from the built objects, so a change to how
 * Build places a shape has to be made there too. Positions in the settings are local to the ground
 * object.
 */
#include "heroes/TestGround.h"

#include "engine/content/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "foundation/ContentColorReader.h"
#include "foundation/ContentFile.h"
#include "foundation/ContentVectorReader.h"
#include "heroes/LayerTable.h"

using engine::ContentLimit;

namespace {
// The floor: a box whose top is at y = 0.
engine::Vector3 FloorCenter(const TestGroundSettings& s) { return {0.0f, -s.thickness * 0.5f, 0.0f}; }
// The settings' size.y is the depth, so it goes to z: a 60 by 60 floor of thickness 1 gives (60,
// 1, 60), with its centre at y = -0.5.
engine::Vector3 FloorSize(const TestGroundSettings& s) { return {s.size.x, s.thickness, s.size.y}; }
} // namespace

// Writes into out as it goes, so out may be partly filled when this returns false; Load passes a
// local record that it drops in that case. Errors are collected instead of stopping at the first,
// so one run can report several.
bool TestGround::Read(const engine::OrderedJson& json, const std::string& fileName, TestGroundSettings& out,
                      std::vector<std::string>& errors) {
    engine::ContentReader r(json, fileName);
    std::vector<float> size = r.FloatList("size", ContentLimit::AboveUpTo(0, 10000));
    // The count is checked before indexing: a list of one or three numbers adds an error and
    // leaves out.size as it was.
    if (size.size() != 2) r.AddError("size", "expected [width, depth]");
    else out.size = {size[0], size[1]};
    out.thickness = r.FloatRequired("thickness", ContentLimit::AboveUpTo(0, 100));
    out.color = ContentColorReader::Read(r, "color", out.color);
    engine::ContentReader nav = r.Child("navigation");
    out.navigation.agentRadius = nav.FloatRequired("agentRadius", ContentLimit::AboveUpTo(0, 10));
    out.navigation.agentHeight = nav.FloatRequired("agentHeight", ContentLimit::AboveUpTo(0, 20));
    out.navigation.maxSlope = nav.FloatInRange("maxSlope", 0.0f, 89.0f);
    out.navigation.stepHeight = nav.FloatRequired("stepHeight", ContentLimit::Between(0, 20));
    out.navigation.cellSize = nav.FloatRequired("cellSize", ContentLimit::Between(0.05, 5));
    out.navigation.cellHeight = nav.FloatRequired("cellHeight", ContentLimit::Between(0.05, 5));
    out.navigation.tileSize = nav.IntInRange("tileSize", 16, 256);
    // Has to follow the reads above, since a field counts as known by having been asked for.
    nav.RejectUnknownFields();
    for (engine::ContentReader& p : r.Array("startPoints")) {
        TestGroundSettings::Point point;
        point.name = p.StringRequired("name");
        point.position = ContentVectorReader::ReadRequired(p, "position");
        p.RejectUnknownFields();
        out.startPoints.push_back(point);
    }
    for (engine::ContentReader& o : r.Array("obstacles")) {
        TestGroundSettings::Obstacle obstacle;
        obstacle.name = o.StringRequired("name");
        obstacle.position = ContentVectorReader::ReadRequired(o, "position");
        obstacle.size = ContentVectorReader::ReadRequired(o, "size");
        // One flat edge is enough to fail: (2, 0, 2) is refused, as it would give a box without
        // volume.
        if (obstacle.size.x <= 0.0f || obstacle.size.y <= 0.0f || obstacle.size.z <= 0.0f)
            o.AddError("size", "every edge must be > 0");
        obstacle.rotationY = o.Float("rotationY", 0.0f);
        o.RejectUnknownFields();
        out.obstacles.push_back(obstacle);
    }
    r.RejectUnknownFields();
    // Appended, so errors the caller already holds are kept.
    errors.insert(errors.end(), r.Errors().begin(), r.Errors().end());
    return r.Ok();
}

TestGround* TestGround::Load(const std::string& relativePath) {
    TestGroundSettings settings;
    if (!ContentFile::Load(relativePath, "the test ground", settings, &TestGround::Read)) return nullptr;
    TestGround& ground = engine::GameObject::Create("TestGround").AddComponent<TestGround>();
    // Must come before Build, which takes the floor and the obstacles from these settings.
    ground.settings = std::move(settings);
    ground.Build();
    return &ground;
}

void TestGround::Build() {
    // A second call would otherwise put another floor and another set of obstacles under the same
    // root.
    if (_built) return;
    _built = true;
    engine::Transform& root = GetTransform();
    int groundLayer = engine::LayerMask::NameToLayer(LayerTable::Ground);
    int obstacleLayer = engine::LayerMask::NameToLayer(LayerTable::Obstacle);

    engine::GameObject& floor =
        engine::Primitives::Create(engine::PrimitiveType::Box, "Floor", settings.color, &root);
    floor.GetTransform().SetLocalPosition(FloorCenter(settings));
    // The scale carries the full size, which relies on the box primitive having edges of length 1.
    floor.GetTransform().SetLocalScale(FloorSize(settings));
    floor.AddComponent<engine::BoxCollider>();
    // A negative index is not applied, so the floor then keeps the layer it was created with; the
    // obstacles follow the same rule.
    if (groundLayer >= 0) floor.SetLayer(groundLayer);

    for (const TestGroundSettings::Obstacle& obstacle : settings.obstacles) {
        engine::GameObject& object =
            engine::Primitives::Create(engine::PrimitiveType::Box, obstacle.name, engine::Color(0.45f, 0.4f, 0.38f), &root);
        object.GetTransform().SetLocalPositionAndRotation(obstacle.position,
                                                          engine::Quaternion::Euler(0.0f, obstacle.rotationY, 0.0f));
        object.GetTransform().SetLocalScale(obstacle.size);
        object.AddComponent<engine::BoxCollider>();
        if (obstacleLayer >= 0) object.SetLayer(obstacleLayer);
    }
}

bool TestGround::BuildNavigation() {
    std::vector<engine::NavMeshBuildSource> sources;
    const engine::Matrix4x4& world = GetTransform().LocalToWorldMatrix();
    // Box takes the size on its own, so the local matrix only moves the floor to its centre;
    // multiplying by world on the left then carries it along with the ground object.
    sources.push_back(engine::NavMeshBuildSource::Box(
        FloorSize(settings), world * engine::Matrix4x4::Translate(FloorCenter(settings))));
    // The matrix has unit scale because the size is already passed separately; scaling here as
    // well would turn an edge of 2 into 4. The area marks obstacles as not walkable, so they block
    // the floor without offering a path over their tops.
    for (const TestGroundSettings::Obstacle& obstacle : settings.obstacles)
        sources.push_back(engine::NavMeshBuildSource::Box(
            obstacle.size,
            world * engine::Matrix4x4::TRS(obstacle.position, engine::Quaternion::Euler(0.0f, obstacle.rotationY, 0.0f),
                                           engine::Vector3::One()),
            engine::NavMeshBuildSource::NotWalkableArea));
    engine::Vector3 center = GetTransform().Position();
    // Adds a margin to the floor's size: the default 60 by 60 floor of thickness 1 gives (62, 21,
    // 62). The large vertical share makes room for obstacles standing on the thin floor.
    engine::Bounds bounds(center, {settings.size.x + 2.0f, settings.thickness + 20.0f, settings.size.y + 2.0f});
    bool built = engine::Runtime::Current().GetSystem<engine::NavigationSystem>().BuildSync(sources, bounds,
                                                                                           settings.navigation);
    if (!built) engine::Log::Error("TestGround: its navigation mesh could not be built");
    return built;
}

// Compares names exactly and returns the first match; Read does not refuse duplicates, so a later
// point of the same name is not reached. The result is in world space and follows the ground
// object if it is moved.
std::optional<engine::Vector3> TestGround::FindStartPoint(const std::string& name) const {
    for (const TestGroundSettings::Point& point : settings.startPoints)
        if (point.name == name) return GetTransform().TransformPoint(point.position);
    return std::nullopt;
}
