/*
 * Builds GL programs from source text, or from the driver's own binary that an earlier run left on
 * disk. Build turns the name, the sources and the driver's strings into a file name and tries
 * LoadKept; when that gives 0 it compiles, links and passes the result to Keep. The folder in
 * gKeptFolder is shared by all programs, and while it is empty no file is looked for or written.
 * Trouble with a kept file stays silent, so only a failed compile or link reaches the caller's
 * error. Building, looking up uniforms and destroying a program need the GL context current.
 */
#include "frontend/gl/gl_program.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/data/file_access.h"

namespace thumparo {

namespace {

std::filesystem::path gKeptFolder;

// A kept file is these 8 bytes, then the binary format as 4 bytes in the machine's own order, then
// the driver's bytes from offset 12. A changed layout needs a changed magic, so that LoadKept
// turns the old files down.
constexpr std::array<char, 8> kKeptMagic = {'T', 'H', 'P', 'R', 'O', 'G', '0', '1'};
constexpr size_t kKeptHeader = kKeptMagic.size() + sizeof(uint32_t);
constexpr std::uintmax_t kMaxKeptBytes = 64u << 20;  // a driver's program is far smaller

std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\0' || text.back() == ' '))
    text.pop_back();
  if (const size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text.empty() ? "no message from the driver" : text;
}

// The length GL reports includes the closing NUL and is 0 without a log. The buffer holds at least
// one zeroed char, so it reads as a terminated string either way.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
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

// glGetString gives null on an error, and a string_view must not be made from a null pointer.
std::string_view GlText(GLenum what) {
  const auto* text = reinterpret_cast<const char*>(glGetString(what));
  return text ? text : "";
}

// The shaders are written for GL 3.3 core and kept within what GLES 3.0 (WebGL2) takes: on an ES
// context only the first line and the precisions differ.
std::string ForThisContext(std::string_view source) {
  constexpr std::string_view kCore = "#version 330 core";
  if (!GlText(GL_VERSION).starts_with("OpenGL ES") || !source.starts_with(kCore))
    return std::string(source);
  return "#version 300 es\nprecision highp float;\nprecision highp int;" +
         std::string(source.substr(kCore.size()));
}

// Returns a shader the caller must delete, or 0 with the error set and nothing left behind.
GLuint Compile(GLenum stage, std::string_view written, std::string_view name, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const std::string source = ForThisContext(written);
  const GLchar* text = source.data();
  const GLint length = static_cast<GLint>(source.size());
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

uint64_t Fnv1a(uint64_t hash, std::string_view text) {
  for (const char c : text) {
    // Char may be signed: without the cast a byte above 127 would be sign-extended and flip the
    // hash's upper bits too.
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash ^ 0xff;  // a separator, so ("ab", "c") and ("a", "bc") differ
}

// The file a program is kept in: a driver, or a source, of its own gets a file of its own.
std::filesystem::path KeptFile(std::string_view name, std::string_view vertexSource,
                               std::string_view fragmentSource) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const std::string_view part : {name, vertexSource, fragmentSource, GlText(GL_VENDOR),
                                      GlText(GL_RENDERER), GlText(GL_VERSION)})
    hash = Fnv1a(hash, part);
  char digits[17];
  // Padded to exactly 16 digits, which with the NUL fill the array. ForgetOthers relies on this
  // fixed width to recognise kept files.
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return gKeptFolder / (std::string(name) + "-" + digits + ".bin");
}

// WebGL has no program binaries: even asking for their formats is an error there.
bool KeepsBinaries() {
  return GlText(GL_VERSION).find("WebGL") == std::string_view::npos;
}

bool DriverTakes(GLenum format) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
  if (count <= 0) return false;
  std::vector<GLint> formats(static_cast<size_t>(count));
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  for (const GLint known : formats)
    if (static_cast<GLenum>(known) == format) return true;
  return false;
}

// The kept program, linked, or 0 when there is none the driver takes.
GLuint LoadKept(const std::filesystem::path& file) {
  // Whatever stands under the name (a FIFO, a device, a huge file) is skipped, never waited on.
  std::string bytes, ignored;
  if (!ReadRegularFile(file, kMaxKeptBytes, bytes, ignored)) return 0;
  // The size test comes first, so the comparison has its 8 bytes to read. A file of 12 bytes or
  // fewer has no program after its header.
  if (bytes.size() <= kKeptHeader ||
      !std::equal(kKeptMagic.begin(), kKeptMagic.end(), bytes.begin()))
    return 0;
  uint32_t format = 0;
  std::memcpy(&format, bytes.data() + kKeptMagic.size(), sizeof format);
  if (!DriverTakes(format)) return 0;  // another driver's, which would be an error to pass on
  const GLuint program = glCreateProgram();
  glProgramBinary(program, format, bytes.data() + kKeptHeader,
                  static_cast<GLsizei>(bytes.size() - kKeptHeader));
  // A driver may refuse a binary even in a format it lists, and says so through the link status.
  // Returning 0 then sends Build back to the sources.
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  glDeleteProgram(program);
  return 0;
}

// One kept file a program: the one its sources had before goes when it is kept anew.
void ForgetOthers(const std::filesystem::path& file, std::string_view name) {
  const std::string prefix = std::string(name) + "-";
  constexpr size_t kDigits = 16;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ignored)) {
    const std::string other = entry.path().filename().string();
    // The exact length protects programs whose names share a beginning: for "sky", a file
    // "sky-dome-" plus 16 digits and ".bin" starts with "sky-" too but is longer, so it stays.
    if (entry.path() != file && other.size() == prefix.size() + kDigits + 4 &&
        other.starts_with(prefix) && other.ends_with(".bin"))
      std::filesystem::remove(entry.path(), ignored);
  }
}

