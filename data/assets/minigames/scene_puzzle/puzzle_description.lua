-- The scene puzzle's window: the description of a scene's puzzle, which
-- minigames/scene_puzzle/<scene>/description.lua asks for by the scene's
-- name. Written by tools/make_scene_puzzle_samples.py: positions in the
-- scene's tables are relative to the picture's corner (166, 179).
return function(scene)
  return {
    name = "scene_puzzle", x = 0, y = 0, w = 800, h = 600,
    scene_name = scene,
    scene_images_dir = "minigames/scene_puzzle/" .. scene .. "/",

    background_items = {
      { name = "frame", image = { image = "frame.png", x = 0, y = 0 } },
      { name = "code_stabilized", text = { text = "", x = 166, y = 548, width = 240, height = 36, font_size = 18, align = 5 } },
      { name = "pieces_fixes", text = { text = "", x = 406, y = 548, width = 240, height = 36, font_size = 18, align = 5 } },
      { name = "scene_puzzle_pr_buttonbackna", image = { image = "back.png", x = 662, y = 552 } },
      { name = "scene_puzzle_pr_buttonbackclick", image = { image = "back_click.png", x = 662, y = 552 } },
      { name = "scene_puzzle_pr_buttonbackmo", image = { image = "back_over.png", x = 662, y = 552 } },
    },

    full_bellow = {
      { name = "puzzle_bg_pr_grayscene", image = { image = "gray.png", x = 0, y = 0 } },
    },

    pieces = {
      { name = "puzzle_pr_piece0", image = { image = "piece0.png", x = -25, y = -25 } },
      { name = "puzzle_pr_piece1", image = { image = "piece1.png", x = 95, y = -25 } },
      { name = "puzzle_pr_piece2", image = { image = "piece2.png", x = 215, y = -25 } },
      { name = "puzzle_pr_piece3", image = { image = "piece3.png", x = 335, y = -25 } },
      { name = "puzzle_pr_piece4", image = { image = "piece4.png", x = -25, y = 95 } },
      { name = "puzzle_pr_piece5", image = { image = "piece5.png", x = 95, y = 95 } },
      { name = "puzzle_pr_piece6", image = { image = "piece6.png", x = 215, y = 95 } },
      { name = "puzzle_pr_piece7", image = { image = "piece7.png", x = 335, y = 95 } },
      { name = "puzzle_pr_piece8", image = { image = "piece8.png", x = -25, y = 215 } },
      { name = "puzzle_pr_piece9", image = { image = "piece9.png", x = 95, y = 215 } },
      { name = "puzzle_pr_piece10", image = { image = "piece10.png", x = 215, y = 215 } },
      { name = "puzzle_pr_piece11", image = { image = "piece11.png", x = 335, y = 215 } },
    },

    full_over = {
      { name = "puzzle_bg_pr_colorscene", image = { image = "color.png", x = 0, y = 0 } },
    },
  }
end
