/*
 * Turns a pair of shader sources into a linked program and remembers where its uniforms are.
 * Build() works on local names and replaces the held program only once linking has succeeded, so a
 * failed rebuild leaves the earlier program and its cached locations in use.
 */
#include "frontend/gl_program.h"

#include <vector>

namespace thumparo {

namespace {

std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' '))
    text.pop_back();
  if (const size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text.empty() ? "no message from the driver" : text;
}

std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when there is no log; at least one zeroed
  // char keeps the text a valid, empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return FirstLine(std::string(text.data()));
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetProgramInfoLog(program, length, nullptr, text.data());
  return FirstLine(std::string(text.data()));
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view name, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const GLchar* text = source.data();
  const GLint length = static_cast<GLint>(source.size());
  // The length is passed because a string_view need not end in a zero.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader " + std::string(name) +
            (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
            " does not compile: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
  if (!vertex) return false;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
  if (!fragment) {
    // The vertex stage is not attached to any program yet, so nothing else would free it.
    glDeleteShader(vertex);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes, on
  // the failure path below too.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = "shader " + std::string(name) + " does not link: " + ProgramLog(program);
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  // Locations belong to one linked program, and the new one may number its uniforms differently.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A location of -1 is kept as well, so an absent uniform is not asked for again.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace thumparo
