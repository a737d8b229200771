// The editor's text model: the text block, its lines, the caret and the
// selection, and every change the user can make to them - typing with the
// joining of Persian-script letters, line ends, deletions, inserting,
// finding and replacing strings. It draws nothing and knows no window: the
// editing surface feeds it keys and sizes, and paints and notifies from what
// it reports, so that the whole of it runs in the portable tree.
//
// The text: bytes of the library's 8-bit code and a NUL, counted in the text
// length. A line ends at CR LF, at a lone CR or a lone LF (each one line end,
// kept as it came), and with word wrap where the next word no longer fits the
// width. The block grows and shrinks in steps of BLOCK_SIZE bytes through a
// scratch file of the temporary-file manager, keeping a sixteenth of a large
// text's length as room to grow; a block can also be lent by the owner of a
// document and taken back with its new size.
//
// One class in three source files: ccedtext.cpp the block, the lines and
// the caret with its moves; ccedtype.cpp typing and the edits made as the
// text reads; ccedsel.cpp the selection, the clipboard's text, drags, find
// and replace.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "lib/editor/ccedcart.h"
#include "lib/editor/ccedjoin.h"
#include "lib/editor/ccedline.h"
#include "lib/editor/ccedordr.h"
#include "platform/portable/wintypes.h"

class CCEditText {
 public:
  static constexpr int BLOCK_SIZE = 16384;
  static constexpr int SINGLE_LINE_BLOCK = 4096;
  // The extra pixels right-to-left lines have without word wrap, which the
  // horizontal bar scrolls over.
  static constexpr int UNWRAPPED_EXTRA = 500;
  static constexpr int INPUT_LATIN = 2;

  // What a change asks of the surface, collected until TakeEvents: the
  // caret moved, the text was changed for the first time, Enter in a single
  // line, Escape, a character was handled.
  enum Event {
    EVENT_CARET = 4,
    EVENT_MODIFIED = 8,
    EVENT_ENTER = 16,
    EVENT_ESCAPE = 32,
    EVENT_CHAR = 1024
  };

  CCEditText(int singleLine, int leftToRight);
  ~CCEditText();
  CCEditText(const CCEditText&) = delete;
  CCEditText& operator=(const CCEditText&) = delete;

  // The font: 256 advance widths and the line height (at least 1).
  void SetFontMetrics(const int* widths, int lineHeight);
  // The client area the text is laid out in.
  void SetClientSize(int width, int height);
  void SetWordWrap(int on);
  void SetLeftToRight(int on);
  void SetEndLineChar(int on) { m_bEndLineChar = on; }
  int SetBufferScope(int maxLength);
  void ClearBufferScope() { m_bScope = 0; }
  int HasBufferScope() const { return m_bScope; }
  int GetBufferScope() const { return m_nScopeSize; }
  void SetSingleLine(int on) { m_bSingleLine = on; }
  int IsSingleLine() const { return m_bSingleLine; }
  int GetEndLineChar() const { return m_bEndLineChar; }
  int GetKeyboardType() const { return m_nKeyboardType; }

  // Lends block (capacity bytes, text length bytes with its NUL) to the
  // model, which may move and grow it; the caret and selection are kept
  // inside the text. TakeBlock hands the block back (null while none) with
  // its capacity and length and leaves the model without one.
  void LendBlock(char* block, int capacity, int length);
  char* TakeBlock(int* capacity, int* length);
  // A whole new text (capacity bytes, text length bytes with its NUL) in
  // place of the current one, which is freed - owned or lent, as a move
  // would: the lender of a block takes back whichever block holds the text.
  // The caret goes to the start, the view to the first line, and the text
  // counts as unchanged.
  void ReplaceText(char* block, int capacity, int length);

  // Makes room for extra more bytes (extra >= 0) or, for 0, shrinks the
  // block when the text has become a block (and its room to grow) or more
  // shorter. 1 when the text fits; 0 with the text, block and capacity
  // unchanged when it cannot move.
  int EnsureCapacity(int extra);

