-- The scene puzzle of "china_wall": the description of its window, which
-- minigames/scene_puzzle/china_wall.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("china_wall")
