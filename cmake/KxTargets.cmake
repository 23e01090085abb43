# kx_library(NAME [UNITY] DIRS d... [INCLUDES i...] [LIBS l...])
# A static library made of every source under the given folders. An empty
# library (a layer not written yet) still exists so dependants link. A UNITY
# library compiles its sources in batches of one unit each, which halves
# what it costs to build; its files must then not define file-local names
# that another of its files defines too.
function(kx_library name)
  cmake_parse_arguments(K "UNITY" "" "DIRS;INCLUDES;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${K_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  if(K_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
  foreach(inc ${K_INCLUDES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/${inc})
  endforeach()
  if(K_LIBS)
    target_link_libraries(${name} PUBLIC ${K_LIBS})
  endif()
endfunction()

# kx_test(NAME [GL | WINDOW] [SEPARATE] SOURCES s... LIBS l...
#         [LABELS l...] [COST N])
# One GoogleTest executable; each of its test suites becomes a CTest test
# that runs the suite's tests in one process (see cmake/KxSuiteTests.cmake):
# a process's start (the sanitizers', a drawing context, the scene tests'
# driver) is paid once per suite, not once per test, and every suite name
# must be unique across the programs. GL marks a program that draws with
# OpenGL (see tests/support/gl_leak_check.cpp); WINDOW one that opens the
# game's window in some tests but keeps leak checking (see
# tests/support/keep_gl_driver.cpp). COST ranks a program's suites among the
# others where CTest has no times of its own yet (a fresh build; without it,
# a suite's cost is its number of tests): the costliest start first, so that
# a long test does not start last on a machine of few cores.
function(kx_test name)
  cmake_parse_arguments(K "GL;WINDOW;SEPARATE" "COST" "SOURCES;LIBS;LABELS" ${ARGN})
  if(K_GL)
    list(APPEND K_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/gl_leak_check.cpp)
  endif()
  if(K_WINDOW AND KX_SANITIZE)
    list(APPEND K_SOURCES ${PROJECT_SOURCE_DIR}/tests/support/keep_gl_driver.cpp)
    list(APPEND K_LIBS ${CMAKE_DL_LIBS})
  endif()
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest GTest::gtest_main)
  # What GoogleTest's macros expand to costs more to compile than most tests
  # themselves, and a unit shares it across all the tests it holds: a
  # program's sources compile as batches of one unit each, unless it is
  # SEPARATE (its files keep helpers of the same names to themselves).
  if(NOT K_SEPARATE)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # GCC takes a source included into a batch for a header, and warns of
    # every test fixture of an anonymous namespace as if it were in one.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
  # A test's own code is set-up and comparisons, and its tables of cases
  # cost the optimiser and full debug information more than the rest of the
  # build; what it calls (the engine and the game) keeps the build's flags.
  # Instrumented for the sanitizers, it is built unoptimised: -O1 triples
  # what such a unit costs to compile, and the checks stay.
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    if(KX_SANITIZE)
      target_compile_options(${name} PRIVATE -O0 -g1)
    else()
      target_compile_options(${name} PRIVATE -O1 -g1)
    endif()
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    KX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  set(properties "ENVIRONMENT [==[SDL_AUDIODRIVER=dummy]==]")
  if(K_LABELS)
    string(APPEND properties " LABELS [==[${K_LABELS}]==]")
  endif()
  kx_discover_suites(${name} "${properties}" "${K_COST}")
endfunction()

# kx_discover_suites(NAME PROPERTIES COST)
# As gtest_discover_tests(... DISCOVERY_MODE PRE_TEST), but one CTest test
# per test suite; PROPERTIES is the text set_tests_properties takes after
# its PROPERTIES keyword, values in [==[ ]==] brackets; COST, when not
# empty, every suite's cost.
function(kx_discover_suites name properties cost)
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites)
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(program [===[$<TARGET_FILE:${name}>]===])
if(EXISTS \"\${program}\")
  if(NOT EXISTS [===[${base}_tests.cmake]===] OR
     NOT [===[${base}_tests.cmake]===] IS_NEWER_THAN \"\${program}\" OR
     NOT [===[${base}_tests.cmake]===] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    set(KX_PROGRAM \"\${program}\")
    set(KX_TESTS_FILE [===[${base}_tests.cmake]===])
    set(KX_PROPERTIES [===[${properties}]===])
    set(KX_COST [===[${cost}]===])
    include([===[${PROJECT_SOURCE_DIR}/cmake/KxSuiteTests.cmake]===])
  endif()
  include([===[${base}_tests.cmake]===])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# kx_programs()
# Each NAME.cpp of the calling folder is a program of one source file,
# linked with the engine and built into build/bin.
function(kx_programs)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE kxengine)
  endforeach()
endfunction()

# kx_embed_text(TARGET FILE HEADER SYMBOL)
# Compiles a text file of the source tree into TARGET as the character array
# SYMBOL, which HEADER declares; changing the file reconfigures. The text
# must not hold "@NAME@" (configure_file would replace it) nor ")kxembed".
function(kx_embed_text target file header symbol)
  set(path ${PROJECT_SOURCE_DIR}/${file})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} KX_EMBED_TEXT)
  set(KX_EMBED_SOURCE ${file})
  set(KX_EMBED_HEADER ${header})
  set(KX_EMBED_SYMBOL ${symbol})
  set(out ${CMAKE_BINARY_DIR}/generated/${symbol}.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/embedded_text.cpp.in ${out} @ONLY)
  target_sources(${target} PRIVATE ${out})
endfunction()
