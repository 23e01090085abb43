// Linked into the test programs that draw with OpenGL. Mesa's software
// renderer compiles shaders to machine code at run time; what it allocates
// from that code has no stack a leak report could name or a suppression could
// match, so leak checking is off in these programs. Every other sanitizer
// check stays on.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
