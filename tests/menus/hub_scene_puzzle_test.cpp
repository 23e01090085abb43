// The scene puzzle: its track and scatter, its counters, and the main
// loop's way through it: an unprepared scene chosen in the hub opens its
// puzzle over the hub, every fixed piece is saved at once, and the finished
// picture leads back through the scene selection to the scene.

#include "hub_fixture.h"

#include "core/platform/platform.h"
#include "core/window/dialog.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/escape_handler.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/menus/scene_puzzle_minigame.h"
#include "src/menus/time_machine.h"
#include "src/menus/time_scan.h"
#include "src/screens/china_wall.h"
#include "src/screens/scene_window_types.h"

#include "core/render/text_graphic.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <set>

using namespace torvik_interactive;

namespace hubtest {
namespace {

using Puzzle = ScenePuzzleMinigame;
using Piece = ScenePuzzleMinigame::PieceInfo;

const std::vector<TVec2>& track()
{
    return Puzzle::TRACK_POINTS;
}

// --- The track and the scatter, on their own ---

TEST(ScenePuzzleTrack, LengthAndPointsAlongIt)
{
    EXPECT_FLOAT_EQ(1386.0f, Puzzle::track_length(track()));
    struct Case {
        float offset;
        TVec2 point;
    };
    const Case cases[] = {
        {0, TVec2(75, 443)},     {100, TVec2(75, 343)},    {368, TVec2(75, 75)},  {500, TVec2(207, 75)},
        {1018, TVec2(725, 75)},  {1386, TVec2(725, 443)}, {2000, TVec2(725, 443)}, {-5, TVec2(75, 443)},
    };
    for (const Case& c : cases) {
        TVec2 p = Puzzle::position_in_offset(track(), c.offset);
        EXPECT_FLOAT_EQ(c.point.x, p.x) << c.offset;
        EXPECT_FLOAT_EQ(c.point.y, p.y) << c.offset;
    }
}

// The scatter is a permutation spread evenly along the track, each piece
// within 20 px of its point, the same for the same scene every time.
TEST(ScenePuzzleTrack, ScatterIsSeededByTheSceneAndStaysNearTheTrack)
{
    for (unsigned count : {1u, 2u, 12u, 32u}) {
        SCOPED_TRACE(count);
        std::vector<Puzzle::LooseSpot> spots = Puzzle::scatter(10, count);
        ASSERT_EQ(count, spots.size());
        std::set<unsigned> indices;
        for (unsigned i = 0; i < count; ++i) {
            const Puzzle::LooseSpot& spot = spots[i];
            indices.insert(spot.index);
            float offset = count == 1 ? 0.0f : 1386.0f * float(i) / float(count - 1);
            TVec2 point = Puzzle::position_in_offset(track(), offset);
            EXPECT_LE(std::fabs(spot.position.x - point.x), 20.001f) << i;
            EXPECT_LE(std::fabs(spot.position.y - point.y), 20.001f) << i;
            EXPECT_LT(spot.rotation, 4u);
        }
        EXPECT_EQ(count, indices.size());
        EXPECT_EQ(count - 1, *indices.rbegin());

        std::vector<Puzzle::LooseSpot> again = Puzzle::scatter(10, count);
        for (unsigned i = 0; i < count; ++i) {
            EXPECT_EQ(spots[i].index, again[i].index);
            EXPECT_EQ(spots[i].position.x, again[i].position.x);
            EXPECT_EQ(spots[i].position.y, again[i].position.y);
            EXPECT_EQ(spots[i].rotation, again[i].rotation);
        }
    }
    // Another scene lies otherwise.
    std::vector<Puzzle::LooseSpot> egypt = Puzzle::scatter(10, 12), china = Puzzle::scatter(8, 12);
    bool differs = false;
    for (unsigned i = 0; i < 12; ++i)
        differs |= egypt[i].index != china[i].index || egypt[i].rotation != china[i].rotation;
    EXPECT_TRUE(differs);
}

// A draw is the generator's 32 bits over 2^32 rounded to float, which
// reaches 1 for the largest outputs: that draw stays within the spread and
// turns nothing.
TEST(ScenePuzzleTrack, TheLargestDrawStaysInRange)
{
    struct Case {
        float u;
        int offset;
        unsigned rotation;
    };
    const float largest = float(double(0xFFFFFFFFu) / 4294967296.0);
    ASSERT_EQ(1.0f, largest);
    const Case cases[] = {
        {0.0f, -20, 0}, {0.5f, 0, 2}, {0.99f, 20, 3}, {largest, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.offset, Puzzle::offset_from_draw(c.u)) << c.u;
        EXPECT_EQ(c.rotation, Puzzle::rotation_from_draw(c.u)) << c.u;
    }
}

// --- The puzzle in the hub's world ---

class ScenePuzzleTest : public HubTest {
protected:
    static Puzzle* Open() { return ChildWindowFinder<Puzzle>::find_window(Top()); }

