-- The scene puzzle of "valloiser_brothers", opened by the main loop over the time machine
-- before the scene's first visit (tools/make_scene_puzzle_samples.py).
MakeDialog{ ScenePuzzleMinigame(dofile("assets/minigames/scene_puzzle/valloiser_brothers/description.lua")) }
