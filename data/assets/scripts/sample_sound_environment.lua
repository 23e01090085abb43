-- A screen's sound environment, as a screen description carries it: its
-- music with the silence between two tracks, and its ambient sounds. The
-- wind loops all the time; the birds call now and then, one in five calls
-- silent, louder the nearer a gadget comes to their tree.
return {
    sound_environment = {
        music_periode = 4000,
        music = { "sounds/music/theme_a.ogg", "sounds/music/theme_b.ogg" },
        ambient = {
            {
                name = "wind",
                looped = true,
                minimal_volume = 0.3,
                maximal_volume = 0.5,
                variants = { { sound_file = "sounds/ambient/wind_loop.ogg" } },
            },
            {
                name = "birds",
                minimal_period = 2500,
                maximal_period = 6000,
                variants = {
                    { probability = 2, sound_file = "sounds/ambient/bird_a.ogg" },
                    { probability = 2, sound_file = "sounds/ambient/bird_b.ogg" },
                    { probability = 1 },
                },
                reacts_to_gadget = true,
                position = { x = 620, y = 140 },
            },
        },
    },
}