    static uint32_t Mask(const char* scene)
    {
        StandardScreenState record;
        GameState::get_instance()->get_screen_state(record, scene);
        return record.get_prepared_mask();
    }

    static std::string Text(const char* set)
    {
        TTextGraphic* text = Open()->get_items().get_set(set)->get_item(0)->get_text();
        return text ? text->GetText().c_str() : "(no text)";
    }

    static bool CursorShown() { return TPlatform::GetInstance()->IsCursorShown(); }

    // The game from its start to the puzzle of the scene, over the hub, as
    // the main loop opens it at the end of the hub's journey.
    void StartAtThePuzzle(const char* scene)
    {
        TWindowManager* windows = TWindowManager::GetInstance();
        windows->AddWindowType("ScenePuzzleMinigame", Puzzle::ClassId());
        windows->AddWindowType("TimeScan", TimeScan::ClassId());
        register_scene_window_types(*windows);
        StartAtTheHub();
        // The scene selection the puzzle leaves for shows its own first.
        GameState::get_instance()->disable_requester(TimeScan::TUTORIAL_REQUESTER);
        Travel(scene);
        ASSERT_EQ("scene_puzzle", TopModal());
        ASSERT_TRUE(Open());
    }

    // Opens the puzzle of the scene from its sample description, changed
    // first by the Lua code acting on the table `d`, in a modal window of
    // its own (within RunHub).
    Puzzle* OpenDirectly(const char* scene, const std::string& change)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName("scene_puzzle");
        TWindowManager::GetInstance()->PushModal(modal);
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        script->DoLuaString((std::string("gPuzzleDescription = (function()\n  local d = ReadFile('minigames/scene_puzzle/") +
                             scene + "/description.lua')\n" + change + "\n  return d\nend)()")
                                .c_str());
        std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gPuzzleDescription"));
        Puzzle* puzzle = new Puzzle();
        modal->AdoptChild(puzzle, true);
        TWindowStyle style(description.get());
        puzzle->Init(style);
        puzzle->PostChildrenInit(style);
        return puzzle;
    }

    // A point where the piece is the topmost loose piece: near its middle,
    // which its knobs' holes never reach, whatever its turn.
    static TPoint PointOn(const Piece& piece)
    {
        const std::vector<Piece>& pieces = Open()->get_pieces();
        for (int dy = 0; dy <= 30; dy += 10)
            for (int dx = 0; dx <= 30; dx += 10)
                for (int sy : {1, -1})
                    for (int sx : {1, -1}) {
                        TPoint p(int(std::lround(piece.loose_position.x)) + sx * dx,
                                 int(std::lround(piece.loose_position.y)) + sy * dy);
                        for (auto other = pieces.rbegin(); other != pieces.rend(); ++other)
                            if (other->is_over(p)) {
                                if (&*other == &piece)
                                    return p;
                                break;
                            }
                    }
        ADD_FAILURE() << "piece " << piece.index << " lies under others";
        return TPoint(-1, -1);
    }

    // Where the piece goes: the centre of its place in the picture.
    static TPoint Place(const Piece& piece)
    {
        TVec2 centre = VisualItemSet::get_required_active_image(piece.set)->get_center_position();
        return TPoint(int(std::lround(centre.x)), int(std::lround(centre.y)));
    }

    void Take(const Piece& piece)
    {
        Click(PointOn(piece).x, PointOn(piece).y);
        ASSERT_EQ(&piece, Open()->get_carried_piece());
    }

    void TurnUpright()
    {
        while (Open()->get_carried_rotation() != 0)
            Key(' ', 0);
    }

    void Fix(const Piece& piece)
    {
        Take(piece);
        TurnUpright();
        TPoint place = Place(piece);
        Click(place.x, place.y);
        ASSERT_TRUE(piece.fixed) << piece.index;
    }

