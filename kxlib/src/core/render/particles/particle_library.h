#pragma once
// The built-in particle library, the Lua source of particle_library.lua
// compiled into the program as text by the build. Every particle system runs
// it under the chunk name "particles.lua" before its effect script.

extern const char kParticleLibraryText[];
