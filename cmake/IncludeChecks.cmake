# Three checks of the includes and links, all in CTest:
# - include.layers: no folder of src/ includes one above it in the layer order of
#   docs/architecture.md, and no two folders include each other (CheckIncludeLayers.cmake);
# - include.headers_alone: every header of a library target compiles on its own, with that
#   target's include paths, definitions and warnings. Each header gets a source file of one
#   include line in thumparo_header_check, which only this test builds; the build keeps the
#   results, so a run after the first compiles only the headers that changed;
# - include.links_alone: every library links on its own links alone (thumparo_link_check).

add_custom_target(thumparo_header_check)

# The headers of `target`'s folders, each compiled alone with what `target` compiles with.
function(thumparo_check_headers target)
  if(NOT THUMPARO_BUILD_TESTS OR EMSCRIPTEN)
    return()
  endif()
  set(globs)
  foreach(folder IN LISTS ARGN)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${globs})
  if(NOT headers)
    return()
  endif()
  set(sources)
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "\\.h$" ".cpp" source ${header})
    set(source ${PROJECT_BINARY_DIR}/header_check/${source})
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
    list(APPEND sources ${source})
  endforeach()
  set(check ${target}_headers)
  add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${check} PRIVATE ${target}
    $<TARGET_PROPERTY:${target},LINK_LIBRARIES> thumparo_warnings)
  target_compile_definitions(${check} PRIVATE
    $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  add_dependencies(thumparo_header_check ${check})
endfunction()

if(THUMPARO_BUILD_TESTS AND NOT EMSCRIPTEN)
  enable_testing()
  add_test(NAME include.layers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake)
  set(keep_going)  # every header that fails, not only the first
  if(CMAKE_GENERATOR MATCHES "Ninja")
    set(keep_going -- -k 0)
  elseif(CMAKE_GENERATOR MATCHES "Makefiles")
    set(keep_going -- -k)
  endif()
  add_test(NAME include.headers_alone
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target thumparo_header_check -j 3
      ${keep_going})
  set_tests_properties(include.headers_alone PROPERTIES TIMEOUT 300)
  add_test(NAME include.links_alone
    COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target thumparo_link_check -j 3
      ${keep_going})
  set_tests_properties(include.links_alone PROPERTIES TIMEOUT 300)

  # The layer check on small planted trees: each case's tree under tests/include_check/ and the
  # line the check must print for it.
  set(cases
    "upward|src/level/boss.cpp:1: includes level_ui/in_game.h: level_ui/ is not below level/"
    "beside|src/menu/shop.cpp:1: includes level_ui/in_game.h: level_ui/ is not below menu/"
    "cycle|folders include each other: level/ -> level_ui/ \\(src/level/boss.cpp:1\\) -> level/ \\(src/level_ui/in_game.cpp:1\\)"
    "room_above|src/content/level/builder.cpp:1: includes app/bot/bot.h: app/ is not below content/"
    "unlisted|src/extras/thing.cpp: its folder extras/ is in no layer"
    "clean|no upward include, no cycle")
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 case)
    list(GET entry 1 expected)
    add_test(NAME include.layers_catches.${case}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
        -DSRC_DIR=${PROJECT_SOURCE_DIR}/tests/include_check/${case}/src
        -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake)
    set_tests_properties(include.layers_catches.${case} PROPERTIES
      PASS_REGULAR_EXPRESSION "${expected}")
  endforeach()
endif()

# Each library links with only the targets it names: a program of every object of `target`
# (whole archive), on `target`'s own links, fails to link on a call into a folder it may not use,
# even one the whole game happens to pull in from elsewhere. The include.links_alone test builds
# them.
add_custom_target(thumparo_link_check)
function(thumparo_check_links target)
  if(NOT THUMPARO_BUILD_TESTS OR EMSCRIPTEN)
    return()
  endif()
  set(check ${target}_alone)
  add_executable(${check} EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/link_alone_main.cpp)
  target_link_libraries(${check} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  add_dependencies(thumparo_link_check ${check})
endfunction()
