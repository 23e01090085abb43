-- The scene puzzle of "troy": the description of its window, which
-- minigames/scene_puzzle/troy.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("troy")
