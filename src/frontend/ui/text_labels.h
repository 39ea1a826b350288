// Pictures of 3D label texts ("X1.2"), drawn white with the bold sans font and tinted when drawn.
// Each text is rendered once and kept while it is shown; texts unseen for a while are let go.
#pragma once

#include <string>
#include <unordered_map>

#include "frontend/gl/gl.h"

typedef struct _TTF_Font TTF_Font;

namespace thumparo {

inline constexpr const char* kLabelFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct LabelPicture {
  GLuint texture = 0;
  float width = 0;      // in capital-letter heights
  float height = 0;     // in capital-letter heights
  float capMiddle = 0;  // from the picture's bottom, in capital-letter heights
};

class TextLabelCache {
 public:
  TextLabelCache() = default;
  ~TextLabelCache();
  TextLabelCache(const TextLabelCache&) = delete;
  TextLabelCache& operator=(const TextLabelCache&) = delete;

  // False with a one-line reason naming the font file when it cannot be opened.
  bool Open(const std::string& fontPath, std::string& error);
  bool IsOpen() const { return font_ != nullptr; }
  // Null texture for an empty text or when the font is not open.
  const LabelPicture& Get(const std::string& text);
  // Lets go of texts not asked for in the last few hundred frames.
  void EndFrame();

 private:
  struct Entry {
    LabelPicture picture;
    long long lastFrame = 0;
  };
  TTF_Font* font_ = nullptr;
  bool ttfStarted_ = false;
  float capHeightPx_ = 1;
  float ascentPx_ = 0;
  long long frame_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  LabelPicture none_;
};

}  // namespace thumparo