// Best effort: written aside and renamed into place, so a reader never sees half a file, and
// only over a kept file or nothing.
void Keep(GLuint program, const std::filesystem::path& file, std::string_view name) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  std::vector<char> bytes(kKeptHeader + static_cast<size_t>(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + kKeptHeader);
  // A failed call leaves written at 0, so this also catches errors, and no partial program is
  // stored.
  if (written != length) return;
  const uint32_t stored = format;
  std::copy(kKeptMagic.begin(), kKeptMagic.end(), bytes.begin());
  std::memcpy(bytes.data() + kKeptMagic.size(), &stored, sizeof stored);
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::string refused;
  // Older files are removed only once the new one is in place; a refused write leaves them alone.
  if (!ReplaceFile(file, {bytes.data(), bytes.size()}, refused)) return;
  ForgetOthers(file, name);
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

// A failed build leaves the object as it was: the earlier program and its uniform locations are
// replaced only after the new program has linked, so the old one can still be used.
bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string& error) {
  // From here on an empty path means this program is neither loaded nor kept.
  const std::filesystem::path kept = gKeptFolder.empty() || !KeepsBinaries()
                                         ? std::filesystem::path()
                                         : KeptFile(name, vertexSource, fragmentSource);
  GLuint program = kept.empty() ? 0 : LoadKept(kept);
  if (!program) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fragment) {
      glDeleteShader(vertex);
      return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // The hint takes effect at the next link, so it must be set before glLinkProgram.
    if (!kept.empty()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program, so
    // the failure path below need not touch them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      error = "shader " + std::string(name) + " does not link: " + ProgramLog(program);
      glDeleteProgram(program);
      return false;
    }
    if (!kept.empty()) Keep(program, kept, name);
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  // Locations belong to one linked program; an old one could name a different uniform in the new
  // program.
  uniforms_.clear();
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto found = uniforms_.find(name);
  if (found != uniforms_.end()) return found->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A location of -1 is stored as well, so a missing uniform costs one driver lookup per build,
  // not one per call.
  uniforms_.emplace(name, location);
  return location;
}

void KeepProgramsIn(std::filesystem::path folder) {
  gKeptFolder = std::move(folder);
}

std::filesystem::path DefaultProgramFolder() {
  // A relative value counts as unset: XDG_CACHE_HOME="cache" falls through to HOME.
  const auto absolute = [](const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
  };
  if (const std::filesystem::path cache = absolute("XDG_CACHE_HOME"); !cache.empty())
    return cache / "thumparo" / "programs";
  if (const std::filesystem::path home = absolute("HOME"); !home.empty())
    return home / ".cache" / "thumparo" / "programs";
  return {};
}

}  // namespace thumparo
