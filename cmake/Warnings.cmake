# Our own code builds with many warnings; third-party headers are included as system headers.
# Warnings are errors in the project's presets and CI (THUMPARO_WARNINGS_AS_ERRORS=ON there),
# not in a plain configure by someone else: a packager's compiler or flags (-O3) may warn where
# ours do not, and that must not stop the build.
option(THUMPARO_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(thumparo_warnings INTERFACE)
target_compile_options(thumparo_warnings INTERFACE
  -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Clang has no local-only form (its -Wshadow also flags parameters named as fields).
  target_compile_options(thumparo_warnings INTERFACE -Wshadow=local)
endif()
if(THUMPARO_WARNINGS_AS_ERRORS)
  target_compile_options(thumparo_warnings INTERFACE -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlapping copies inside std::string's own code at -O3 (a known false
    # positive); it stays a warning.
    target_compile_options(thumparo_warnings INTERFACE -Wno-error=restrict)
  endif()
endif()
