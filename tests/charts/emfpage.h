// Records what the paragraph engine draws on a page as an enhanced metafile
// and reads it back: every text output with its position, its bytes and the
// text colour in force, and every stretched picture's rectangle.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace emfpage {

struct TextOut {
  int x, y;
  std::string text;
  COLORREF color;
};

struct Page {
  std::vector<TextOut> texts;
  std::vector<RECT> pictures;  // logical destination rectangles
  std::string AllText() const {
    std::string all;
    for (const TextOut& t : texts) all += t.text;
    return all;
  }
};

// A metafile context of an A4 page, referring to the screen.
class Recorder {
 public:
  Recorder() {
    RECT frame = {0, 0, 21000, 29700};  // 0.01 mm
    m_dc = ::CreateEnhMetaFileA(nullptr, nullptr, &frame, nullptr);
  }
  ~Recorder() {
    if (m_dc) ::DeleteEnhMetaFile(::CloseEnhMetaFile(m_dc));
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  HDC Dc() const { return m_dc; }

  // Ends the recording and reads it; the recorder is spent afterwards.
  Page Finish() {
    Page page;
    HENHMETAFILE file = ::CloseEnhMetaFile(m_dc);
    m_dc = nullptr;
    if (file == nullptr) return page;
    State state{&page, RGB(0, 0, 0)};
    ::EnumEnhMetaFile(nullptr, file, &Recorder::Record, &state, nullptr);
    ::DeleteEnhMetaFile(file);
    return page;
  }

 private:
  struct State {
    Page* page;
    COLORREF color;
  };

  // Symbol fonts record their bytes as U+F000 + byte; the others as the
  // Windows-1252 character of the byte.
  static std::string Bytes(const WCHAR* text, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      WCHAR wc = text[i];
      if (wc >= 0xF000 && wc <= 0xF0FF) {
        bytes += (char)(wc - 0xF000);
      } else {
        char c = '?';
        ::WideCharToMultiByte(1252, 0, &wc, 1, &c, 1, nullptr, nullptr);
        bytes += c;
      }
    }
    return bytes;
  }

  static int CALLBACK Record(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    State* state = reinterpret_cast<State*>(context);
    switch (record->iType) {
      case EMR_SETTEXTCOLOR:
        state->color = reinterpret_cast<const EMRSETTEXTCOLOR*>(record)->crColor;
        break;
      case EMR_EXTTEXTOUTW: {
        const EMREXTTEXTOUTW* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const WCHAR* text =
            reinterpret_cast<const WCHAR*>(reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
        state->page->texts.push_back({out->emrtext.ptlReference.x, out->emrtext.ptlReference.y,
                                      Bytes(text, (int)out->emrtext.nChars), state->color});
        break;
      }
      case EMR_EXTTEXTOUTA: {
        const EMREXTTEXTOUTA* out = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        const char* text = reinterpret_cast<const char*>(record) + out->emrtext.offString;
        state->page->texts.push_back({out->emrtext.ptlReference.x, out->emrtext.ptlReference.y,
                                      std::string(text, out->emrtext.nChars), state->color});
        break;
      }
      case EMR_STRETCHDIBITS: {
        const EMRSTRETCHDIBITS* out = reinterpret_cast<const EMRSTRETCHDIBITS*>(record);
        state->page->pictures.push_back({out->xDest, out->yDest, out->xDest + out->cxDest, out->yDest + out->cyDest});
        break;
      }
      default: break;
    }
    return 1;
  }

  HDC m_dc = nullptr;
};

}  // namespace emfpage
