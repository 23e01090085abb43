-- The outro, played when the scene that completes the game is left; the
-- main menu follows. Its first slide goes on when its voice ends, the
-- others wait for a click or Escape.
MakeDialog{ Cinematic{
  name = "outro", x = 0, y = 0, w = 800, h = 600,
  images = {
    "cinematics/images/outro_1.png",
    "cinematics/images/outro_2.png",
    "cinematics/images/outro_3.png",
  },
  image_voices = {
    "sounds/cinematics/outro_1.ogg",
  },
} }
