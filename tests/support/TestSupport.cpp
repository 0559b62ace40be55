// Shared test helpers live in this folder.
namespace testsupport { int Anchor() { return 0; } }
