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
      { name = "puzzle_pr_piece0", image = { image = "piece0.png", x = -14, y = -14 } },
      { name = "puzzle_pr_piece1", image = { image = "piece1.png", x = 66, y = -14 } },
      { name = "puzzle_pr_piece2", image = { image = "piece2.png", x = 146, y = -14 } },
      { name = "puzzle_pr_piece3", image = { image = "piece3.png", x = 226, y = -14 } },
      { name = "puzzle_pr_piece4", image = { image = "piece4.png", x = 306, y = -14 } },
      { name = "puzzle_pr_piece5", image = { image = "piece5.png", x = 386, y = -14 } },
      { name = "puzzle_pr_piece6", image = { image = "piece6.png", x = -14, y = 58 } },
      { name = "puzzle_pr_piece7", image = { image = "piece7.png", x = 66, y = 58 } },
      { name = "puzzle_pr_piece8", image = { image = "piece8.png", x = 146, y = 58 } },
      { name = "puzzle_pr_piece9", image = { image = "piece9.png", x = 226, y = 58 } },
      { name = "puzzle_pr_piece10", image = { image = "piece10.png", x = 306, y = 58 } },
      { name = "puzzle_pr_piece11", image = { image = "piece11.png", x = 386, y = 58 } },
      { name = "puzzle_pr_piece12", image = { image = "piece12.png", x = -14, y = 130 } },
      { name = "puzzle_pr_piece13", image = { image = "piece13.png", x = 66, y = 130 } },
      { name = "puzzle_pr_piece14", image = { image = "piece14.png", x = 146, y = 130 } },
      { name = "puzzle_pr_piece15", image = { image = "piece15.png", x = 226, y = 130 } },
      { name = "puzzle_pr_piece16", image = { image = "piece16.png", x = 306, y = 130 } },
      { name = "puzzle_pr_piece17", image = { image = "piece17.png", x = 386, y = 130 } },
      { name = "puzzle_pr_piece18", image = { image = "piece18.png", x = -14, y = 202 } },
      { name = "puzzle_pr_piece19", image = { image = "piece19.png", x = 66, y = 202 } },
      { name = "puzzle_pr_piece20", image = { image = "piece20.png", x = 146, y = 202 } },
      { name = "puzzle_pr_piece21", image = { image = "piece21.png", x = 226, y = 202 } },
      { name = "puzzle_pr_piece22", image = { image = "piece22.png", x = 306, y = 202 } },
      { name = "puzzle_pr_piece23", image = { image = "piece23.png", x = 386, y = 202 } },
      { name = "puzzle_pr_piece24", image = { image = "piece24.png", x = -14, y = 274 } },
      { name = "puzzle_pr_piece25", image = { image = "piece25.png", x = 66, y = 274 } },
      { name = "puzzle_pr_piece26", image = { image = "piece26.png", x = 146, y = 274 } },
      { name = "puzzle_pr_piece27", image = { image = "piece27.png", x = 226, y = 274 } },
      { name = "puzzle_pr_piece28", image = { image = "piece28.png", x = 306, y = 274 } },
      { name = "puzzle_pr_piece29", image = { image = "piece29.png", x = 386, y = 274 } },
    },

    full_over = {
      { name = "puzzle_bg_pr_colorscene", image = { image = "color.png", x = 0, y = 0 } },
    },
  }
end
