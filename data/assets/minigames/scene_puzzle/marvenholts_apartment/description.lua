-- The scene puzzle of "marvenholts_apartment": the description of its window, which
-- minigames/scene_puzzle/marvenholts_apartment.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("marvenholts_apartment")
