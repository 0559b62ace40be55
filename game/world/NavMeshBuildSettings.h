#pragma once
// Build settings of the default agent (agent type 0), read from the world content.

struct NavMeshBuildSettings {
    int agentTypeID = 0;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxSlope = 45.0f;   ///< steepest walkable ground, degrees
    float stepHeight = 0.4f;  ///< highest ledge an agent steps up
    float cellSize = 0.25f;   ///< voxel size on the ground plane
    float cellHeight = 0.2f;  ///< voxel size in height
    int tileSize = 48;        ///< tile edge in cells
};
