/*
 * Links the names that scripts open scenes by to the scene classes behind them. The table pairs
 * each name with a function that returns the class id, and one pass over it hands every pair to
 * the window manager. A scene can be opened by name only after that pass, so it has to run before
 * the first scene is opened.
 */
#include "src/screens/scene_window_types.h"

#include "core/window/window_manager.h"
#include "src/screens/callistrax_home.h"
#include "src/screens/cavemen.h"
#include "src/screens/charles_orlwick.h"
#include "src/screens/china_wall.h"
#include "src/screens/egypt.h"
#include "src/screens/first_computer.h"
#include "src/screens/first_tv.h"
#include "src/screens/grauvelth.h"
#include "src/screens/horse_of_troy.h"
#include "src/screens/marvenholts_apartment.h"
#include "src/screens/moon_landing.h"
#include "src/screens/quillmark.h"
#include "src/screens/sistine_chapel.h"
#include "src/screens/stellicks_observatory.h"
#include "src/screens/the_barn.h"
#include "src/screens/the_galleon.h"
#include "src/screens/thomas_tellamy.h"
#include "src/screens/titanic.h"
#include "src/screens/vanderlisks_atelier.h"
#include "src/screens/velkors.h"

namespace torvik_interactive {

namespace {

struct SceneWindowType {
    const char* name;
    // Kept as a function and called only during registration, so the table itself is constant data
    // and does not depend on the order in which static objects are set up.
    TClassId (*class_id)();
};

// In the order of the scene list. Each class is a StandardScreen, so a scene
// left with Escape goes through the vortex as the plain screen does.
const SceneWindowType SCENE_WINDOW_TYPES[] = {
    {"ScreenVelkors", &Velkors::ClassId},
    {"ScreenCallistraxHome", &CallistraxHome::ClassId},
    {"ScreenBarn", &TheBarn::ClassId},
    {"ScreenMarvenholtsApartment", &MarvenholtsApartment::ClassId},
    {"ScreenCavemen", &Cavemen::ClassId},
    {"ScreenCharlesOrlwick", &CharlesOrlwick::ClassId},
    {"ScreenChinaWall", &ChinaWall::ClassId},
    {"ScreenTellamy", &ThomasTellamy::ClassId},
    {"ScreenEgypt", &Egypt::ClassId},
    {"ScreenFirstComputer", &FirstComputer::ClassId},
    {"ScreenFirstTV", &FirstTV::ClassId},
    {"ScreenQuillmark", &Quillmark::ClassId},
    {"ScreenGrauvelth", &Grauvelth::ClassId},
    {"ScreenStellicksObservatory", &StellicksObservatory::ClassId},
    {"ScreenMoonLanding", &MoonLanding::ClassId},
    {"ScreenVanderlisksAtelier", &VanderlisksAtelier::ClassId},
    {"ScreenSistineChapel", &SistineChapel::ClassId},
    {"ScreenTheGalleon", &TheGalleon::ClassId},
    {"ScreenTitanic", &Titanic::ClassId},
    {"ScreenHorseofTroy", &HorseofTroy::ClassId},
};

} // namespace

// The registered name is the table's own and need not match the class's TYPE_NAME: SistineChapel
// is registered as "ScreenSistineChapel".
void register_scene_window_types(TWindowManager& windows)
{
    for (const SceneWindowType& type : SCENE_WINDOW_TYPES)
        windows.AddWindowType(type.name, type.class_id());
}

} // namespace torvik_interactive
