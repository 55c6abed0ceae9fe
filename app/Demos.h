#pragma once

// Scenes of the engine's own demonstrations (`--scene`), shown until and beside the game's scenes.
void RegisterDemoScenes();
