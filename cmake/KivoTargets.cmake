# Helpers shared by every target of the project.

set(KIVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# The targets defined in the project's folders (or in `dir` and below, when given), for the passes
# at the end of the configuration.
function(kivo_all_targets out)
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  else()
    set(dir ${PROJECT_SOURCE_DIR})
  endif()
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kivo_all_targets(below ${sub})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Compiler warnings for our own code; errors when KIVO_WARNINGS_AS_ERRORS is on (CI).
function(kivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KIVO_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A unity batch includes the sources like headers; GCC then warns about every class of a source
    # that holds a type from the source's anonymous namespace, which is no fault there.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # Aggregates are built with their leading members given and the rest left to the defaults the
  # type declares (KivoShape{.radius = 8}, GeoPosition{30.05, 31.24}); those defaults are the point of
  # the form, so neither compiler warns about the members left out.
  target_compile_options(${target} PRIVATE -Wno-missing-field-initializers)
  if(KIVO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled Qt and standard headers. The header is named, not given by its path, so neither the
# compile lines nor the generated PCH source depend on where the tree lies: a build in another clone
# of the same sources hits the compiler cache.
# Clang is given the precompiled header by options that the compiler cache understands and rewrites
# below its base folder (a plain -include-pch, no -Xclang prefix and no absolute header path), so a
# second clone of the tree reuses the first one's objects. A precompiled header taken from the cache
# was made in the other clone: it carries no time stamps and holds the text of every header it was
# made from, so it is still valid when that clone has moved or gone. Its own extension keeps the
# driver from taking the previous one as a prefix while it is rebuilt.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(CMAKE_PCH_EXTENSION .kpch)
  set(CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -emit-pch -Xclang -fno-pch-timestamp -Xclang
                                           -fmodules-embed-all-files -include <PCH_HEADER> -x c++-header)
  set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include-pch <PCH_FILE>)
endif()

# Test code (the test executables, their fixtures and fake services, the screenshot programs) is
# compiled without optimisation: it does not ship, it takes about half of a build at -O2, and the
# libraries it tests keep the build's own level, so the suite still runs the program users run.
set(KIVO_TEST_CODE_FLAGS "-O0" CACHE STRING "Compile options of the test code (tests, fake services, screenshot programs)")
# The test code's batches may be sized apart from the program's (both 32 by default).
set(KIVO_TEST_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch of the test code")
function(kivo_test_code target)
  separate_arguments(flags UNIX_COMMAND "${KIVO_TEST_CODE_FLAGS}")
  target_compile_options(${target} PRIVATE ${flags})
  set_target_properties(${target} PROPERTIES KIVO_UNITY_BATCH_SIZE ${KIVO_TEST_UNITY_BATCH_SIZE})
endfunction()

function(kivo_pch target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(${target} PRIVATE <kivo_pch.h>)
endfunction()

# One static library per area: every .cpp below the given folders and the FILES named, except
# platform folders that do not belong to this platform. PCH_FROM names a library of the same flags
# whose precompiled header this one uses instead of making its own.
function(kivo_area_library target)
  cmake_parse_arguments(ARG "" "PCH_FROM" "DIRS;FILES;LIBS;EXCLUDE" ${ARGN})
  set(sources ${ARG_FILES})
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "/linux/")
  else()
    list(FILTER sources EXCLUDE REGEX "/windows/")
  endif()
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${KIVO_GENERATED_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
  # Only the entry leaves the application module: everything else binds inside it (no PLT calls,
  # fewer relocations at load), and unused sections are dropped when it is linked.
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition -ffunction-sections -fdata-sections)
  kivo_warnings(${target})
  if(ARG_PCH_FROM)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
  else()
    kivo_pch(${target})
  endif()
endfunction()
