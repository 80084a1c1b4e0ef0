#pragma once

class SceneCheck;

// The workplace's rules for scene files: rooms keep their saves apart, workers and timed rooms
// have what they draw from, and a toilet line has a place for every worker it serves.
void AddWorkplaceSceneRules(SceneCheck& check);
