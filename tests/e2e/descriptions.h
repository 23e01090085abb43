#pragma once
// Where things are on the game's screens, read from the screen descriptions
// of a data folder by the engine's own Lua: the hub's items, the scene
// selection's items and visit positions, the gadget assembly's pictures
// and parts, and a scene's pictures, so that the
// end-to-end test clicks where the data puts things and follows the data
// when it changes.
//
// The descriptions are run as the game runs them, with the window-making
// globals (MakeDialog, TimeScan, ScreenVelkors, ...) standing in as plain
// table catchers: every global the files call but do not define hands its
// table back.

#include <string>
#include <vector>

struct lua_State;

namespace e2e {

// A picture on a screen: its file under "assets/" and its top-left corner.
struct Placed {
    std::string image;
    int x = 0, y = 0;
};

// A gadget part as the gadget list gives it: the name of its pictures in the
// assembly, its gadget's list ("heart_beat"), the gadget's number and its own in that gadget's list (both
// from 0), and the quarter turns it lies at when taken.
struct GadgetPart {
    std::string base_name, gadget_list;
    unsigned gadget = 0, number = 0, rotation = 0;
};

// A visit of the scene selection: its scene, its kind ("imp", "far",
// "cafkid") and its centre on the map.
struct ScanVisit {
    std::string scene, kind;
    int x = 0, y = 0;
};

// A scene of the game's scene list: its record name, its number and
// whether a puzzle prepares it before its first visit.
struct ListedScene {
    std::string name;
    unsigned index = 0;
    bool must_be_prepared = false;
};

class Descriptions {
public:
    // Loads the descriptions of the hub and the scene selection; ok() tells
    // whether they could be read (error() says why not).
    explicit Descriptions(const std::string& data);
    ~Descriptions();
    Descriptions(const Descriptions&) = delete;
    Descriptions& operator=(const Descriptions&) = delete;

    bool ok() const { return problem.empty(); }
    const std::string& error() const { return problem; }

    // An item of the hub by name ("time_machine_pr_timescan").
    Placed hub_item(const std::string& name);
    // An item of the intro menu by name ("buttonplay").
    Placed intro_item(const std::string& name);
    // A control of a dialog script under "scripts/" by name: its picture
    // (a button's look, the first unless another is asked for; none for
    // other controls) and its top-left corner, its size in width and height
    // (0 when the script gives none).
    Placed dialog_control(const std::string& script, const std::string& name, int* width, int* height,
                          int look = 1);
    // An item of the gadget assembly by name ("gadgets_pr_backna").
    Placed gadget_item(const std::string& name);
    // The gadget part the scene's imp visit gives.
    GadgetPart gadget_part(const std::string& scene);
    // An item of the scene selection by name ("map").
    Placed scan_item(const std::string& name);
    // The centre of a visit on the scene selection's map.
    Placed visit(const std::string& scene, const std::string& kind);
    // The scene selection's scans in their order, each with its visits.
    std::vector<std::vector<ScanVisit>> scans();
    // How many visits the scan of that visit holds.
    unsigned scan_size(const std::string& scene, const std::string& kind);
    // The scene's background, its first scene item.
    Placed scene_background(const std::string& scene);
    // The gadget part the scene's imp visit gives (no image when none).
    Placed gadget_part_item(const std::string& scene);
    // The game's scenes in the list's order, without the tests' own.
    std::vector<ListedScene> scene_list();
    // What the scene's imp visit takes away: its improper items and its
    // gadget parts, in the description's order.
    std::vector<Placed> imp_visit_items(const std::string& scene);
    // The string-table keys of the names of the scene's hidden items (its
    // far visit's objects), in the description's order.
    std::vector<std::string> hidden_items(const std::string& scene);

private:
    // Calls a global function of the helper chunk with string arguments;
    // the results as strings, or the error recorded and none.
    std::vector<std::string> call(const char* function, const std::vector<std::string>& arguments);
    Placed placed(const char* function, const std::vector<std::string>& arguments);

    std::string data_folder;
    lua_State* L = nullptr;
    std::string problem;
};

} // namespace e2e
