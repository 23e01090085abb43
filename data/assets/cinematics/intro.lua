-- The intro, played once per profile before its first visit to the time
-- machine. It names a movie as well as its slides: where movies can be
-- played the movie shows, elsewhere the slides. The first two slides go on
-- when their voices end; the last two wait for a click or Escape. Art from
-- tools/make_album_samples.py, voices from make_sound_samples.
MakeDialog{ Cinematic{
  name = "intro", x = 0, y = 0, w = 800, h = 600,
  flash_file_name = "cinematics/intro.swf",
  images = {
    "cinematics/images/intro_1.png",
    "cinematics/images/intro_2.png",
    "cinematics/images/intro_3.png",
    "cinematics/images/intro_4.png",
  },
  image_voices = {
    "sounds/cinematics/intro_1.ogg",
    "sounds/cinematics/intro_2.ogg",
  },
} }
