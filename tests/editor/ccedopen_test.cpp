// Files written the way other programs write them - Windows-Arabic text with
// French letters, the euro sign, the oe ligature and control bytes, and
// random bytes - opened in every editor format and saved unedited: the bytes
// come back, or the open told the first character it could not keep and how
// many there are, and the save over the file was refused. README's table of
// what each format's reader cannot keep is the one this test makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lib/editor/cceditbf.h"
#include "lib/editor/ccedunkp.h"
#include "tests/editor/edtestutl.h"
#include "tests/support/diagcapture.h"

namespace {

const int kFormats[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};
const int kMls = CCEditBuffer::FORMAT_4108, kMarked = CCEditBuffer::FORMAT_4105;

// Natively every file; under Wine, where a load and a save take about a
// tenth of a second of file calls, a share of them.
#ifdef _WIN32
const bool kSample = true;
#else
const bool kSample = false;
#endif

// Windows-Arabic words and French ones, numbers, signs, control bytes and
// line ends, as a Windows program writes them: the euro sign is 80, the oe
// ligature 9C, the French letters E0-F4.
std::string TextLike(std::mt19937& random) {
  static const char* const kPieces[] = {
      "\xC7\xE1\xD3\xE1\xC7\xE3", "\xDF\xCA\xC7\xC8", "\xDA\xE1\xED\xDF\xE3", "\xDD\xED", "hello", "Version 2.5",
      "100", "(beta)", "c\x9Cur", "100\x80", "\xE0 la fa\xE7on", "\xE9l\xE8ve", "h\xF4tel", "\x01", "\x07",
      "\x1B", " ", " ", "\r\n", ".", ","};
  std::string out;
  const int pieces = 3 + (int)(random() % 12);
  for (int i = 0; i < pieces; ++i) out += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
  return out;
}

std::string RandomBytes(std::mt19937& random) {
  std::string out(1 + random() % 40, '\0');
  for (char& c : out) c = (char)(random() % 256);
  return out;
}

class EditorOpenTest : public TempFilesTestBase {
 protected:
  // What a program of the format writes in front of its text: 4105's marker
  // (for a share of the files: its reader reads a file without it too), the
  // MLS header of 4108, without which its reader reads nothing.
  std::string Header(int format, bool marked) {
    if (format == kMarked && marked) return "/Far/";
    if (format != kMls) return "";
    if (m_mlsHeader.empty()) {
      std::string stored;
      EXPECT_TRUE(CCEditBuffer::EncodeEditorText("a", 1, Path("header").c_str(),
                                                 CCEditBuffer::FormatToConvType(kMls, 0), 0, 0, 0, &stored));
      m_mlsHeader = stored.substr(0, 400);
    }
    return m_mlsHeader;
  }

  // The characters of a stored document as this test counts them, and where
  // each begins: the header and 4105's markers are no characters, and each
  // line end (CR LF, CR or LF) is one, outside the MLS cells.
  struct Characters {
    std::vector<int> units;
    std::vector<size_t> offsets;
  };
  static Characters CharactersOf(int format, const std::string& bytes) {
    Characters out;
    size_t i = format == kMls && bytes.compare(0, 8, "MLS 2.00") == 0 ? std::min<size_t>(400, bytes.size()) : 0;
    while (i < bytes.size()) {
      if (format == kMarked && (bytes.compare(i, 5, "/Far/") == 0 || bytes.compare(i, 5, "/Lat/") == 0)) {
        i += 5;
        continue;
      }
      out.offsets.push_back(i);
      if (format != kMls && (bytes[i] == '\r' || bytes[i] == '\n')) {
        out.units.push_back(256);
        i += bytes.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        continue;
      }
      out.units.push_back((unsigned char)bytes[i++]);
    }
    return out;
  }

  static size_t CommonLength(const std::vector<int>& a, const std::vector<int>& b) {
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
      for (size_t j = b.size(); j-- > 0;)
        table[i][j] = a[i] == b[j] ? table[i + 1][j + 1] + 1 : std::max(table[i + 1][j], table[i][j + 1]);
    return table[0][0];
  }