    static uint32_t Bit(const Piece& piece) { return uint32_t(1) << piece.index; }
};

// The counters: the percentage truncated in three places, the count in
// two.
TEST_F(ScenePuzzleTest, CountersShowThePercentageAndTheCount)
{
    RunHub([&] {
        struct Case {
            unsigned fixed, count;
            const char* code;
            const char* pieces;
        };
        const Case cases[] = {
            {5, 12, "Code stabilized:  41%", "Pieces fixed:  5"},
            {0, 12, "Code stabilized:   0%", "Pieces fixed:  0"},
            {1, 3, "Code stabilized:  33%", "Pieces fixed:  1"},
            {12, 12, "Code stabilized: 100%", "Pieces fixed: 12"},
            {1, 1, "Code stabilized: 100%", "Pieces fixed:  1"},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(c.code, std::string(Puzzle::code_text(c.fixed, c.count).c_str()));
            EXPECT_EQ(c.pieces, std::string(Puzzle::pieces_text(c.fixed).c_str()));
        }
    });
}

// An unprepared scene chosen in the hub opens its puzzle over the hub: the
// grey picture, no piece fixed, the loose pieces where the scene's seed
// puts them. Each fixed piece is saved at once; left and opened again, the
// puzzle resumes with those pieces fixed and the others where they lay.
TEST_F(ScenePuzzleTest, OpensOverTheHubSavesEachPieceAndResumes)
{
    RunGame([&] {
        StartAtThePuzzle("egypt");
        ASSERT_TRUE(Top()->GetParent());
        EXPECT_EQ("time_machine", std::string(Top()->GetParent()->GetName().c_str()));
        EXPECT_TRUE(ChildWindowFinder<TimeMachine>::find_window(Top()->GetParent()));
        Puzzle* puzzle = Open();
        EXPECT_EQ(800u, puzzle->GetWindowWidth());
        const std::vector<Piece>& pieces = puzzle->get_pieces();
        ASSERT_EQ(30u, pieces.size());
        std::vector<Puzzle::LooseSpot> spots = Puzzle::scatter(GameState::get_instance()->get_scene_index("egypt"), 30);
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_FALSE(pieces[i].fixed);
            EXPECT_FALSE(pieces[i].set->is_enabled());
            EXPECT_EQ(spots[i].index, pieces[i].index);
            EXPECT_EQ(spots[i].position.x, pieces[i].loose_position.x);
            EXPECT_EQ(spots[i].rotation, pieces[i].rotation);
        }
        EXPECT_TRUE(puzzle->get_items().get_set("puzzle_bg_pr_grayscene")->is_enabled());
        EXPECT_FALSE(puzzle->get_items().get_set("puzzle_bg_pr_colorscene")->is_enabled());
        EXPECT_EQ("Code stabilized:   0%", Text("code_stabilized"));
        EXPECT_EQ(0u, Mask("egypt"));

        // Taken: the cursor hides; fixed: it shows again, and the bit is
        // saved.
        Take(pieces[3]);
        EXPECT_FALSE(CursorShown());
        EXPECT_EQ(1, Played("scene_piece_taken"));
        TurnUpright();
        Click(Place(pieces[3]).x, Place(pieces[3]).y);
        EXPECT_TRUE(pieces[3].fixed);
        EXPECT_TRUE(pieces[3].set->is_enabled());
        EXPECT_TRUE(CursorShown());
        EXPECT_EQ(1, Played("scene_piece_fixed"));
        EXPECT_EQ(Bit(pieces[3]), Mask("egypt"));
        Fix(pieces[7]);
        const uint32_t saved = Bit(pieces[3]) | Bit(pieces[7]);
        EXPECT_EQ(saved, Mask("egypt"));
        EXPECT_EQ("Code stabilized:   6%", Text("code_stabilized"));
        EXPECT_EQ("Pieces fixed:  2", Text("pieces_fixes"));

        // Left for the scene selection, over the hub; the scene chosen
        // again opens the puzzle again.
        Escape();
        Frame();
        ASSERT_EQ("time_scan", TopModal());
        EXPECT_EQ("time_machine", std::string(Top()->GetParent()->GetName().c_str()));
        quit_to_window("time_machine");
        Travel("egypt");
        ASSERT_EQ("scene_puzzle", TopModal());
        ASSERT_TRUE(Open());
        const std::vector<Piece>& resumed = Open()->get_pieces();
        for (size_t i = 0; i < resumed.size(); ++i) {
            EXPECT_EQ(i == 3 || i == 7, resumed[i].fixed) << i;
            EXPECT_EQ(resumed[i].fixed, resumed[i].set->is_enabled()) << i;
            EXPECT_EQ(spots[i].position.y, resumed[i].loose_position.y) << i;
        }
        EXPECT_EQ("Pieces fixed:  2", Text("pieces_fixes"));
        EXPECT_EQ(saved, Mask("egypt"));
    });
}

