#pragma once
// The one font family that covers Latin, kana, hangul and kanji: Noto Sans CJK as the build
// ships it, cut to the game's glyphs (through fontconfig only when that file is missing; the
// page has no other). Each face is opened once and set to
// the size asked for, so a dozen label sizes cost one face of the large CJK file. SDL_ttf has no
// fallback font, so the face of the text's language draws all of it.
#include <map>
#include <optional>
#include <string>
#include <utility>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextLanguage { English, Japanese, Korean };

struct FontFace {
  std::string file;
  int index = 0;  // face inside a .ttc collection
};

class FontLibrary {
 public:
  // The language whose face labels use unless they name their own.
  static TextLanguage language();
  static void SetLanguage(TextLanguage language);

  // The resource file of the build's subset of a language's face (every glyph of the game's
  // texts), and that file under the resource roots when it is there.
  static const char* SubsetResource(TextLanguage language);
  static std::optional<FontFace> FindShippedSubset(TextLanguage language);
  // The system's full face of a language, through fontconfig (none on the web).
  static std::optional<FontFace> FindSystemFace(TextLanguage language);
  // The face file of a language, looked up once: the shipped subset, else the system's face.
  static std::optional<FontFace> FindFace(TextLanguage language);
  // The language's open font set to this pixel size (em), or null (logged once) when there is
  // none. The font is shared: use it before asking for another size.
  static TTF_Font* Get(TextLanguage language, int pixelSize);
  // Faces open now (tests, memory checks).
  static int openFaceCount();
  // Closes every font (before TTF_Quit, or in tests).
  static void CloseAll();

 private:
  static inline TextLanguage s_language = TextLanguage::English;
  struct OpenFace {
    TTF_Font* font = nullptr;
    int size = 0;
  };
  // By face (file and index); a null font remembers that the face would not open.
  static inline std::map<std::pair<std::string, int>, OpenFace> s_fonts;
  static inline std::map<int, std::optional<FontFace>> s_faces;
};

}  // namespace engine
