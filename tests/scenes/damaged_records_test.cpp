// Damaged scene records in every scene: a clean-and-fix stage past the
// task's last, slot states a stage's steps never leave, masks and counters
// that say a stage's work is done (or can never be). Opened in a cafkid
// visit, each either starts the task (or the step) afresh or goes on to the
// stage its fields show, and says so in the debug log, naming the save and
// the offset; one row of each scene then plays the task to its end from
// there. And the panics a damaged record gets name the save in the log
// first.

#include "scene_driver.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace {

constexpr size_t CHILD_STATE = 492;
constexpr size_t CAF_DONE = 569;  // a byte
constexpr size_t SLOTS = 572;     // u32 per clean-and-fix slot

constexpr size_t slot(unsigned index)
{
    return SLOTS + 4 * index;
}

constexpr uint32_t ALL = ~0u;
constexpr unsigned LOST = 1, FOUND = 2, SPENT = 3;

// Every gadget assembled, no tutorials.
const std::string PRELUDE = "seed 7\ntutorials off\nstate 37000 u8 1\nstate 37012 u8 1\nstate 37024 u8 1\n";
// Stands for the cafkid visit of the scene's playthrough.
const std::string ITS_CAFKID_VISIT = "# the playthrough's cafkid visit\n";

struct Field {
    size_t offset;
    uint32_t value;
};

// The done flag and the item counts are bytes, every other field a u32.
bool is_byte(size_t offset)
{
    return offset == CAF_DONE || offset == HIDDEN_COUNT || offset == IMPROPER_COUNT;
}

uint32_t field(const std::vector<uint8_t>& record, size_t offset)
{
    return is_byte(offset) ? record.at(offset) : u32(record, offset);
}

std::string pokes(const std::string& scene, unsigned progress, const std::vector<Field>& fields)
{
    std::string lines = "poke " + scene + " " + std::to_string(PROGRESS) + " u32 " + std::to_string(progress) + "\n";
    for (const Field& f : fields)
        lines += "poke " + scene + " " + std::to_string(f.offset) + (is_byte(f.offset) ? " u8 " : " u32 ") +
                 std::to_string(f.value) + "\n";
    return lines;
}

std::string click(const char* point)
{
    return std::string("click ") + point + "\nwait 20\n";
}

struct DamageCase {
    const char* name;
    std::string scene;
    std::vector<Field> damage;
    // What the record holds once the scene has opened on it.
    std::vector<Field> restored;
    // The log line's text after "holds "; empty: no such line.
    const char* logged;
    // The clicks that end the task from there (none: the row is not one
    // that plays on).
    std::string finish;
    // 5, a cafkid visit saved under way; 1 an imp visit's.
    unsigned progress = 5;
};

void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

class DamagedRecord : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, RestartsOrGoesOnAndTheTaskCanEnd)
{
    const DamageCase& c = GetParam();
    const std::string record = "record " + c.scene + "\n";
    std::string finish = c.finish == ITS_CAFKID_VISIT ? read_playthrough(c.scene).visits.at(2) : c.finish;
    Played run = play(PRELUDE + pokes(c.scene, c.progress, c.damage) + "open " + c.scene + "\n" + record +
                      (finish.empty() ? "" : finish + record));
    ASSERT_EQ(0, run.status) << run.errors << run.text();
    std::vector<std::vector<uint8_t>> records = run.records();
    ASSERT_FALSE(records.empty()) << run.text();
    for (const Field& f : c.restored)
        EXPECT_EQ(f.value, field(records.front(), f.offset)) << "offset " << f.offset;
    size_t line = run.errors.find("ERROR: the saved record of '" + c.scene + "' holds " + c.logged);
    EXPECT_EQ(*c.logged != 0, line != std::string::npos) << run.errors;
    if (!finish.empty()) {
        EXPECT_EQ(1u, records.back()[CAF_DONE]) << run.text();
    }
}