  // Typing one character: 8 Backspace, 13 Enter, 16 Delete, 27 Escape,
  // others go through the keyboard map and the joining unless the input
  // language is Latin or the character a digit.
  void TypeChar(BYTE ch);
  // Inserts a string at the caret (its lines reversed first when
  // reverseLines is set), cut to the room the scope leaves; 1 when anything
  // went in.
  int InsertText(const char* text, int reverseLines);
  // The selection is a stretch of the text as read: the reading places
  // [GetSelFrom(), GetSelTo()) between the place where it began (its
  // anchor) and the caret's. Beside a run against the line's direction its
  // bytes need not lie together in the text.
  //
  // Removes the selected stretch as read, the lines laid out again as a
  // load lays out what they then read, the caret where it began; 0 without
  // a selection.
  int DeleteSelection();
  // The selected bytes, in the order the text keeps them, and a NUL into
  // buffer when size is enough; the number of bytes + 1, 0 without a
  // selection.
  int GetSelText(char* buffer, int size) const;
  // The selected stretch in the order it reads.
  std::string SelectedAsRead() const;
  // The selected stretch as the clipboard takes it (CCEditBuffer::
  // TurnForClipboard), and such a text put in at the caret's place as read
  // in place of the selection: so a Cut and a Paste at once give the text
  // back. 0 when nothing went in.
  std::string CopiedText() const;
  int PasteCopied(const std::string& copied);
  // Selects the whole text; the caret goes to its start.
  void SelectAll();
  // Selects the stretch between the reading places anchor and caret (in
  // either order) without moving the caret, which the caller has put at
  // caret; an empty stretch clears the selection. Kept inside the text.
  void SelectAsRead(int anchor, int caret);
  // An end of a selection as the user made it: the edge of a line's
  // letters where the caret was drawn, and the places as read it stands
  // for (two where it stands between a run against the line's direction
  // and what reads beside it: the run's edge shows where the text beside
  // it goes on). The edge holds only while the text and its lines are as
  // they were.
  struct SelectionEnd {
    int line = -1, letter = -1;
    std::vector<int> places;
    // The place of the lam-alef the end stands inside (between its lam and
    // its alef), -1 where it stands at an edge: a selection begun there
    // takes the whole lam-alef.
    int lamAlef = -1;
    long long edits = -1;
    int width = -1;
  };
  // The caret as such an end; the selection's own fixed end (where it
  // began), or the caret's when there is none.
  SelectionEnd CaretAsSelectionEnd() const;
  SelectionEnd SelectionAnchorEnd() const;
  // Whether the caret is drawn within the selection or at its edge: one
  // of the places it stands for lies in the stretch or at its ends.
  bool CaretTouchesSelection() const;
  // Whether a letter drawn selected lies under text x on line.
  bool SelectedLetterAt(int line, int x) const;
  // Whether a press at text x on line, the caret put where a click there
  // puts it, begins a drag of the selection: on a letter drawn selected, or
  // where the caret is drawn within the selection or at its edge
  // (CaretTouchesSelection); never while the whole text is selected, which
  // has no place to go.
  bool PressBeginsDrag(int line, int x) const;
  // Selects from anchor to the caret as drawn: of the places each end
  // stands for, the two whose stretch holds every letter drawn between
  // the two edges (those the caret passed over), the shortest of those
  // (ending at the caret's own place where two are as short), so that a
  // move that passed no letter selects none. With ownPlace (Home and End,
  // which go to the line's first or last place as read) the caret's end is
  // its own place.
  void SelectFrom(const SelectionEnd& anchor, bool ownPlace = false);
  // Selects the smallest stretch as read that holds the bytes [start, end)
  // of the text (the stretch itself where they lie together as read) and
  // leaves the caret where it is; an empty range clears the selection.
  void SetSelection(int start, int end);
  // Selects the word as read (between blanks and line ends) whose letter
  // is drawn at x on line, the caret at its end; on a blank, a line end or
  // beside the letters the caret goes to x and nothing is selected.
  void SelectWordAt(int line, int x);
  // Moves the selected stretch to the reading place drop, outside it,
  // without asking for room, so that nothing can be lost on the way: it
  // goes in there as read and the lines are laid out again; the caret goes
  // behind it and the selection is cleared. 0 when there is no selection
  // or drop lies within it.
  int MoveSelectionAsRead(int drop);
  // Drops the selected stretch at the caret's place as read, where a key
  // typed next would go (MoveSelectionAsRead); nothing moves where that
  // place lies within the selection or at its ends. 0 when nothing moved.
  int DropSelectionAtCaret();
  // Drops the selected stretch where a drag was let go at text x on line,
  // the caret put where a click there puts it: over a letter drawn
  // selected nothing changes (a drag let go where it began), elsewhere as
  // DropSelectionAtCaret. 0 when nothing moved.
  int DropSelectionAt(int line, int x);
  // Moves the bytes start..end to drop (offsets of the text as it is), as
  // MoveSelectionAsRead moves the stretch that holds them to the place
  // read at drop. 0 when the range or drop is not one.
  int MoveText(int start, int end, int drop);
  // Selects start..end (offsets of the text, as SetSelection) and puts the
  // caret at start, in the state the arrow keys leave it: nothing typed
  // there yet. Ignored unless 0 <= start <= end <= text length - 1.
  void SetSel(int start, int end);
  // Selects the next occurrence of text from the caret (then from the start
  // when wrap is set); 1 when found. Finding, replacing and moving text
  // leave the caret as SetSel does. A search goes on behind what the last
  // one found while the text and the caret are as it left them, also where
  // the caret could not stand behind it (a CR found alone in a CR LF).
  int FindText(const char* text, int wrap);
  // Replaces the selection when it holds find; 1 when replaced.
  int Replace(const char* find, const char* replacement);
  // Replaces every occurrence of find; the number replaced.
  int ReplaceAll(const char* find, const char* replacement);
  // An empty text in a fresh block.
  void Clear();
  // Reverses each line of text in place, the line ends staying after their
  // lines; 0 for an empty text.
  static int ReverseLines(char* text, int endLineChar);

