// Placeholder translation unit so the game library links before the subsystems land.
namespace game { int GameVersion() { return 1; } }