const DamageCase DAMAGE_CASES[] = {
    // Velkors: the flag spent with every penguin caught is carried again.
    {"velkors_the_flag_spent_before_its_pole", "velkors", {{732, ALL}, {slot(0), SPENT}}, {{slot(0), FOUND}},
     "clean-and-fix slot 0 in state 3 at offset 572", click("145 34") + click("702 162")},
    // Callistrax's Home: the paintings mask (696) and every slot spent.
    {"callistrax_home_every_slot_spent", "callistrax_home", {{696, 0xf}, {slot(0), SPENT}, {slot(1), SPENT}},
     {{CAF_DONE, 1}}, "the clean-and-fix task not done (offset 569) with every slot spent (offset 572)", ""},
    {"callistrax_home_a_slot_in_no_state", "callistrax_home", {{696, 0xf}, {slot(0), 9}, {slot(1), SPENT}},
     {{slot(0), LOST}, {slot(1), SPENT}}, "clean-and-fix slot 0 in state 9 at offset 572, which no slot has",
     click("154 511") + click("410 460")},
    // The Barn: the stage at 716.
    {"the_barn_a_stage_past_the_last", "the_barn", {{716, 7}, {slot(0), FOUND}, {slot(1), FOUND}},
     {{716, 0}, {slot(0), LOST}, {slot(1), LOST}}, "clean-and-fix stage 7 at offset 716", ITS_CAFKID_VISIT},
    {"the_barn_every_part_found", "the_barn", {{716, 0}, {slot(0), FOUND}, {slot(1), FOUND}, {slot(2), FOUND}},
     {{716, 1}, {slot(0), FOUND}, {slot(1), 0}}, "every part of its clean-and-fix step found", ""},
    {"the_barn_the_propeller_spent_before_the_engine", "the_barn", {{716, 1}, {slot(0), SPENT}},
     {{716, 1}, {slot(0), FOUND}}, "clean-and-fix slot 0 in state 3", ""},
    // The Cavemen: the stage at 736.
    {"cavemen_a_stage_past_the_last", "cavemen", {{736, 5}}, {{736, 0}}, "clean-and-fix stage 5 at offset 736",
     ITS_CAFKID_VISIT},
    {"cavemen_every_pencil_part_found", "cavemen", {{736, 2}, {slot(0), FOUND}, {slot(1), FOUND}, {slot(2), FOUND}},
     {{736, 3}, {slot(0), FOUND}}, "every part of its clean-and-fix step found", ""},
    // Found, the stone would ride on the cursor in the next stage.
    {"cavemen_the_stone_found_in_its_finding", "cavemen", {{736, 0}, {slot(0), FOUND}}, {{736, 0}, {slot(0), LOST}},
     "clean-and-fix slot 0 in state 2", ""},
    // Charles Orlwick: the stage at 640.
    {"charles_orlwick_a_stage_past_the_last", "charles_orlwick", {{640, 4}}, {{640, 0}},
     "clean-and-fix stage 4 at offset 640", ITS_CAFKID_VISIT},
    {"charles_orlwick_rag_and_thinner_found", "charles_orlwick", {{640, 0}, {slot(0), FOUND}, {slot(1), FOUND}},
     {{640, 1}, {slot(0), FOUND}}, "every part of its clean-and-fix step found", ""},
    // The Great Wall: the paintings gone at 508, the stage at 664.
    {"china_wall_a_stage_past_the_last", "china_wall", {{664, 5}, {508, 0x3}}, {{664, 0}, {508, 0}},
     "clean-and-fix stage 5 at offset 664", ITS_CAFKID_VISIT},
    {"china_wall_every_painting_gone", "china_wall", {{664, 4}, {508, ALL}}, {{CAF_DONE, 1}, {664, 3}},
     "the clean-and-fix task not done (offset 569) with every painting gone (offset 508)", ""},
    // Thomas Tellamy: the stage at 720.
    {"thomas_tellamy_a_stage_past_the_last", "thomas_tellamy", {{720, 3}}, {{720, 0}},
     "clean-and-fix stage 3 at offset 720", ITS_CAFKID_VISIT},
    // The code's parts (taken at 520) are taken once the child is found:
    // all gone before, the rescue could not end.
    {"thomas_tellamy_code_parts_taken_before_the_child_is_found", "thomas_tellamy",
     {{720, 2}, {CAF_DONE, 1}, {520, ALL}}, {{520, ~0x7u}}, "rescue parts taken (offset 520), too many", ""},
    {"thomas_tellamy_both_wires_connected", "thomas_tellamy", {{720, 0}, {slot(0), SPENT}, {slot(1), SPENT}},
     {{720, 1}, {slot(0), LOST}}, "clean-and-fix stage 0 with both wires connected", ""},
    // Egypt: the stage at 724, the hieroglyphs gone at 728.
    // The five hieroglyphs all on the wall again.
    {"egypt_a_stage_past_the_last", "egypt", {{724, 3}, {728, 0x5}}, {{724, 0}, {728, ~0x1fu}},
     "clean-and-fix stage 3 at offset 724", ITS_CAFKID_VISIT},
    {"egypt_every_hieroglyph_gone", "egypt", {{724, 1}, {728, ALL}}, {{724, 2}, {CAF_DONE, 1}},
     "clean-and-fix stage 1 with every hieroglyph gone (offset 728): it goes on to stage 2", ""},
    {"egypt_chisel_and_hammer_found", "egypt", {{724, 0}, {slot(0), FOUND}, {slot(1), FOUND}},
     {{724, 1}, {slot(0), FOUND}}, "every part of its clean-and-fix step found", ""},
    // The First Computer: the stage at 668, the stopped computers at 672.
    {"first_computer_every_computer_stopped", "first_computer", {{668, 1}, {672, 7}}, {{668, 2}, {slot(0), FOUND}},
     "clean-and-fix stage 1 with all three computers stopped (offset 672): it goes on to stage 2",
     click("145 34") + click("509 328")},
    {"first_computer_a_stage_past_the_last", "first_computer", {{668, 9}, {672, 3}}, {{668, 0}, {672, 0}},
     "clean-and-fix stage 9 at offset 668", ""},
    {"first_computer_the_done_stage_not_done", "first_computer", {{668, 3}}, {{CAF_DONE, 1}},
     "clean-and-fix stage 3 at offset 668 with the task not done", ""},
    {"first_computer_computers_stopped_before_the_card", "first_computer", {{668, 0}, {672, 7}}, {{672, 0}},
     "clean-and-fix stage 0 with the stopped computers 7 (offset 672)", ""},
    // The First Television: the stage at 656, the floor places from 532.
    {"first_tv_a_stage_past_the_last", "first_tv", {{656, 2}}, {{656, 0}}, "clean-and-fix stage 2 at offset 656",
     ITS_CAFKID_VISIT},
    // Place k holds letter k (slot 8 - k, stored as 9 - k): NIGHTSHOW.
    {"first_tv_the_word_laid", "first_tv",
     {{656, 0}, {532, 9}, {536, 8}, {540, 7}, {544, 6}, {548, 5}, {552, 4}, {556, 3}, {560, 2}, {564, 1}},
     {{656, 1}, {CAF_DONE, 1}}, "clean-and-fix stage 0 with the word laid (offset 532)", ""},
    // Quillmark: the stage at 652.
    {"quillmark_a_stage_past_the_last", "quillmark", {{652, 8}}, {{652, 0}}, "clean-and-fix stage 8 at offset 652",
     ITS_CAFKID_VISIT},
    {"quillmark_every_paper_found", "quillmark",
     {{652, 2}, {slot(0), FOUND}, {slot(1), FOUND}, {slot(2), FOUND}, {slot(3), FOUND}},
     {{652, 3}, {slot(0), FOUND}, {slot(3), FOUND}}, "every part of its clean-and-fix step found", ""},
    // Found, the frame would be in the press's stage, where it is put in.
    {"quillmark_the_frame_found_in_its_finding", "quillmark", {{652, 5}, {slot(0), FOUND}},
     {{652, 5}, {slot(0), LOST}}, "clean-and-fix slot 0 in state 2", ""},
    // Grauvelth: slot states only.
    {"grauvelth_slots_in_no_state", "grauvelth", {{slot(0), 5}, {slot(1), 6}, {slot(2), ALL}},
     {{slot(0), LOST}, {slot(1), LOST}, {slot(2), LOST}}, "clean-and-fix slot 2 in state 4294967295",
     ITS_CAFKID_VISIT},
    // Stellick's Observatory: the stage at 648.
    {"stellicks_observatory_a_stage_past_the_last", "stellicks_observatory", {{648, 4}}, {{648, 0}},
     "clean-and-fix stage 4 at offset 648", ITS_CAFKID_VISIT},
    // The Valloiser Brothers: the stage at 704, the logs taken at 712.
    {"valloiser_brothers_every_log_taken", "valloiser_brothers", {{704, 0}, {712, ALL}},
     {{704, 1}, {slot(1), FOUND}}, "clean-and-fix stage 0 with every log taken (offset 712)",
     click("400 470") + click("205 34") + click("400 470") + click("89 507") + click("400 470")},
    {"valloiser_brothers_heap_and_fire_lock_in", "valloiser_brothers",
     {{704, 1}, {slot(0), SPENT}, {slot(1), SPENT}}, {{704, 2}, {CAF_DONE, 1}},
     "clean-and-fix stage 1 with the log heap and the fire lock in the furnace", ""},
    // The Moon Landing: slot states only.
    {"moon_landing_a_slot_in_no_state", "moon_landing", {{slot(0), 7}}, {{slot(0), LOST}},
     "clean-and-fix slot 0 in state 7", ITS_CAFKID_VISIT},
    // Vanderlisk's Atelier: the rag's stage at 660, the paintings cleaned at
    // 676, the buckets emptied and dipped at 680 and 684.
    {"vanderlisks_atelier_a_rag_stage_past_the_last", "vanderlisks_atelier", {{660, 3}, {676, 0x3}, {680, 1}},
     {{660, 0}, {676, 0}, {680, 0}}, "clean-and-fix stage 3 at offset 660", ITS_CAFKID_VISIT},
    {"vanderlisks_atelier_every_painting_clean", "vanderlisks_atelier", {{660, 2}, {676, ALL}},
     {{CAF_DONE, 1}, {660, 1}}, "the clean-and-fix task not done (offset 569) with every painting clean (offset 676)",
     ""},
    {"vanderlisks_atelier_no_water_for_the_paintings_left", "vanderlisks_atelier",
     {{660, 1}, {676, 0x1}, {680, ALL}, {684, ALL}}, {{680, 0}, {684, 0}, {676, 0x1}},
     "4 painting(s) to clean with water for 0", ""},
    // The Sistine Chapel: the stage at 636.
    {"sistine_chapel_a_stage_past_the_last", "sistine_chapel", {{636, 2}}, {{636, 0}},
     "clean-and-fix stage 2 at offset 636", ITS_CAFKID_VISIT},
    {"sistine_chapel_every_colour_and_the_brush_found", "sistine_chapel",
     {{636, 0}, {slot(0), FOUND}, {slot(1), FOUND}, {slot(2), FOUND}, {slot(3), FOUND}},
     {{636, 1}, {slot(0), FOUND}}, "every part of its clean-and-fix step found", ""},
    // The Galleon: the stage at 644.
    {"the_galleon_a_stage_past_the_last", "the_galleon", {{644, 3}}, {{644, 0}}, "clean-and-fix stage 3 at offset 644",
     ITS_CAFKID_VISIT},
    {"the_galleon_glass_and_needle_in", "the_galleon", {{644, 1}, {slot(0), SPENT}, {slot(1), SPENT}},
     {{644, 2}, {CAF_DONE, 1}}, "clean-and-fix stage 1 with the glass and the needle in", ""},
    // The Titanic: the screwdriver spent before the binoculars are on.
    {"titanic_the_screwdriver_spent_too_early", "titanic", {{slot(0), SPENT}}, {{slot(0), LOST}},
     "clean-and-fix slot 0 in state 3", ITS_CAFKID_VISIT},
    // The Horse of Troy: the stage at 688, the wheel counter at 700.
    {"troy_a_counter_of_no_wheels", "troy", {{688, 2}, {700, 0}, {slot(0), SPENT}, {slot(1), SPENT}},
     {{688, 2}, {700, 6}}, "wheel counter 0 at offset 700", click("265 34") + click("500 498") +
                                                                     click("325 34") + click("590 498")},
    {"troy_every_wheel_fitted", "troy", {{688, 2}, {700, 210}}, {{688, 4}, {CAF_DONE, 1}},
     "clean-and-fix stage 2 with every wheel fitted (offset 700)", ""},
    // 1 is no wheel fitted: the spent slots are carried again.
    {"troy_slots_follow_the_counter", "troy", {{688, 2}, {700, 1}, {slot(0), SPENT}, {slot(3), SPENT}},
     {{700, 1}, {slot(0), FOUND}, {slot(3), FOUND}}, "wheel slots (offset 572) other than the wheels fitted", ""},
    {"troy_the_hammer_found_in_its_finding", "troy", {{688, 1}, {700, 1}, {slot(0), FOUND}},
     {{688, 1}, {slot(0), LOST}}, "clean-and-fix slot 0 in state 2", ""},
    // 30 is wheels 1 to 3 fitted: kept, their slots spent; the fourth ends
    // the task.
    {"troy_a_counter_of_three_wheels_is_kept", "troy", {{688, 2}, {700, 30}},
     {{700, 30}, {slot(0), SPENT}, {slot(1), SPENT}, {slot(2), SPENT}, {slot(3), FOUND}},
     "wheel slots (offset 572) other than the wheels fitted by counter 30", click("325 34") + click("590 498")},
    // No wheel is fitted before the hammer is taken, all four after the
    // fitting.
    {"troy_a_counter_before_the_fitting", "troy", {{688, 1}, {700, 30}}, {{688, 1}, {700, 1}},
     "wheel counter 30 at offset 700, which no wheels fitted in clean-and-fix stage 1 make: it is 1", ""},
    {"troy_a_counter_after_the_fitting", "troy", {{688, 4}, {CAF_DONE, 1}, {700, 0}}, {{688, 4}, {700, 210}},
     "wheel counter 0 at offset 700, which no wheels fitted in clean-and-fix stage 4 make: it is 210", ""},
    // Marvenholt's Apartment: the task is the glockenspiel; the child state
    // and the opened locks at 500 come with it.
    {"marvenholts_apartment_a_child_state_past_the_rescue", "marvenholts_apartment", {{CHILD_STATE, 99}, {500, ALL}},
     {{CHILD_STATE, 0}}, "child rescue state 99 at offset 492", ITS_CAFKID_VISIT},
    // Outside the cafkid visit the scenes set these masks themselves: the
    // stage stays.
    {"egypt_outside_the_cafkid_visit", "egypt", {{724, 1}, {728, ALL}}, {{724, 1}}, "", "", 1},
    {"first_computer_outside_the_cafkid_visit", "first_computer", {{668, 1}, {672, 7}}, {{668, 1}}, "", "", 1},
};

