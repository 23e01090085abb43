-- The scene puzzle of "marvenholts_apartment", opened by the main loop over the time machine
-- before the scene's first visit (tools/make_scene_puzzle_samples.py).
MakeDialog{ ScenePuzzleMinigame(dofile("assets/minigames/scene_puzzle/marvenholts_apartment/description.lua")) }