  std::string m_mlsHeader;
};

// The three files: Windows Arabic keeps the Arabic but neither the
// oe, the euro sign nor the accented letters; 4099 and 4102 lose a byte too.
TEST_F(EditorOpenTest, TheOpenTellsTheFirstCharacterItCannotKeepAndHowMany) {
  const struct {
    int format;
    const char* bytes;
    long long offset;
    long long count;
  } cases[] = {
      {4100, "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3", 1, 2},
      {4100, "\xE0 la fa\xE7on", 0, 2},
      {4100, "100 \xC7\xE1\xD3\xE1\xC7\xE3\r\nabc", -1, 0},
      {4099, "\xA7\x9D\xB8", 0, 3},
      {4102, "\xD2\xF8\xF0", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << Hex(c.bytes));
    ASSERT_TRUE(m_folder.Store("doc.txt", c.bytes));
    CCEditBuffer buffer(nullptr, 0);
    ASSERT_TRUE(buffer.SetDocument(Path("doc.txt").c_str(), c.format, 0));
    DiagCapture diag;
    ASSERT_EQ(1, buffer.LoadFile());
    const CCEditUnkept& unkept = buffer.GetUnkept();
    EXPECT_EQ(c.offset, unkept.GetOffset());
    EXPECT_EQ(c.count, unkept.GetCount());
    if (c.count == 0) {
      EXPECT_EQ(0, diag.Failures());
      EXPECT_EQ(1, buffer.IsSaved());
      EXPECT_EQ(1, buffer.Save());
      continue;
    }
    EXPECT_EQ((unsigned char)c.bytes[c.offset], unkept.GetByte());
    EXPECT_TRUE(diag.Contains("cannot keep every character")) << Hex(c.bytes);
    EXPECT_TRUE(diag.Contains("Characters not kept : " + std::to_string(c.count)));
    EXPECT_EQ(0, buffer.IsSaved());
    // The save over the file is refused with the same report, the file as
    // it was; under another name the text is saved.
    EXPECT_EQ(0, buffer.Save());
    EXPECT_EQ(Hex(c.bytes), Hex(m_folder.Load("doc.txt")));
    EXPECT_EQ(0, buffer.SaveAs(Path("doc.txt").c_str(), c.format, 0));
    EXPECT_EQ(1, buffer.SaveAs(Path("copy.txt").c_str(), c.format, 0));
    EXPECT_EQ(1, buffer.IsSaved());
    EXPECT_EQ(1, buffer.Save());
  }
}

// The save over a file the open reported is refused under every name of
// that file, the file left as it was; a save to another file goes through.
TEST_F(EditorOpenTest, TheSaveOverAReportedFileIsRefusedUnderEveryNameOfIt) {
  // Windows Arabic with a euro sign and French letters.
  const std::string file = "\xC7\xE1\xD3\xE1\xC7\xE3 100\x80 \xE0 la fa\xE7on \xE9l\xE8ve";
  const DocumentNames names = MakeDocumentWithLongNames(m_folder, file);
  CCEditBuffer buffer(nullptr, 0);
  ASSERT_TRUE(buffer.SetDocument(names.path.c_str(), 4100, 0));
  {
    DiagCapture diag;
    ASSERT_EQ(1, buffer.LoadFile());
  }
  ASSERT_FALSE(buffer.GetUnkept().KeepsAll());
  const CurrentFolderScope current(names.folder);
  ASSERT_TRUE(current.Changed());
  ExpectRefusedUnderEachName(m_folder, names, file, names.others,
                             [&](const char* name) { return buffer.SaveAs(name, 4100, 0); });
  EXPECT_EQ(0, buffer.IsSaved());
  // Another file, beside it and by a relative name, takes the text as it
  // was opened; the document is then that file's.
  ASSERT_EQ(1, buffer.SaveAs("Long Document Name Kept.txt", 4100, 0));
  const std::string kept = std::string("Folder With Long Name") + TempFolder::Separator() + "Long Document Name Kept.txt";
  EXPECT_EQ("\xC7\xE1\xD3\xE1\xC7\xE3 100? a la facon eleve", m_folder.Load(kept));
  EXPECT_EQ(1, buffer.Save());
  EXPECT_EQ(Hex(file), Hex(m_folder.Load(names.inBase)));
}

// The refusal follows the file, not its name: renamed, moved, its folder
// renamed, reached by another hard link or a symbolic link once the name
// it was opened by is gone, a save over it is refused and it stays whole; a
// new file at its old name, no file there, or another file takes the text.
TEST_F(EditorOpenTest, TheSaveOverAReportedFileIsRefusedWhateverItsNameNowAndNoOtherFileIs) {
  const std::string file = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3";
  ExpectRefusalFollowsTheFile(file, "c?ur 100? \xC7\xE1\xD3\xE1\xC7\xE3", [&](const TempFolder& folder) {
    std::unique_ptr<CCEditBuffer> buffer(new CCEditBuffer(nullptr, 0));
    EXPECT_TRUE(buffer->SetDocument(NameIn(folder, "docs/opened.txt").c_str(), 4100, 0));
    DiagCapture diag;
    EXPECT_EQ(1, buffer->LoadFile());
    EXPECT_TRUE(diag.Contains("cannot keep every character"));
    return [buffer = std::shared_ptr<CCEditBuffer>(std::move(buffer))](const char* path) {
      return buffer->SaveAs(path, 4100, 0);
    };
  });
}

// Links a user makes to where a save goes, one row a case: the links (each
// {text, link} from the case's folder, whose "docs/opened.txt" was opened;
// a text "@name" is the full name of the folder's "name", as the host
// writes it), the name the save goes to, what the save answers and a part
// of its report, and the bytes of every file the links name afterwards.
struct LinkedSave {
  const char* what;
  std::vector<std::pair<std::string, std::string>> links;
  const char* target;
  int answer;
  const char* report;
  // {name, bytes}: kOpenedBytes, kSavedBytes, kFarBytes or kNoFile. The
  // names are taken letter for letter, a dot or a blank at the end kept.
  std::vector<std::pair<std::string, std::string>> files;
  // A folder whose right of entry is taken from the user before the save.
  const char* closed = nullptr;
};

const char kOpenedBytes[] = "<opened>", kSavedBytes[] = "<saved>", kFarBytes[] = "far", kNoFile[] = "<missing>";

#ifdef _WIN32
const bool kWindows = true;
#else
const bool kWindows = false;
#endif

// What a save answers, reports and leaves where the system writes a name
// natively but Windows cannot spell it (a dot or a blank at its end).
int OnlyNatively(int answer) { return kWindows ? 0 : answer; }
const char* OnlyNatively(const char* bytes) { return kWindows ? kNoFile : bytes; }

const std::vector<LinkedSave>& LinkedSaves() {
  const char* const refused = "cannot keep every character";
  const char* const nowhere = "leads to no file";
  // The system's own words for why, natively; a Windows error's number.
  const auto cause = [](const char* native) { return kWindows ? "cannot be written (system error " : native; };
  static const std::vector<LinkedSave> cases = {
      {"a relative link beside it", {{"opened.txt", "docs/alias.txt"}}, "docs/alias.txt", 0, refused,
       {{"docs/opened.txt", kOpenedBytes}}},
      {"an absolute link beside it", {{"@docs/opened.txt", "docs/alias.txt"}}, "docs/alias.txt", 0, refused,
       {{"docs/opened.txt", kOpenedBytes}}},
      {"a chain of links from another folder",
       {{"opened.txt", "docs/one.txt"}, {"one.txt", "docs/two.txt"}, {"../docs/two.txt", "other/three.txt"}},
       "other/three.txt", 0, refused, {{"docs/opened.txt", kOpenedBytes}}},
      {"a linked folder", {{"../docs", "other/linked"}}, "other/linked/opened.txt", 0, refused,
       {{"docs/opened.txt", kOpenedBytes}}},
      {"a link to a missing file", {{"new.txt", "docs/dangling.txt"}}, "docs/dangling.txt", 1, nullptr,
       {{"docs/new.txt", kSavedBytes}, {"docs/opened.txt", kOpenedBytes}}},
      {"a chain ending in a link to a missing file",
       {{"../docs/dangling.txt", "other/first.txt"}, {"new.txt", "docs/dangling.txt"}}, "other/first.txt", 1,
       nullptr, {{"docs/new.txt", kSavedBytes}, {"docs/opened.txt", kOpenedBytes}}},
      {"a link to a file in a missing folder", {{"missing/new.txt", "docs/dangling.txt"}}, "docs/dangling.txt", 0,
       "cannot be written", {{"docs/missing/new.txt", kNoFile}}},
      {"a loop of two", {{"two.txt", "docs/one.txt"}, {"one.txt", "docs/two.txt"}}, "docs/one.txt", 0, nowhere, {}},
      {"a loop of one", {{"self.txt", "docs/self.txt"}}, "docs/self.txt", 0, nowhere, {}},
      // Linux follows 40 links in one name, and so does Wine, whose drives
      // are links themselves.
      {"a chain of 39 to a file", ChainOfLinks(39, "docs", "l", "far.txt"), "docs/l0.txt", 1, nullptr,
       {{"docs/far.txt", kSavedBytes}}},
      {"a chain of 40 to a file", ChainOfLinks(40, "docs", "l", "far.txt"), "docs/l0.txt", 1, nullptr,
       {{"docs/far.txt", kSavedBytes}}},
      {"a chain of 41 to a file", ChainOfLinks(41, "docs", "l", "far.txt"), "docs/l0.txt", 0, nowhere,
       {{"docs/far.txt", kFarBytes}}},
      {"a chain of 39 to a missing file", ChainOfLinks(39, "docs", "l", "new.txt"), "docs/l0.txt", 1, nullptr,
       {{"docs/new.txt", kSavedBytes}}},
      {"a chain of 40 to a missing file", ChainOfLinks(40, "docs", "l", "new.txt"), "docs/l0.txt", 1, nullptr,
       {{"docs/new.txt", kSavedBytes}}},
      {"a chain of 41 to a missing file", ChainOfLinks(41, "docs", "l", "new.txt"), "docs/l0.txt", 0, nowhere,
       {{"docs/new.txt", kNoFile}}},
      {"a chain longer than any system follows", ChainOfLinks(70, "docs", "l", "far.txt"), "docs/l0.txt", 0, nowhere,
       {{"docs/far.txt", kFarBytes}}},
      // The system refuses the way the links lead: the save fails with its
      // cause, and makes no file in the link's place.
      {"a link through a file", {{"far.txt/new.txt", "docs/link.txt"}}, "docs/link.txt", 0,
       cause("cannot be written (Not a directory)"), {{"docs/far.txt", kFarBytes}}},
      {"a link to a name too long", {{std::string(300, 'n'), "docs/link.txt"}}, "docs/link.txt", 0,
       cause("cannot be written (File name too long)"), {{"docs/far.txt", kFarBytes}}},
      {"a link into a folder closed to the user", {{"../other/far.txt", "docs/link.txt"}}, "docs/link.txt", 0,
       cause("cannot be written (Permission denied)"), {{"other/far.txt", kFarBytes}}, "other"},
      // Windows drops a dot or a blank at a name's end, so no Windows name
      // spells these (the host's, under Wine): the save writes the very
      // file the link names, or fails, and writes no file of another name.
      {"a link to a missing name ending in a dot", {{"Dotted.", "docs/link.txt"}}, "docs/link.txt", OnlyNatively(1),
       kWindows ? "no Windows name" : nullptr, {{"docs/Dotted.", OnlyNatively(kSavedBytes)}, {"docs/Dotted", kNoFile}}},
      {"a link to a missing name ending in a blank", {{"Blank ", "docs/link.txt"}}, "docs/link.txt", OnlyNatively(1),
       kWindows ? "no Windows name" : nullptr, {{"docs/Blank ", OnlyNatively(kSavedBytes)}, {"docs/Blank", kNoFile}}},
      {"a link to a file whose name ends in a dot", {{"far.", "docs/link.txt"}}, "docs/link.txt", OnlyNatively(1),
       kWindows ? "no Windows name" : nullptr,
       {{"docs/far.", kWindows ? kFarBytes : kSavedBytes}, {"docs/far", kNoFile}}},
  };
  return cases;
}

// The files in the folders of a case, "folder/name" each, links aside (the
// test reads those as links): a file made or taken away shows.
std::vector<std::string> FilesBeside(const std::string& base, const std::vector<std::string>& links) {
  std::vector<std::string> files;
  for (const char* name : {"docs", "other"})
    for (const std::string& file : FileNamesIn(base + TempFolder::Separator() + name)) {
      const std::string path = std::string(name) + "/" + file;
      if (std::find(links.begin(), links.end(), path) == links.end()) files.push_back(path);
    }
  return files;
}

// A save to a link is decided on the file the write reaches, on every drive
// (under Wine the prefix's and the host's own, Z:): a link, a chain or a
// linked folder that leads to the file the open could not keep is refused;
// a link to a missing file gets it, unless its folder is missing; a loop,
// too long a chain or a way the system refuses fails, naming the name.
// Every link is as it was made, and no file is made but the one saved.
TEST_F(EditorOpenTest, ASaveToALinkIsDecidedOnTheFileItLeadsTo) {
  const std::string opened = "c\x9Cur 100\x80 \xC7\xE1\xD3\xE1\xC7\xE3";
  const std::string saved = "c?ur 100? \xC7\xE1\xD3\xE1\xC7\xE3";
  const std::vector<LinkedSave>& cases = LinkedSaves();
  std::vector<std::string> roots = {TempFolder::SystemTempRoot()};
  if (!HostDriveTempRoot().empty()) roots.push_back(HostDriveTempRoot());
  for (const std::string& root : roots) {
    // Each case in a folder of its own, the links of all made in one go and
    // read in one go: under Wine each is a run of a host program.
    TempFolder folder(root);
    SymbolicLinks links;
    ASSERT_TRUE(folder.Created());
    const auto base = [&folder](size_t n) { return folder.Join("case" + std::to_string(n)); };
    const auto in = [&base](size_t n, const std::string& name) {
      return base(n) + TempFolder::Separator() + LocalName(name);
    };
    std::vector<std::pair<std::string, std::string>> made;
    std::vector<std::string> names, texts;
    std::vector<size_t> owners;
    for (size_t n = 0; n < cases.size(); ++n) {
      const std::string here = "case" + std::to_string(n);
      ASSERT_TRUE(folder.MakeFolder(here) && folder.MakeFolder(LocalName(here + "/docs")) &&
                  folder.MakeFolder(LocalName(here + "/other")));
      ASSERT_TRUE(StoreExact(in(n, "docs/opened.txt"), opened) && StoreExact(in(n, "docs/far.txt"), kFarBytes) &&
                  StoreExact(in(n, "other/far.txt"), kFarBytes) && StoreExact(in(n, "docs/far."), kFarBytes));
      for (const auto& link : cases[n].links) {
        const std::string text = link.first[0] == '@' ? HostNameOf(in(n, link.first.substr(1))) : link.first;
        made.push_back({text, in(n, link.second)});
        names.push_back(in(n, link.second));
        owners.push_back(n);
        texts.push_back(text);
      }
    }
    ASSERT_TRUE(links.MakeAsWritten(made));

    for (size_t n = 0; n < cases.size(); ++n) {
      const LinkedSave& c = cases[n];
      SCOPED_TRACE(std::string(c.what) + ", in " + root);
      CCEditBuffer buffer(nullptr, 0);
      ASSERT_TRUE(buffer.SetDocument(in(n, "docs/opened.txt").c_str(), 4100, 0));
      {
        DiagCapture diag;
        ASSERT_EQ(1, buffer.LoadFile());
      }
      std::vector<std::string> linkNames;
      for (const auto& link : c.links) linkNames.push_back(link.second);
      std::vector<std::string> expectedFiles = FilesBeside(base(n), linkNames);
      for (const auto& file : c.files)
        if (file.second == kSavedBytes && LoadExact(in(n, file.first)) == kNoFile) expectedFiles.push_back(file.first);
      std::sort(expectedFiles.begin(), expectedFiles.end());

      DiagCapture diag;
      const std::string target = in(n, c.target);
      {
        std::unique_ptr<FolderClosed> closed(c.closed ? new FolderClosed(in(n, c.closed)) : nullptr);
        if (closed && !closed->Refuses("far.txt")) {
          NoteRightNotTaken(c.what);
          continue;
        }
        EXPECT_EQ(c.answer, buffer.SaveAs(target.c_str(), 4100, 0));
      }
      std::string reports;
      for (const DiagCapture::Report& report : diag.Reports()) reports += report.text + "\n";
      if (c.report) {
        EXPECT_TRUE(diag.Contains(c.report)) << reports;
        EXPECT_TRUE(diag.Contains("File name : " + target) || diag.Contains(in(n, "docs"))) << reports;
      } else {
        EXPECT_EQ("", reports);
      }
      for (const auto& file : c.files) {
        const std::string expected = file.second == kOpenedBytes ? opened
                                     : file.second == kSavedBytes ? saved
                                                                  : file.second;
        EXPECT_EQ(Hex(expected), Hex(LoadExact(in(n, file.first)))) << file.first;
      }
      EXPECT_EQ(expectedFiles, FilesBeside(base(n), linkNames)) << "no file made or taken away but the one saved";
    }
    const std::vector<std::string> now = LinkTexts(names);
    ASSERT_EQ(names.size(), now.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(texts[i], now[i]) << "every link as it was made: " << cases[owners[i]].what << ", " << names[i];
  }
}

// Every format, files of text and of random bytes (fixed seeds): each opens
// and saves unedited with its bytes back (but for a listed normalisation),
// or the open names the first character the save would write otherwise and
// counts the characters it does not write again, the document counts as
// changed, and the save over the file is refused and leaves it whole.
TEST_F(EditorOpenTest, FilesOfOtherProgramsComeBackOrTheOpenToldWhatItCannotKeep) {
  const int kFiles = kSample ? 6 : 40;
  for (int format : kFormats) {
    std::mt19937 random(1000u + (unsigned)format);
    int kept = 0, told = 0, notOpened = 0, changedSilently = 0;
    for (int n = 0; n < 2 * kFiles; ++n) {
      const bool text = n < kFiles;
      const std::string bytes = Header(format, n % 2 == 0) + (text ? TextLike(random) : RandomBytes(random));
      SCOPED_TRACE(testing::Message() << "format " << format << ", file " << n << ": " << Hex(bytes));
      ASSERT_TRUE(m_folder.Store("doc.txt", bytes));
      CCEditBuffer buffer(nullptr, 0);
      ASSERT_TRUE(buffer.SetDocument(Path("doc.txt").c_str(), format, 0));
      DiagCapture diag;
      if (!buffer.LoadFile()) {
        // A NUL byte that the reader gives: no editor text holds one, and
        // nothing is opened.
        EXPECT_TRUE(diag.Contains("NUL"));
        ++notOpened;
        continue;
      }
      const std::string loaded = TextOf(buffer);
      std::string rewritten;
      const bool holds = CCEditBuffer::EncodeEditorText(loaded.data(), loaded.size(), Path("doc.txt").c_str(),
                                                        CCEditBuffer::FormatToConvType(format, 0), 0, 0, 0,
                                                        &rewritten);
      const Characters file = CharactersOf(format, bytes);
      const CCEditUnkept& unkept = buffer.GetUnkept();
      if (unkept.KeepsAll()) {
        ++kept;
        EXPECT_EQ(1, buffer.IsSaved());
        ASSERT_TRUE(holds);
        EXPECT_EQ(file.units, CharactersOf(format, rewritten).units) << "saved as " << Hex(rewritten);
        ASSERT_EQ(1, buffer.Save());
        EXPECT_EQ(Hex(rewritten), Hex(m_folder.Load("doc.txt")));
        continue;
      }
      ++told;
      EXPECT_EQ(0, buffer.IsSaved());
      EXPECT_TRUE(diag.Contains("cannot keep every character"));
      ASSERT_GE(unkept.GetOffset(), 0);
      ASSERT_LT(unkept.GetOffset(), (long long)bytes.size());
      EXPECT_EQ((unsigned char)bytes[(size_t)unkept.GetOffset()], unkept.GetByte());
      EXPECT_GE(unkept.GetCount(), 1);
      if (holds) {
        // Before the open's check an unedited save wrote this file changed
        // without a word. What the save writes is known: the first place it differs, and
        // the file's characters it does not write again.
        ++changedSilently;
        const Characters back = CharactersOf(format, rewritten);
        size_t first = 0;
        while (first < file.units.size() && first < back.units.size() && file.units[first] == back.units[first])
          ++first;
        ASSERT_FALSE(file.units.empty());
        EXPECT_EQ((long long)file.offsets[std::min(first, file.units.size() - 1)], unkept.GetOffset())
            << "saved as " << Hex(rewritten);
        const long long dropped = (long long)(file.units.size() - CommonLength(file.units, back.units));
        EXPECT_EQ(std::max(1LL, dropped), unkept.GetCount()) << "saved as " << Hex(rewritten);
      }
      EXPECT_EQ(0, buffer.Save());
      EXPECT_EQ(Hex(bytes), Hex(m_folder.Load("doc.txt")));
    }
    std::printf(
        "format %d: %d files come back, the open told what %d cannot keep (an unedited save changed %d of them "
        "without a word before it told), %d not opened\n",
        format, kept, told, changedSilently, notOpened);
  }
}

// A document of many of the open's pieces is judged as a small one is: the
// file that comes back whole is told nothing, and a character it cannot
// keep far into it, or bytes the reader leaves out at its end, are told
// with the offset of the first.
TEST_F(EditorOpenTest, ALongDocumentIsJudgedToItsLastByte) {
  static const char* const kWords[] = {"\xC7\xE1\xD3\xE1\xC7\xE3", "\xDF\xCA\xC7\xC8", "hello", "Version 2.5", "100"};
  std::string words;
  for (size_t i = 0; words.size() < 300000; ++i)
    words += std::string(kWords[(i * 7 + i / 5) % (sizeof kWords / sizeof kWords[0])]) + (i % 9 == 8 ? "\r\n" : " ");
  // As the editor saves them.
  ASSERT_TRUE(m_folder.Store("words.txt", words));
  std::string text, file;
  ASSERT_TRUE(CCEditBuffer::ReadEditorText(Path("words.txt").c_str(), CCEditBuffer::FormatToConvType(4100, 1), 0, 0,
                                           0, &text));
  ASSERT_TRUE(CCEditBuffer::EncodeEditorText(text.data(), text.size(), Path("doc.txt").c_str(),
                                             CCEditBuffer::FormatToConvType(4100, 0), 0, 0, 0, &file));
  ASSERT_GT(file.size(), 290000u);
  const struct {
    const char* what;
    std::string bytes;
    long long offset;
  } cases[] = {
      {"kept", file, -1},
      {"a euro sign far in", file.substr(0, 250000) + "\x80" + file.substr(250000), 250000},
      // The right-to-left mark, which the reader leaves out.
      {"a mark at the end", file + "\xFE", (long long)file.size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_folder.Store("doc.txt", c.bytes));
    CCEditBuffer buffer(nullptr, 0);
    ASSERT_TRUE(buffer.SetDocument(Path("doc.txt").c_str(), 4100, 0));
    DiagCapture diag;
    ASSERT_EQ(1, buffer.LoadFile());
    EXPECT_EQ(c.offset, buffer.GetUnkept().GetOffset());
    EXPECT_EQ(c.offset < 0 ? 0 : 1, buffer.GetUnkept().GetCount());
    EXPECT_EQ(c.offset < 0 ? 1 : 0, buffer.IsSaved());
  }
}

// The editor's own reader of blocks, which the converter writes straight
// into where it can, gives the text, the judgement and the reports of the
// text reader: every format, both layouts, with and without paragraph
// marks, files of text and of random bytes, an empty one, and files whose
// conversion is longer than the file (the block's room is not enough).
TEST_F(EditorOpenTest, TheBlockReaderGivesWhatTheTextReaderGives) {
  std::mt19937 random(7400);
  std::vector<std::string> files = {"", std::string(5000, '\xB8'), std::string(5000, '\xED'),
                                    "\xC7\xE1\xD3\xE1\xC7\xE3 100\x80 \xE0 la fa\xE7on"};
  for (int n = 0; n < (kSample ? 3 : 12); ++n) files.push_back(n % 2 ? RandomBytes(random) : TextLike(random));
  for (int format : kFormats) {
    const int loadType = CCEditBuffer::FormatToConvType(format, 1);
    for (size_t n = 0; n < files.size(); ++n) {
      const std::string bytes = Header(format, n % 2 == 0) + files[n];
      ASSERT_TRUE(m_folder.Store("doc.txt", bytes));
      for (int way = 0; way < 8; ++way) {
        const int leftToRight = way & 1, paragraphMarks = (way >> 1) & 1;
        const bool judged = way < 4;
        SCOPED_TRACE(testing::Message() << "format " << format << ", file " << n << ", left to right "
                                        << leftToRight << ", marks " << paragraphMarks << ", judged " << judged);
        std::string text;
        CCEditUnkept textUnkept, blockUnkept;
        DiagCapture textDiag;
        const bool read = CCEditBuffer::ReadEditorText(Path("doc.txt").c_str(), loadType, 0, paragraphMarks,
                                                       leftToRight, &text, judged ? &textUnkept : nullptr);
        std::vector<DiagCapture::Report> textReports = textDiag.Reports();
        textDiag.Clear();
        int length = 0, capacity = 0;
        std::unique_ptr<char[]> block(CCEditBuffer::ReadEditorBlock(Path("doc.txt").c_str(), loadType, 0,
                                                                    paragraphMarks, leftToRight, &length,
                                                                    &capacity, judged ? &blockUnkept : nullptr));
        ASSERT_EQ(read, block != nullptr);
        ASSERT_EQ(textReports.size(), textDiag.Reports().size());
        for (size_t r = 0; r < textReports.size(); ++r) EXPECT_EQ(textReports[r].text, textDiag.Reports()[r].text);
        if (!read) continue;
        ASSERT_EQ((int)text.size() + 1, length);
        EXPECT_EQ((length + CCEditBuffer::BLOCK_SIZE - 1) / CCEditBuffer::BLOCK_SIZE * CCEditBuffer::BLOCK_SIZE,
                  capacity);
        EXPECT_EQ(Hex(text), Hex(std::string(block.get(), (size_t)length - 1)));
        EXPECT_EQ('\0', block[(size_t)length - 1]);
        EXPECT_EQ(textUnkept.ToStored(), blockUnkept.ToStored());
      }
    }
  }
}

// What each format's reader cannot keep of a byte alone in a file (behind
// the format's header; in the MLS format, as the character of a Persian and
// of a Latin cell, whose second byte is its attribute), as README lists it.
std::string Ranges(const std::vector<int>& bytes) {
  std::string out;
  char hex[16];
  for (size_t i = 0; i < bytes.size();) {
    size_t j = i;
    while (j + 1 < bytes.size() && bytes[j + 1] == bytes[j] + 1) ++j;
    if (j > i)
      std::snprintf(hex, sizeof hex, "%02X-%02X", bytes[i], bytes[j]);
    else
      std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
    out += out.empty() ? "" : " ";
    out += hex;
    i = j + 1;
  }
  return out.empty() ? "none" : out;
}

TEST_F(EditorOpenTest, ReadmeListsWhatEachFormatsReaderCannotKeep) {
  if (kSample) GTEST_SKIP() << "natively only: 3,060 opens";
  struct Row {
    int format;
    const char* name;
    int cellAttribute;  // the MLS cell's second byte, behind the byte; -1 none
  };
  std::vector<Row> rows;
  for (int format : kFormats) {
    if (format == kMls) {
      rows.push_back({format, "4108 (Persian cells xx 41)", 0x41});
      rows.push_back({format, "4108 (Latin cells xx 40)", 0x40});
    } else {
      rows.push_back({format, nullptr, -1});
    }
  }
  std::string table = "| format | bytes that do not come back |\n|---|---|\n";
  for (const Row& row : rows) {
    std::vector<int> lost;
    for (int b = 1; b < 256; ++b) {
      const std::string cell = row.cellAttribute >= 0 ? std::string(1, (char)row.cellAttribute) : std::string();
      const std::string bytes = Header(row.format, true) + std::string(1, (char)b) + cell;
      ASSERT_TRUE(m_folder.Store("byte.txt", bytes));
      CCEditBuffer buffer(nullptr, 0);
      ASSERT_TRUE(buffer.SetDocument(Path("byte.txt").c_str(), row.format, 0));
      DiagCapture diag;
      if (!buffer.LoadFile() || !buffer.GetUnkept().KeepsAll()) lost.push_back(b);
    }
    table += "| " + (row.name ? std::string(row.name) : std::to_string(row.format)) + " | " + Ranges(lost) + " |\n";
  }
  std::ifstream readme(README_PATH, std::ios::binary);
  ASSERT_TRUE(readme.good()) << README_PATH;
  std::stringstream all;
  all << readme.rdbuf();
  const std::string text = all.str();
  const std::string begin = "<!-- the readers' table: tests/editor/ccedopen_test.cpp -->\n";
  const size_t from = text.find(begin);
  ASSERT_NE(std::string::npos, from) << "README has no table; this is it:\n" << begin << table;
  const size_t start = from + begin.size();
  const size_t end = text.find("\n\n", start);
  EXPECT_EQ(table, text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start))
      << "README's table is to read:\n"
      << table;
}

}  // namespace
