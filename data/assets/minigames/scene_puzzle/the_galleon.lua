-- The scene puzzle of "the_galleon", opened by the main loop over the time machine
-- before the scene's first visit (tools/make_scene_puzzle_samples.py).
MakeDialog{ ScenePuzzleMinigame(dofile("assets/minigames/scene_puzzle/the_galleon/description.lua")) }
