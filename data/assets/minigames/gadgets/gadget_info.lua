-- The parts of the three gadgets: the part's name in the gadget assembly,
-- the scene it is found in, and the quarter turns it lies at when taken.
return {
    heart_beat = {
        { assembly_base_name = "hb_part1", scene_name = "velkors", assembly_rotation = 0 },
        { assembly_base_name = "hb_part2", scene_name = "callistrax_home", assembly_rotation = 3 },
        { assembly_base_name = "hb_part3", scene_name = "the_barn", assembly_rotation = 2 },
        { assembly_base_name = "hb_part4", scene_name = "marvenholts_apartment", assembly_rotation = 1 },
        { assembly_base_name = "hb_part5", scene_name = "cavemen", assembly_rotation = 0 },
        { assembly_base_name = "hb_part6", scene_name = "charles_orlwick", assembly_rotation = 3 },
        { assembly_base_name = "hb_part7", scene_name = "china_wall", assembly_rotation = 2 },
    },
    heat_sensor = {
        { assembly_base_name = "hs_part1", scene_name = "thomas_tellamy", assembly_rotation = 0 },
        { assembly_base_name = "hs_part2", scene_name = "egypt", assembly_rotation = 3 },
        { assembly_base_name = "hs_part3", scene_name = "first_computer", assembly_rotation = 2 },
        { assembly_base_name = "hs_part4", scene_name = "first_tv", assembly_rotation = 1 },
        { assembly_base_name = "hs_part5", scene_name = "quillmark", assembly_rotation = 0 },
        { assembly_base_name = "hs_part6", scene_name = "grauvelth", assembly_rotation = 3 },
        { assembly_base_name = "hs_part7", scene_name = "stellicks_observatory", assembly_rotation = 2 },
    },
    tracking_device = {
        { assembly_base_name = "td_part1", scene_name = "valloiser_brothers", assembly_rotation = 0 },
        { assembly_base_name = "td_part2", scene_name = "moon_landing", assembly_rotation = 3 },
        { assembly_base_name = "td_part3", scene_name = "vanderlisks_atelier", assembly_rotation = 2 },
        { assembly_base_name = "td_part4", scene_name = "sistine_chapel", assembly_rotation = 1 },
        { assembly_base_name = "td_part5", scene_name = "the_galleon", assembly_rotation = 0 },
        { assembly_base_name = "td_part6", scene_name = "titanic", assembly_rotation = 3 },
        { assembly_base_name = "td_part7", scene_name = "troy", assembly_rotation = 2 },
    },
}
