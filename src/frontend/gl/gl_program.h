// A linked GL shader program. Build() compiles and links the two stages and reports a failure in
// one line naming the program and the stage, with the driver's first message line.
//
// Linked programs may be kept between runs in the driver's own binary form (KeepProgramsIn), so
// a later start skips the driver's shader compiler, whose first use alone costs milliseconds. A
// kept program is found by its name, its sources and the driver's name and version, one file a
// name (sources that changed replace the file kept for the old ones); one the driver refuses
// (another driver, a damaged or cut-short file) is compiled from its sources again and kept
// anew. Keeping is a speed-up only: a folder that cannot be made or written keeps nothing and
// fails nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/gl/gl.h"

namespace thumparo {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string& error);
  void Use() const { glUseProgram(program_); }
  // -1 for a uniform the program lacks (the driver may drop unused ones); looked up once.
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

// Where Build() keeps linked programs from now on (empty: nowhere, the start). Set it on the
// thread that builds, before building.
void KeepProgramsIn(std::filesystem::path folder);

// The user's cache folder for programs: $XDG_CACHE_HOME/thumparo/programs, else
// $HOME/.cache/thumparo/programs; empty when neither is set to an absolute path.
std::filesystem::path DefaultProgramFolder();

}  // namespace thumparo