// What a click does with a piece carried: fixed only upright, within 20 px
// of its place, inside the placement area; a click outside the area on
// nothing drops the piece, on another loose piece takes that one; turns
// made while carrying are forgotten when the piece is dropped.
TEST_F(ScenePuzzleTest, TurnsDistanceAndTheAreaDecide)
{
    RunGame([&] {
        StartAtThePuzzle("china_wall");
        const std::vector<Piece>& pieces = Open()->get_pieces();
        struct Case {
            const char* name;
            unsigned piece;
            unsigned turns;  // beyond upright
            TPoint offset;   // from the place
            bool fixed;
        };
        const Case cases[] = {
            {"a quarter turn off", 0, 1, TPoint(0, 0), false},
            {"half a turn off", 0, 2, TPoint(0, 0), false},
            {"21 px off", 0, 0, TPoint(21, 0), false},
            {"20 px off, diagonally", 0, 0, TPoint(12, -16), true},
            {"20 px off, to the left", 1, 0, TPoint(-20, 0), true},
            {"on its place", 2, 0, TPoint(0, 0), true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Piece& piece = pieces[c.piece];
            Take(piece);
            TurnUpright();
            for (unsigned i = 0; i < c.turns; ++i)
                Key(' ', 0);
            EXPECT_EQ(c.turns, Open()->get_carried_rotation());
            TPoint place = Place(piece);
            Click(place.x + c.offset.x, place.y + c.offset.y);
            EXPECT_EQ(c.fixed, piece.fixed);
            EXPECT_EQ(c.fixed ? nullptr : &piece, Open()->get_carried_piece());
            if (!c.fixed)
                Escape();
            EXPECT_EQ(nullptr, Open()->get_carried_piece());
        }

        // The bottom edge of the area is outside it: a click there on
        // nothing drops the piece and forgets its turns, a pixel above it
        // keeps it.
        const Piece& piece = pieces[5];
        const unsigned stored = piece.rotation;
        for (const Piece& each : pieces)
            ASSERT_FALSE(each.is_over(TPoint(400, 538)) || each.is_over(TPoint(400, 537)));
        Take(piece);
        const int turned = Played("scene_piece_rotated");
        Key(' ', 0);
        EXPECT_EQ(turned + 1, Played("scene_piece_rotated"));
        Click(400, Puzzle::PLACEMENT_AREA.bottom - 1);
        EXPECT_EQ(&piece, Open()->get_carried_piece());
        Click(400, Puzzle::PLACEMENT_AREA.bottom);
        EXPECT_EQ(nullptr, Open()->get_carried_piece());
        EXPECT_TRUE(CursorShown());
        EXPECT_EQ(stored, piece.rotation);
        Take(piece);
        EXPECT_EQ(stored, Open()->get_carried_rotation());
        // The secondary button turns too.
        TEvent secondary;
        secondary.type = TEvent::kEventExtendedMouse;
        secondary.param = TPlatform::kSecondaryDown;
        secondary.point = PointOn(piece);
        TWindowManager::GetInstance()->HandleEvent(&secondary);
        EXPECT_EQ((stored + 1) % 4, Open()->get_carried_rotation());

        // Outside the area, another loose piece is taken instead.
        const Piece& other = pieces[8];
        TPoint on_other = PointOn(other);
        ASSERT_FALSE(Puzzle::PLACEMENT_AREA.Contains(on_other));
        Click(on_other.x, on_other.y);
        EXPECT_EQ(&other, Open()->get_carried_piece());
        EXPECT_EQ(3u, unsigned(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.fixed; })));
    });
}