  // Caret moves of the arrow keys: one letter along the line as drawn,
  // toward its end (left right to left, right left to right) or toward its
  // start, over a letter with its marks; from a line's far end on to the
  // next line's start, over a line end or the letter a wrapped line ends
  // with. Inside a run against the line's direction too the caret moves
  // one letter on the screen, never along the order the text keeps.
  void StepForward();
  void StepBack();
  // Ctrl with the arrows: a word along the line as drawn. Toward the
  // line's end over the rest of the word and the blank after it, stopping
  // in front of a line end; toward its start over the byte before and on
  // to the start of the word it ends, stopping at the line's start. At a
  // line's far end or its start the move goes on to the next or the
  // previous line, as the arrow does.
  void WordForward();
  void WordBack();
  // The byte the caret passes stepping that way (a line end's CR or LF);
  // 0 where it cannot step.
  BYTE ByteToPass(bool towardEnd) const;
  // The caret to offset, kept inside the text and off the middle of a CR LF.
  void MoveCaretTo(int offset);
  // The caret to the start of line (Home): drawn at its start edge, at
  // the line's first place as read, where the keys typed next go before
  // everything the line reads, also before a run against the line's
  // direction that the line starts with (which shows its last letter as
  // read at the line's start).
  void MoveCaretHome(int line);
  // The caret to the end of line (End): drawn at its far edge, at the
  // line's last place as read, where the keys typed next go behind
  // everything the line reads, also behind a run against the line's
  // direction that the line ends with: where a hard line ends, in front of
  // its line end; where the wrap broke a word or left a word last on the
  // line, behind that word; where the wrap broke the line after a blank,
  // in front of that blank (drawn at the far end), where the next line's
  // word begins.
  void MoveCaretEnd(int line);
  // The place as read where the caret is drawn, where the next key goes: a
  // reading offset of the text (each hard line's bytes in the order they
  // read, the line ends where they are), the line's start before
  // everything it reads and its end after everything.
  // Inside a lam-alef (CaretInsideLamAlef), the lam-alef's own place.
  int CaretReadingPlace() const;
  // The caret to a reading place, drawn behind the byte read before it;
  // with inside, between the lam and the alef of the lam-alef read at
  // place, drawn in the middle of its glyph.
  void PlaceCaretAsRead(int place, bool inside = false);
  // Whether the caret stands between the lam and the alef of a lam-alef:
  // where an edit brought the two together (or typed a lam in front of an
  // alef) and left the caret between them, until it moves. What goes in
  // there next (a key, Enter, a paste) goes between the two letters, and
  // Backspace and Delete take one of them.
  bool CaretInsideLamAlef() const;
  // The caret to the letter boundary of its line nearest to text x; at or
  // past the line's far end (beside no letter) where End puts it.
  void CaretFromX(int x);
  // Whether the caret can stand at the far end of line: a hard line's end;
  // the end of a line the wrap broke whose last letter drawn reads against
  // the line's direction, so that its far edge is in front of that letter
  // as read; or one whose last letter is no blank (a word the wrap cut, or
  // one whose blank went on to the next line), behind that letter as read,
  // which is the next line's start as read but drawn here. The far end of
  // a line that ends in a blank is the next line's start: the caret
  // stands in front of the blank there.
  bool FarEndStands(int line) const;
  // The offset of the caret in front of the letter-th byte line shows
  // (shown: ShownLine(line)), or behind its last.
  int CaretOffsetAt(int line, const std::vector<int>& shown, size_t letter) const;
  // After a caret was written from outside: kept inside the text, its line,
  // letter and x recomputed.
  void ValidateCaret(const CCEditCaret& caret);

