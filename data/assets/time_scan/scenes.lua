-- The scenes of the time scan: the record key (name), the scene's number,
-- its shown name, and whether it has to be put together in the scene
-- puzzle before the first visit.
return {
    { name = "velkors", index = 2, display_name = "Velkors' Workshop", must_be_prepared = false },
    { name = "callistrax_home", index = 3, display_name = "Callistrax's Home", must_be_prepared = false },
    { name = "the_barn", index = 4, display_name = "The Barn", must_be_prepared = false },
    { name = "marvenholts_apartment", index = 5, display_name = "Marvenholt's Apartment", must_be_prepared = true },
    { name = "cavemen", index = 6, display_name = "The Cavemen", must_be_prepared = false },
    { name = "charles_orlwick", index = 7, display_name = "Charles Orlwick", must_be_prepared = false },
    { name = "china_wall", index = 8, display_name = "The Great Wall", must_be_prepared = true },
    { name = "thomas_tellamy", index = 9, display_name = "Thomas Tellamy", must_be_prepared = false },
    { name = "egypt", index = 10, display_name = "Egypt", must_be_prepared = true },
    { name = "first_computer", index = 11, display_name = "The First Computer", must_be_prepared = false },
    { name = "first_tv", index = 12, display_name = "The First Television", must_be_prepared = false },
    { name = "quillmark", index = 13, display_name = "Quillmark", must_be_prepared = false },
    { name = "grauvelth", index = 14, display_name = "Grauvelth", must_be_prepared = true },
    { name = "stellicks_observatory", index = 15, display_name = "Stellick's Observatory", must_be_prepared = false },
    { name = "valloiser_brothers", index = 16, display_name = "The Valloiser Brothers", must_be_prepared = true },
    { name = "moon_landing", index = 17, display_name = "The Moon Landing", must_be_prepared = false },
    { name = "vanderlisks_atelier", index = 18, display_name = "Vanderlisk's Atelier", must_be_prepared = true },
    { name = "sistine_chapel", index = 19, display_name = "The Sistine Chapel", must_be_prepared = false },
    { name = "the_galleon", index = 20, display_name = "The Galleon", must_be_prepared = true },
    { name = "titanic", index = 21, display_name = "The Titanic", must_be_prepared = false },
    { name = "troy", index = 22, display_name = "The Horse of Troy", must_be_prepared = true },
    -- The sample room of the project's own tests and demonstrations.
    { name = "fixture_scene", index = 23, display_name = "Fixture", must_be_prepared = false },
}
