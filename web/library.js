// The page's own additions to emscripten's JavaScript library.
mergeInto(LibraryManager.library, {
  // WebGL keeps no program binaries: the calls that would keep or load one do nothing (the game
  // asks how many binary formats there are first, and WebGL says none). SDL's audio needs two
  // helpers that emscripten 3.1.6 leaves out unless something asks for them: this does.
  glProgramParameteri__deps: ['$autoResumeAudioContext', '$dynCall'],
  glProgramParameteri: function (program, name, value) {},
  glGetProgramBinary: function (program, size, length, format, binary) {
    if (length) HEAP32[length >> 2] = 0;
  },
  glProgramBinary: function (program, format, binary, length) {}
});