  void SetKeyboardType(int type);
  void SetLatinInput() { m_nInputLanguage = INPUT_LATIN; }
  void SetPersianInput() { m_nInputLanguage = 0; }
  int GetInputLanguage() const { return m_nInputLanguage; }
  void SetLastTyped(BYTE c) { m_chLastTyped = c; }
  BYTE GetLastTyped() const { return m_chLastTyped; }

  const char* GetText() const { return m_pText; }
  int GetTextLength() const { return m_nTextLength; }
  int GetCapacity() const { return m_nCapacity; }
  const CCEditCaret& GetCaret() const { return m_Caret; }
  // The offsets of the first and behind the last selected byte as kept:
  // the selection itself where its bytes lie together; -1 without one.
  int GetSelStart() const;
  int GetSelEnd() const;
  // The selected stretch as read and where it began; -1 without one.
  int GetSelFrom() const { return HasSelection() ? m_nSelFrom : -1; }
  int GetSelTo() const { return HasSelection() ? m_nSelTo : -1; }
  int GetSelAnchor() const { return HasSelection() ? m_nSelAnchor : -1; }
  bool HasSelection() const { return m_nSelFrom >= 0 && m_nSelTo > m_nSelFrom; }
  // Which of the bytes shown (ShownLine of one line) are selected.
  std::vector<char> SelectedAmong(const std::vector<int>& shown) const;
  // The reading place of the byte kept at offset.
  int ReadingPlaceOf(int offset) const;
  // The letter of line drawn at text x (an index of ShownLine(line), a
  // mark never): the one after x in the line's direction where x is an
  // edge; -1 where x is beside the line's letters.
  int LetterAtX(int line, int x) const;
  int GetLineCount() const { return m_Lines.GetCount(); }
  // The offset of the byte line shows first (at its start: the left edge
  // left to right, the right edge right to left), or of its line end when
  // it shows none; -1 outside the lines.
  int LineStart(int line) const;
  // The offsets of the bytes line shows, in the order they are drawn from
  // its start. A wrapped line shows its part of the hard line laid out by
  // itself, so that the lines read one after another as the text does: its
  // bytes need not lie together in the text.
  std::vector<int> ShownLine(int line) const;
  // Where line starts in the text read in order (CCEditLines::GetStart):
  // the same for the same bytes read, wherever an edit moved them.
  int ReadingStart(int line) const { return m_Lines.GetStart(line); }
  // Whether line starts a hard line (the text's first, or one after a line
  // end) rather than where a wrap broke one.
  bool StartsHardLine(int line) const {
    const int start = m_Lines.GetStart(line);
    return start == 0 || IsLineEndAt(start - 1);
  }
  // The first line laid out anew since the last call: a wrapped line may
  // show other bytes after an edit on a later line, where a run the wrap
  // cut lies turned across both.
  int TakeFirstChangedLine() { return m_Lines.TakeFirstMended(); }
  // The offset after the last byte of the text that line reads (before
  // its line end).
  int LineEnd(int line) const;
  int GetFirstVisibleLine() const { return m_nFirstVisible; }
  void SetFirstVisibleLine(int line);
  int GetVisibleLines() const { return m_nVisibleLines; }
  int GetLineHeight() const { return m_nLineHeight; }
  int IsModified() const { return m_bModified; }
  void SetModified(int on) { m_bModified = on; }
  int IsLeftToRight() const { return m_bLeftToRight; }
  int IsWordWrap() const { return m_Lines.IsWordWrap(); }
  const CCEditLines& GetLines() const { return m_Lines; }
  // The x at which lines start: 0 left to right, the right edge (plus the
  // extra of unwrapped text) right to left.
  int LineOrigin() const;
  // Events since the last call.
  int TakeEvents();

