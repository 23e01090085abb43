#include "core/render/text_graphic.h"

bool TTextGraphic::mLegacyLineWrap = false;