INSTANTIATE_TEST_SUITE_P(Scenes, DamagedRecord, ::testing::ValuesIn(DAMAGE_CASES),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// The panics a damaged record gets stay, each after a log line that names
// the scene's save and the offset.
TEST(DamagedRecord, PanicsNameTheSaveInTheLog)
{
    struct Case {
        std::string scene;
        unsigned progress;
        std::vector<Field> damage;
        std::string panic, logged;
    };
    const Case cases[] = {
        {"velkors", 9, {}, "Unsupported screen progress 9", "screen progress 9 at offset 56"},
        {"velkors", 3, {{HIDDEN_COUNT, 1}, {HIDDEN_STATES, 7}}, "Unsupported hidden item state 7",
         "hidden item 0 in state 7 at offset 84"},
        {"velkors", 1, {{IMPROPER_COUNT, 1}, {IMPROPER_STATES, 5}}, "Unsupported improper item state 5",
         "improper item 0 in state 5 at offset 288"},
        {"valloiser_brothers", 5, {{704, 3}}, "Unsupported state '3'", "clean-and-fix stage 3 at offset 704"},
    };
    for (const Case& c : cases) {
        Played run = play(PRELUDE + pokes(c.scene, c.progress, c.damage) + "open " + c.scene + "\n");
        EXPECT_EQ(3, run.status) << c.panic << "\n" << run.text();
        ASSERT_FALSE(run.lines.empty()) << c.panic;
        EXPECT_EQ("panic " + c.panic, run.lines.back());
        EXPECT_NE(std::string::npos, run.errors.find("ERROR: the saved record of '" + c.scene + "' holds " + c.logged))
            << run.errors;
    }
}

} // namespace