// Escape first drops the carried piece, then leaves for the scene
// selection; so does the back button, with its click.
TEST_F(ScenePuzzleTest, EscapeAndTheBackButtonLeaveForTheSceneSelection)
{
    RunGame([&] {
        StartAtThePuzzle("troy");
        Take(Open()->get_pieces()[4]);
        Escape();
        Frame();
        EXPECT_EQ("scene_puzzle", TopModal());
        EXPECT_EQ(nullptr, Open()->get_carried_piece());
        EXPECT_TRUE(CursorShown());
        Escape();
        Frame();
        EXPECT_EQ("time_scan", TopModal());
        EXPECT_TRUE(ChildWindowFinder<TimeScan>::find_window(Top()));

        quit_to_window("time_machine");
        Travel("troy");
        ASSERT_EQ("scene_puzzle", TopModal());
        const int clicks = Played("button_click");
        Click(722, 572);
        Frame();
        EXPECT_EQ(clicks + 1, Played("button_click"));
        EXPECT_EQ("time_scan", TopModal());
    });
}

// The last piece: all ones saved, the colour picture fading in over a
// second, then the requester; once it is closed the scene selection, where
// the scene chosen again is now prepared and opens.
TEST_F(ScenePuzzleTest, CompletionLeadsThroughTheSceneSelectionToTheScene)
{
    RunGame([&] {
        StartAtThePuzzle("china_wall");
        const std::vector<Piece>& pieces = Open()->get_pieces();
        uint32_t expected = 0;
        for (size_t i = 0; i + 1 < pieces.size(); ++i) {
            Fix(pieces[i]);
            expected |= Bit(pieces[i]);
            ASSERT_EQ(expected, Mask("china_wall")) << i;
        }
        EXPECT_FALSE(Open()->is_completing());
        Fix(pieces.back());
        EXPECT_EQ(StandardScreenState::PREPARED, Mask("china_wall"));
        EXPECT_TRUE(Open()->is_completing());
        EXPECT_EQ(1, Played("scene_pieces_complete"));
        VisualItemSet* colour = Open()->get_items().get_set("puzzle_bg_pr_colorscene");
        EXPECT_TRUE(colour->is_enabled());
        EXPECT_EQ("Code stabilized: 100%", Text("code_stabilized"));

        // No piece is taken while the picture fades in.
        Escape();
        Frame(90);
        EXPECT_EQ("scene_puzzle", TopModal());
        EXPECT_GT(1.0f, VisualItemSet::get_active_image(colour)->get_transparency());
        Frame(15);
        ASSERT_EQ("requester", TopModal());
        TDialog* requester = TWindow::GetCast<TDialog>(Top());
        ASSERT_TRUE(requester);
        EXPECT_EQ("#" + std::string(localize("scene_puzzle_complete").c_str()), requester->GetBody().c_str());
        TWindowManager::GetInstance()->PopModal("requester");
        Frame();
        ASSERT_EQ("time_scan", TopModal());

        // Chosen there, the scene is prepared: the journey ends in it.
        quit_to_window("time_machine");
        Travel("china_wall");
        EXPECT_EQ("game_dialog", TopModal());
        EXPECT_TRUE(ChildWindowFinder<ChinaWall>::find_window(Top()));
    });
}

// A scene that needs no preparing opens at the journey's end as before.
TEST_F(ScenePuzzleTest, APreparedSceneSkipsThePuzzle)
{
    RunGame([&] {
        TWindowManager* windows = TWindowManager::GetInstance();
        windows->AddWindowType("ScenePuzzleMinigame", Puzzle::ClassId());
        register_scene_window_types(*windows);
        StartAtTheHub();
        Travel("the_barn");
        EXPECT_EQ("game_dialog", TopModal());
    });
}

// Shift+P fixes every loose piece in developer mode only.
TEST_F(ScenePuzzleTest, ShiftPFixesEverythingInDeveloperModeOnly)
{
    RunGame([&] {
        StartAtThePuzzle("grauvelth");
        Key('P', TEvent::kFlagShift);
        EXPECT_EQ(0u, Mask("grauvelth"));
        TPlatform::SetConfig(TPlatform::kCheatMode, "1");
        Take(Open()->get_pieces()[0]);
        Key('P', TEvent::kFlagShift);
        TPlatform::SetConfig(TPlatform::kCheatMode, "0");
        EXPECT_EQ(StandardScreenState::PREPARED, Mask("grauvelth"));
        EXPECT_TRUE(Open()->is_completing());
        EXPECT_EQ(nullptr, Open()->get_carried_piece());
        EXPECT_TRUE(CursorShown());
    });
}

