# Every dependency comes from the system's packages (scripts/setup installs them); the web build's
# from the folder scripts/setup web builds.
# mimalloc takes malloc and operator new over for the whole native process (Bullet's and SQLite's
# allocations too): a level built in the memory of the one just destroyed allocates about as
# quickly as in a fresh heap, where glibc's allocator took twice as long. The sanitizers bring
# an allocator of their own, and the web build has its own.
add_library(thumparo_allocator INTERFACE)
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(thumparo_mimalloc_default OFF)
else()
  set(thumparo_mimalloc_default ON)
endif()
option(THUMPARO_MIMALLOC "Allocate with mimalloc (native builds)" ${thumparo_mimalloc_default})

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.10 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
if(THUMPARO_MIMALLOC)
  find_package(mimalloc 2.0 CONFIG REQUIRED)
  target_link_libraries(thumparo_allocator INTERFACE mimalloc)
endif()

if(THUMPARO_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(THUMPARO_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Third-party headers are system headers: their warnings are not ours.
function(thumparo_system_includes target)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(dirs)
    set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
  endif()
endfunction()
thumparo_system_includes(PkgConfig::BULLET)
