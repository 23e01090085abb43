#pragma once
// The configuration file "::assets/settings.xml": each child element of the
// element "settings" is one configuration entry, its name the key and its
// text the value. The platform applies the entries with SetConfig, in
// document order, at its step of the start-up; this reader knows nothing of
// the configuration map, so the kernel stays below the platform.

#include "core/base/str.h"

#include <utility>
#include <vector>

constexpr char kSettingsFile[] = "::assets/settings.xml";

// The entries of a settings file in document order; empty when the file is
// missing or has no "settings" element.
std::vector<std::pair<str, str>> kxReadSettingsFile(const char* name = kSettingsFile);
