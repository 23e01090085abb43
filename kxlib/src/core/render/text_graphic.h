#pragma once
// TTextGraphic: laid-out marked-up text drawn with a vector font.
//
// First cut: the line-wrap switch the configuration sets.

class TTextGraphic {
public:
    // Set by the configuration key "legacylinewrap" (any value); never cleared.
    static bool mLegacyLineWrap;
};