 private:
  static constexpr BYTE CR = 13, LF = 10, PARAGRAPH_MARK = 177;
  static constexpr BYTE BACKSPACE = 8, TAB = 9, ENTER = 13, DELETE_KEY = 16, ESCAPE = 27;
  // The largest text a block may hold: its capacity, rounded up to a whole
  // block, must still be an int.
  static constexpr long long MAX_TEXT_LENGTH = INT_MAX - 2LL * BLOCK_SIZE;

  BYTE At(int offset) const;
  bool IsLineEndAt(int offset) const;
  // Whether the caret stands elsewhere than before (a step that could not
  // go on leaves it).
  bool CaretMovedFrom(const CCEditCaret& before) const;
  // Replaces the bytes [from, from + removed) by count bytes of bytes (room
  // already made) and mends the lines.
  void Splice(int from, int removed, const char* bytes, int count);
  // The stretch of a change the lines are walked again over: removed old
  // bytes from from, inserted new ones in their place; from -1 for none.
  struct LinesChange {
    int from = -1, removed = 0, inserted = 0;
  };
  // Splice without mending the lines: gives the stretch to mend them over,
  // the bytes re-formed since the last splice included.
  LinesChange SpliceBytes(int from, int removed, const char* bytes, int count);
  void MendLines(const LinesChange& change);
  // Writes a re-formed neighbour when its offset lies in the text.
  void WriteByte(int offset, BYTE c);
  void Changed();
  // Keeps the first visible line among the lines after they changed.
  void KeepFirstVisibleLine();
  bool AllocateFirstBlock();
  // Recomputes the caret's line, letter, x and y from its offset.
  void PlaceCaret(int offset);
  // The caret in front of the letter-th byte line shows (shown:
  // ShownLine(line)), or behind its last: drawn there, whatever byte its
  // offset names.
  void PlaceCaretAt(int line, const std::vector<int>& shown, size_t letter);
  void FollowCaret();
  // The edge of the lines a step of the caret toward its line's end or
  // start reaches; false at the text's two ends.
  bool NextEdge(bool towardEnd, int* line, int* letter) const;
  void ClearSelection() {
    m_nSelFrom = m_nSelTo = m_nSelAnchor = -1;
    m_SelAnchorEnd = SelectionEnd();
  }
  // The places as read a caret drawn at the letter-th edge of line stands
  // for; the reading place of the byte shown at index letter of line.
  std::vector<int> PlacesAtEdge(int line, int letter) const;
  int PlaceOfShown(int line, int letter) const;
  // The lowest and highest places as read of the letters drawn between the
  // edges a and b (line by line, each from its start): those a caret
  // passed over going from the one to the other. INT_MAX and -1 where it
  // passed none; false where an edge no longer holds.
  bool PassedBetween(const SelectionEnd& a, const SelectionEnd& b, int* lowest, int* highest) const;
  // Whether end still names an edge of the lines as they are.
  bool EdgeHolds(const SelectionEnd& end) const {
    return end.line >= 0 && end.edits == m_nEdits && end.width == m_Lines.GetLineWidth() && end.line < GetLineCount();
  }
  // The stretch [from, to) as read, and the hard lines [*lo, *hi) that
  // hold it, with the byte offsets of the first and behind the last of its
  // bytes as kept.
  std::string ReadStretch(int from, int to) const;
  void KeptSpanOf(int from, int to, int* start, int* end) const;
  // The reading places of the first and behind the last byte of [start,
  // end) as read.
  void ReadSpanOf(int start, int end, int* from, int* to) const;
  // Whether the bytes [start, end) read together, in any order: a stretch
  // as read holds them and nothing else.
  bool ReadsTogether(int start, int end) const;
  bool InsertBytes(const char* bytes, int count);
  // A key at the caret's place as read: a letter, digit, sign or blank goes
  // in there, Enter a line end, Backspace takes the byte read before it and
  // Delete the one read after it; the hard lines are laid out again as a
  // load lays out what they then read, and the caret stands behind what
  // went in.
  // The key at the reading place (inside: the place of a lam-alef the
  // caret stands inside), replacing the over bytes read after it (a
  // selection) in the one edit.
  void TypeAsRead(BYTE ch, int place, int over, bool inside);
  // The hard line that holds offset: [*lo, *hi), *hi its line end or the
  // text's end.
  void HardLineAround(int offset, int* lo, int* hi) const;
  // How a hard line [lo, hi) reads: its bytes in the order kept, but for
  // the runs turned against the line's direction, which read backwards in
  // place. So its byte read k-th is kept at lo + Order(k), and the byte
  // kept at lo + k is read k-th at Order(k). The runs alone are kept: a
  // line of a megabyte costs a walk, not a table of its places.
  struct LineReading {
    int lo = 0, hi = 0;
    std::vector<CCEditRunOrder::Span> turned;  // in order, from lo
    size_t Order(size_t k) const;
  };
  LineReading ReadingOfLine(int place) const;
  LineReading HardLineReading(int lo, int hi) const;
  // The byte read at a reading place (CCEditLines: each hard line's bytes
  // in the order they read, the line ends where they are); line: the
  // reading of the place's hard line, or of another.
  BYTE ReadAt(int place, const LineReading& line) const;
  // The replacement of the found bytes [start, end), which read together,
  // as a piece of an edit made in reading order (offsets from base): it
  // reads as it does by itself, but for the found text itself, which goes
  // back as it read, so that a replacement by itself changes nothing.
  CCEditRunOrder::Piece ReplacementPiece(int start, int end, const std::string& replacement, int base) const;

