-- The scene puzzle of "the_galleon": the description of its window, which
-- minigames/scene_puzzle/the_galleon.lua makes (tools/make_scene_puzzle_samples.py).
return dofile("assets/minigames/scene_puzzle/puzzle_description.lua")("the_galleon")
