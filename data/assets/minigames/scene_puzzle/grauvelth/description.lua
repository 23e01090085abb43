-- The scene puzzle of "grauvelth": the description of its window, which
-- minigames/scene_puzzle/grauvelth.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("grauvelth")