// Egypt's scatter worked out here on its own from the generator the puzzle
// is to use: MT19937 (the standard library's, which TRandom matches word
// for word) seeded with the scene's index times 65537, each draw a word
// over 2^32 rounded to float. First the order: of the pieces left, the one
// at floor(u x left), the last taking its place. Then along the track, in
// that order, three draws a piece: x and y move by floor(u x 41) - 20, and
// floor(u x 4) quarter turns; a draw rounded up to 1 moves 20 px and turns
// nothing.
TEST_F(ScenePuzzleTest, ScatterFollowsTheScenesGenerator)
{
    RunHub([&] {
        const std::vector<Piece>& pieces = OpenDirectly("egypt", "")->get_pieces();
        const unsigned n = unsigned(pieces.size());
        ASSERT_GT(n, 1u);
        std::mt19937 words(GameState::get_instance()->get_scene_index("egypt") * 65537u);
        auto draw = [&] { return double(float(double(words()) / 4294967296.0)); };

        std::vector<unsigned> left(n), order;
        std::iota(left.begin(), left.end(), 0u);
        while (!left.empty()) {
            const size_t j = std::min(size_t(std::floor(draw() * double(left.size()))), left.size() - 1);
            order.push_back(left[j]);
            left[j] = left.back();
            left.pop_back();
        }

        const double corners[4][2] = {{75, 443}, {75, 75}, {725, 75}, {725, 443}};
        auto spread = [&] { return std::min(std::floor(draw() * 41) - 20, 20.0); };
        for (unsigned i = 0; i < n; ++i) {
            double along = 1386.0 * i / (n - 1), x = corners[3][0], y = corners[3][1];
            for (int s = 0; s < 3; ++s) {
                const double dx = corners[s + 1][0] - corners[s][0], dy = corners[s + 1][1] - corners[s][1];
                const double length = std::hypot(dx, dy);
                if (along <= length) {
                    x = corners[s][0] + dx * along / length;
                    y = corners[s][1] + dy * along / length;
                    break;
                }
                along -= length;
            }
            x += spread();
            y += spread();
            const unsigned turns = unsigned(std::floor(draw() * 4)) % 4;
            EXPECT_EQ(order[i], pieces[i].index) << i;
            EXPECT_NEAR(x, pieces[i].loose_position.x, 0.01) << i;
            EXPECT_NEAR(y, pieces[i].loose_position.y, 0.01) << i;
            EXPECT_EQ(turns, pieces[i].rotation) << i;
        }
    });
}

// A description the puzzle cannot work with stops the game, naming what is
// wrong; a single piece lies at the track's start.
TEST_F(ScenePuzzleTest, BrokenDescriptionsPanic)
{
    struct Case {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"d.scene_name = nil", "Name of scene was not specified"},
        {"d.scene_images_dir = nil", "Directory with scene specific images was not specified"},
        {"d.pieces = {}", "The scene puzzle of 'egypt' has 0 pieces: 1 to 32 are allowed"},
        {"for i = 12, 32 do table.insert(d.pieces, { name = 'puzzle_pr_piece' .. i, image = d.pieces[1].image }) end",
         "The scene puzzle of 'egypt' has 33 pieces: 1 to 32 are allowed"},
        {"table.remove(d.pieces, 6)", "Set with name 'puzzle_pr_piece5' not found"},
        {"d.full_over = nil", "Set with name 'puzzle_bg_pr_colorscene' not found"},
        {"d.background_items[2].name = 'x'", "Set with name 'code_stabilized' not found"},
        {"d.scene_name = 'atlantis'", "Unable to find info for scene 'atlantis'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RunHub([&] {
            std::string message = gametest::PanicText([&] { OpenDirectly("egypt", c.change); });
            EXPECT_NE(std::string::npos, message.find(c.message)) << message;
        });
    }
    RunHub([&] {
        Puzzle* puzzle = OpenDirectly("egypt", "d.pieces = { d.pieces[1] }");
        ASSERT_EQ(1u, puzzle->get_pieces().size());
        TVec2 at = puzzle->get_pieces()[0].loose_position;
        EXPECT_LE(std::fabs(at.x - 75), 20.0f);
        EXPECT_LE(std::fabs(at.y - 443), 20.0f);
    });
}

} // namespace
} // namespace hubtest
