# Every dependency comes from the system's packages (scripts/setup installs them); the web build's
# from the folder scripts/setup web builds.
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
