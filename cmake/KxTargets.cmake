# kx_library(NAME DIRS d... [INCLUDES i...] [LIBS l...])
# A static library made of every source under the given folders. An empty
# library (a layer not written yet) still exists so dependants link.
function(kx_library name)
  cmake_parse_arguments(K "" "" "DIRS;INCLUDES;LIBS" ${ARGN})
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
  foreach(inc ${K_INCLUDES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/${inc})
  endforeach()
  if(K_LIBS)
    target_link_libraries(${name} PUBLIC ${K_LIBS})
  endif()
endfunction()

# kx_test(NAME SOURCES s... LIBS l...)
# One GoogleTest executable; each of its tests becomes a CTest test.
function(kx_test name)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KX_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KX_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${K_LABELS}" ENVIRONMENT "SDL_AUDIODRIVER=dummy")
endfunction()