  // Replaces before bytes read before place and after bytes read after it
  // by inserted, lays the hard lines out again and puts the caret behind
  // inserted; false, with nothing changed, when the text has no room.
  // line: the reading of the hard line of place, where known.
  // inside: place is a lam-alef's own, the edit made between its lam and
  // its alef. caretIn: the caret's place in inserted (its end where -1).
  bool EditAsRead(int place, int before, int after, const std::string& inserted,
                  const LineReading* line = nullptr, bool inside = false, int caretIn = -1);
  // Makes each lam and alef side by side as read round [at, at + count) of
  // read (hard lines as read, from the text's offset lo) the one lam-alef;
  // *caret, a reading place, keeps its place among the letters, and
  // *inside tells where it then stands between a lam-alef's two letters.
  void JoinLamAlef(std::string* read, size_t at, size_t count, int lo, int* caret, bool* inside) const;
  // Writes edited (laid out) over the hard lines [lo, hi) and shapes the
  // letters it changed.
  void ReplaceLaidOut(int lo, int hi, const std::string& edited);
  // The lines that hold [from, to), with the line before and the one after
  // where from or to lies at a line's edge: all that an edit there reads
  // and changes, line ends joined or split included. [*lo, *hi): *lo is the
  // text's start or follows a line end, *hi is a line end or the text's
  // end.
  void LinesAround(int from, int to, int* lo, int* hi) const;
  // Leads the runs of [from, to) (whole lines) from the shown layout to the
  // typing one or back (CCEditRunOrder::SwapRunEdges), the caret with
  // them.
  void SwapRunEdges(int from, int to);
  // Runs edit, which changes only the lines LinesAround(from, to) finds (or
  // puts a byte that belongs to no run after them), on those lines in the
  // typing layout, and lays them out as shown again.
  template <class Edit>
  void InTypingLayout(int from, int to, Edit edit);
  // The span [*lo, *hi) round [from, to) whose layout an edit of [from,
  // to) made in reading order can change: from the nearest byte before
  // from, and after to, that no run holds, else the edge of the lines
  // LinesAround finds.
  void ReadingWindow(int from, int to, int* lo, int* hi) const;
  // Makes pieces (offsets in the text; apart) in the order their lines
  // read, lays the windows round them out again as a load would
  // (CCEditRunOrder::EditedInReadingOrder) and shapes what changed. The
  // block must have room for what the pieces add.
  void EditInReadingOrder(std::vector<CCEditRunOrder::Piece> pieces);
  // The caret moved away by the user: the next key starts afresh, also
  // where the caret comes back to where the last key left it.
  void EndTyping();
  // Gives the letters of the bytes [from, to) and the nearest letter on
  // each side the forms their neighbours ask for, in reading order, and
  // brings the lines up to date with any it changed; with pending, a
  // splice whose lines are not yet mended, over both at once (a long line
  // is walked once a key, not twice).
  void ReshapeAround(int from, int to, LinesChange* pending = nullptr);
  // Re-forms the letters [lo, hi) and on while a form changed, marking the
  // bytes written.
  void Reshape(int lo, int hi);
  // The nearest byte from offset on (step +1) or back (step -1) that is no
  // mark; -1 when the text ends first.
  int NearestUnmarked(int offset, int step) const;
  CCEditLines m_Lines;
  CCEditJoiner m_Joiner;
  CCEditCaret m_Caret;
  char* m_pText = nullptr;
  int m_bOwnsBlock = 1;
  int m_nCapacity = 0;
  // The bytes re-formed in place since the last splice, [lo, hi); -1 none.
  int m_nDirtyLo = -1;
  int m_nDirtyHi = -1;
  int m_nTextLength = 1;
  // The selected stretch as read, [m_nSelFrom, m_nSelTo), and the end it
  // began at; -1 while none. m_SelAnchorEnd: that end as drawn, where
  // SelectFrom made the selection.
  int m_nSelFrom = -1;
  int m_nSelTo = -1;
  int m_nSelAnchor = -1;
  SelectionEnd m_SelAnchorEnd;
  // The reading of the hard line the last SelectedOnLine read, while the
  // text is as it was then: the rows of a long line are drawn one by one.
  mutable LineReading m_SelReading;
  mutable long long m_nSelReadingEdit = -1;
  // Counts the changes of the text, for the readings kept above.
  long long m_nEdits = 0;
  // Behind what FindText found last, with the text's edits and the caret
  // it left: the next search goes on from there while they hold.
  struct FoundEnd {
    int end = -1, caret = -1, line = -1, letter = -1;
    long long edits = -1;
  };
  FoundEnd m_Found;
  // Whether the caret stands where the last find left it, the text as it
  // was.
  bool FoundHolds() const {
    return m_Found.edits == m_nEdits && m_Found.caret == m_Caret.nBufPtr && m_Found.line == m_Caret.nLineNo &&
           m_Found.letter == m_Caret.nLetterNo;
  }
  int m_nFirstVisible = 0;
  int m_nVisibleLines = 0;
  int m_nLineHeight = 1;
  int m_nClientWidth = 0;
  int m_nClientHeight = 0;
  int m_bSingleLine;
  int m_bLeftToRight;
  int m_bEndLineChar = 0;
  int m_bScope = 0;
  int m_nScopeSize = 0;
  int m_bModified = 0;
  int m_nInputLanguage;
  int m_nKeyboardType = 0;
  BYTE m_chLastTyped = 0;
  int m_nEvents = 0;
  // Where the last edit left the caret in the typing layout, while the
  // caret and the text length are as it left them: the next key goes on
  // from there, as it would have without the layout shown in between.
  struct TypingCaret {
    int shown = -1, typing = -1, length = -1;
  };
  TypingCaret m_TypingCaret;
  // The caret's reading place, where the last edit left it, while the
  // caret is drawn where it drew it and the text length is as it left it.
  struct ReadingCaret {
    int place = -1, caret = -1, length = -1, line = -1, letter = -1, x = 0;
    bool inside = false;
    // Of a line's edge: End's place, not Home's.
    bool end = false;
  };
  ReadingCaret m_ReadingCaret;
  // Where Home or End put the caret, at its line's first or last place as
  // read, until the caret moves.
  ReadingCaret m_LineEdgeCaret;
  // Whether the caret stands where kept was taken; HoldsFor: whether a
  // caret drawn so stands there.
  bool Holds(const ReadingCaret& kept) const { return HoldsFor(kept, m_Caret); }
  bool HoldsFor(const ReadingCaret& kept, const CCEditCaret& caret) const;
  // Keeps place as where the caret Home or End (end) just drew stands.
  void KeepLineEdge(int place, bool end);
  // The edge End draws the caret at on line (shown: its bytes), and the
  // line's last place as read, where it then stands.
  size_t EndLetter(int line, const std::vector<int>& shown) const;
  int EndPlace(int line, size_t letter) const;

