// Game library; filled in by the game's own modules.
namespace game {}
