// A linked GL shader program. Build() compiles and links the two stages and reports a failure in
// one line naming the program and the stage, with the driver's first message line.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/gl.h"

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
  GLuint Id() const { return program_; }
  // -1 for a uniform the program lacks (the driver may drop unused ones); looked up once.
  GLint Uniform(const char* name);

 private:
  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace thumparo
