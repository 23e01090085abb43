#pragma once
// The built-in particle library, the Lua source of particle_library.lua
// kept in the program as text (particle_library_text.cpp, written by
// tools/embed_particle_library.py). Every particle system runs it under the
// chunk name "particles.lua" before its effect script.

extern const char kParticleLibraryText[];
