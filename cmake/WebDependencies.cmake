# The web build's libraries: static, built by scripts/web/build-deps.sh from Debian's source
# packages into one folder (THUMPARO_WEB_DEPS). The targets carry the names the native
# packages give, so the layers' CMake files are the same for both builds. WebGL2 needs no
# OpenGL library, and a tab has no threads.
set(THUMPARO_WEB_DEPS "" CACHE PATH "The web libraries' folder (scripts/setup web builds it)")
if(NOT EXISTS "${THUMPARO_WEB_DEPS}/.complete")
  message(FATAL_ERROR "THUMPARO_WEB_DEPS ('${THUMPARO_WEB_DEPS}') is not a finished web libraries "
                      "folder: run scripts/setup web")
endif()

function(thumparo_web_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;DEPENDS")
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${arg_LIBS})
    set(file "${THUMPARO_WEB_DEPS}/lib/lib${lib}.a")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "the web libraries' folder lacks ${file}: run scripts/setup web")
    endif()
    list(APPEND libs "${file}")
  endforeach()
  set(includes "${THUMPARO_WEB_DEPS}/include")
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${THUMPARO_WEB_DEPS}/include${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${libs};${arg_DEPENDS}"
    INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endfunction()

thumparo_web_library(glm::glm)
thumparo_web_library(nlohmann_json::nlohmann_json)
thumparo_web_library(Threads::Threads)
thumparo_web_library(SQLite::SQLite3 LIBS sqlite3)
thumparo_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath
  INCLUDES /bullet)
thumparo_web_library(ZLIB::ZLIB LIBS z)
thumparo_web_library(PNG::PNG LIBS png16 DEPENDS ZLIB::ZLIB)
thumparo_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES /SDL2)
thumparo_web_library(SDL2_ttf::SDL2_ttf LIBS SDL2_ttf harfbuzz freetype INCLUDES /SDL2
  DEPENDS SDL2::SDL2 ZLIB::ZLIB)
thumparo_web_library(OpenGL::GL)

# Throws are real exceptions (emscripten's default turns each into an abort). libc++ 13 has
# coroutines only under std::experimental: web/compat maps the standard names onto them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