  // The caret as the user's last act left it, kept over the layouts that a
  // new size or font gives the lines since, none of which moves it: its
  // place as read, where the next key goes, and how it was drawn.
  struct CaretAsLeft {
    // The lines it was drawn among, and the text and the letters' widths
    // they were laid out from.
    std::vector<int> starts, widths;
    long long edits = -1;
    CCEditCaret caret;
    // The places Home, End or the last edit gave it, where they held.
    ReadingCaret reading, lineEdge;
    int place = 0;
    bool inside = false;
    // The bytes drawn on either side of it (-1 at its line's edges), and
    // whether it stood at its line's start edge or at its far end.
    int before = -1, after = -1;
    bool atStart = false, atFarEnd = false;
  };
  CaretAsLeft m_CaretAsLeft;
  // The caret as the last new layout drew it: while it holds (and the
  // text is unchanged), the caret has not moved since.
  ReadingCaret m_CaretLaidOut;
  // Before the lines are laid out again without an edit or a move: takes
  // the caret as the user left it, unless it has not moved since the last
  // layout.
  void RememberCaret();
  // After that: the caret drawn as it was where the lines are laid out as
  // they were when the user left it or just before (startsBefore); else at
  // its place as read, beside the letters it stood beside where an edge
  // there stands for that place, at a line's far end or start as End or
  // Home would draw it, or where a key typed there goes.
  void KeepCaretOverLayout(const std::vector<int>& startsBefore);
  // The caret drawn on the line and at the edge caret was drawn at, its
  // offset kept, with those of the records that held for caret.
  void RedrawCaret(const CCEditCaret& caret, const ReadingCaret& reading, const ReadingCaret& lineEdge);
  // A record of the caret as it is drawn now, standing at place.
  ReadingCaret CaretKeptAt(int place, bool inside = false) const;
  // The caret at the letter-th edge of line (shown: its bytes), exactly;
  // x from the letters before it (and half of the next with half).
  void DrawCaretAt(int line, const std::vector<int>& shown, size_t letter, bool half = false);
};
