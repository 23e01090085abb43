-- The scene puzzle of "vanderlisks_atelier": the description of its window, which
-- minigames/scene_puzzle/vanderlisks_atelier.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("vanderlisks_atelier")
