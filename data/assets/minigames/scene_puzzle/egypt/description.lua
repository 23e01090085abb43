-- The scene puzzle of "egypt": the description of its window, which
-- minigames/scene_puzzle/egypt.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("egypt")
