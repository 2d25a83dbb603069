# Helpers shared by every target of the project.

set(KIVO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Compiler warnings for our own code; errors when KIVO_WARNINGS_AS_ERRORS is on (CI).
function(kivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KIVO_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Precompiled Qt and standard headers.
function(kivo_pch target)
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/kivo_pch.h)
endfunction()

# One static library per area: every .cpp below the given folders, except platform folders
# that do not belong to this platform.
function(kivo_area_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS;EXCLUDE" ${ARGN})
  set(sources)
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
  kivo_warnings(${target})
  kivo_pch(${target})
endfunction()
