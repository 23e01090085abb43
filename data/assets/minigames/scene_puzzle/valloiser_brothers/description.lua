-- The scene puzzle of "valloiser_brothers": the description of its window, which
-- minigames/scene_puzzle/valloiser_brothers.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("valloiser_brothers")
