#include "knowledge/Search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <string>

#include "knowledge/EventGate.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
#include "knowledge/StatementIndex.h"
#include "knowledge/Subject.h"
#include "text/Pattern.h"
#include "text/TextOps.h"

namespace zerelda {

namespace {

// Common words: a statement that shares only these with the topic is not
// about it, so each counts a fifth of a content word.
constexpr std::array<TextView, 38> kStopWords = {
    U"is",    U"do",   U"does", U"what", U"why",   U"which", U"just",   U"who",   U"by",    U"of",
    U"it",    U"a",    U"and",  U"an",   U"as",    U"be",    U"the",    U"there", U"that",  U"to",
    U"was",   U"are",  U"not",  U"did",  U"had",   U"for",   U"this",   U"am",    U"would", U"can",
    U"could", U"will", U"wont", U"may",  U"might", U"been",  U"should", U"very"};

struct TopicRule {
  TextView pattern;
  TextView marker;
  bool spaced;  // tested with a space in front of the question
};

// Where the topic of a question starts: the rest after the marker.
constexpr std::array<TopicRule, 11> kTopicRules = {{
    {U"*information about *", U" about ", false},
    {U"*information on *", U"information on", false},
    {U"*[!a-z]data on *", U"data on", false},
    {U"*[!a-z]low down on *", U"low down on", false},
    {U"*[!a-z]run down on *", U"run down on", false},
    {U"*[!a-z]dirt on *", U"dirt on", false},
    {U"*[!a-z]facts on *", U"facts on", false},
    {U"*[!a-z]gossip on *", U"gossip on ", false},
    {U"*knowledge of *", U"knowledge of", false},
    {U"*[!a-z]tell *[!a-z]about *", U"about", true},
    {U"*[!a-z]know*[!a-z]about*", U"about", false},
}};

constexpr std::uint32_t kNoColumn = 0xFFFFFFFF;

// Text without the pattern characters, which a pattern built from it
// matches only where the text itself stands.
bool IsPlain(TextView text) { return !text.empty() && text.find_first_of(U"*?#[") == TextView::npos; }

// The longest of kStopWords.
constexpr std::size_t kLongestStopWord = 6;

bool IsStopWord(TextView word) {
  if (word.size() > kLongestStopWord) return false;
  for (TextView stop : kStopWords) {
    if (stop.size() == word.size() && EqualNoCase(word, stop)) return true;
  }
  return false;
}

// A key or value of several words is kept in single quotation marks.
Text CutTopic(const Text& question) {
  const Text spaced = U" " + question;
  for (const TopicRule& rule : kTopicRules) {
    if (MatchesPattern(rule.spaced ? TextView(spaced) : TextView(question), rule.pattern)) {
      return TextBetween(rule.marker, U"", question);
    }
  }
  if (MatchesPattern(question, U"do i know *")) {
    Text topic = question;
    ReplaceWord(U"do I know", U"", topic);
    return topic;
  }
  return question;
}

// A cheap test before the full match: a pattern without "*" or "[" has to
// be exactly as long as the text.
bool MatchesQuestion(TextView statement, const Text& question, bool plainLength) {
  if (plainLength && statement.size() != question.size()) return false;
  return MatchesPattern(statement, question);
}

// Where a word form stands in the query table.
struct FormSlot {
  std::uint32_t row;
  std::uint32_t column;
};

struct DistinctForm {
  // A view of the query table, which does not change during a search.
  TextView text;
  // Where it stands in the query table: a run of the search's formSlots_.
  std::uint32_t firstSlot = 0;
  std::uint32_t slotCount = 0;
  bool isWhat = false;
  bool isStop = false;
  // The letters a-z the form begins with: where the form is found, they
  // begin a word of the statement, and the word is exactly them unless the
  // form is nothing but letters. Empty for a form that begins otherwise,
  // which the word index cannot find.
  std::string key;
  bool allLetters = false;
};

struct Hit {
  std::uint32_t form;
  double weight;
};

// Where the word index finds the statements that may hold a form: those
// with the form's key as a word, those with a longer word that the key
// begins, or, for a form it cannot find, all of them.
enum class SourceKind { Word, LongerWord, Anywhere, Name };

struct Source {
  std::uint32_t form;
  SourceKind kind;
  // What the form can weigh in each row it stands in, at most: a run of
  // the search's rowBounds_.
  std::uint32_t firstBound = 0;
  std::uint32_t boundCount = 0;
  double bound = 0;
};

// True when the `count` characters from `a` are those from `b`. The forms
// compared are a few letters long, which a loop in line compares sooner
// than a call to memcmp, what std::equal becomes.
bool SameCharacters(const char32_t* a, const char32_t* b, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    if (a[k] != b[k]) return false;
  }
  return true;
}

// Where `part`, not empty, first stands in `text`, as TextView::find
// says, without its character traits' calls for every character.
std::size_t FirstAt(TextView text, TextView part) {
  if (part.size() > text.size()) return TextView::npos;
  const std::size_t last = text.size() - part.size();
  const char32_t first = part[0];
  for (std::size_t at = 0; at <= last; ++at) {
    if (text[at] == first && SameCharacters(part.data() + 1, text.data() + at + 1, part.size() - 1)) return at;
  }
  return TextView::npos;
}

// Letters a-z alone, which the word walk can find.
bool IsKey(TextView text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char32_t c) { return c - U'a' < 26u; });
}

std::string KeyOf(TextView text) { return std::string(text.begin(), text.end()); }

// IsLetter, in line: the scorer asks it of every character it reads.
bool IsWordLetter(char32_t c) { return (c | 0x20) - U'a' < 26u; }

// The weight of the first occurrence of a form in the spaced statement, at
// `at`, or a negative number when the form counts as absent: not there, or
// its first occurrence inside a word.
double FirstOccurrenceWeight(TextView spaced, TextView form, std::size_t at) {
  if (at == TextView::npos) return -1;
  if (at > 0 && IsWordLetter(spaced[at - 1])) return -1;
  const std::size_t after = at + form.size();
  const bool wholeWord = after >= spaced.size() || !IsWordLetter(spaced[after]);
  return wholeWord || form.size() > 4 ? 1.0 : static_cast<double>(form.size()) / 10;
}

// Keys of letters a-z, a node for each prefix. Every key is added before
// Finish, which lays each node's forms out in the order they were added.
class KeyTrie {
 public:
  void Clear() {
    next_.assign(1, {});
    next_[0].fill(-1);
    added_.clear();
  }
  void Add(std::string_view key, std::uint32_t form) {
    std::int32_t node = 0;
    for (char c : key) {
      const auto letter = static_cast<std::size_t>(c - 'a');
      if (next_[static_cast<std::size_t>(node)][letter] < 0) {
        next_[static_cast<std::size_t>(node)][letter] = static_cast<std::int32_t>(next_.size());
        next_.emplace_back().fill(-1);
      }
      node = next_[static_cast<std::size_t>(node)][letter];
    }
    added_.push_back({node, form});
  }
  void Finish() {
    firstForm_.assign(next_.size() + 1, 0);
    for (const auto& [node, form] : added_) ++firstForm_[static_cast<std::size_t>(node) + 1];
    for (std::size_t k = 1; k < firstForm_.size(); ++k) firstForm_[k] += firstForm_[k - 1];
    forms_.resize(added_.size());
    std::vector<std::uint32_t> filled(firstForm_.begin(), firstForm_.end() - 1);
    for (const auto& [node, form] : added_) forms_[filled[static_cast<std::size_t>(node)]++] = form;
  }
  // The node after `node` and a folded letter, or -1.
  std::int32_t Next(std::int32_t node, char32_t letter) const {
    return next_[static_cast<std::size_t>(node)][static_cast<std::size_t>(letter - U'a')];
  }
  std::span<const std::uint32_t> FormsAt(std::int32_t node) const {
    const auto at = static_cast<std::size_t>(node);
    return std::span<const std::uint32_t>(forms_).subspan(firstForm_[at], firstForm_[at + 1] - firstForm_[at]);
  }

 private:
  std::vector<std::array<std::int32_t, 26>> next_;
  std::vector<std::pair<std::int32_t, std::uint32_t>> added_;
  std::vector<std::uint32_t> firstForm_;
  std::vector<std::uint32_t> forms_;
};

// A statement scores nothing below this, and a score of 40 needs more.
constexpr double kLeast = 1;
// Bounds are compared with this much to spare, against rounding.
constexpr double kSpare = 1e-9;

class Search {
 public:
  Search(const SearchScope& scope, RelevanceSearch& state, SearchResults& found, bool repeat)
      : conversation_(scope.conversation),
        state_(state),
        found_(found),
        repeat_(repeat),
        memory_(scope.memory),
        gate_(scope.pump, scope.bus, state.pacing.pause) {}

  void Run(TextView question);

 private:
  void Prepare();
  void PrepareForms();
  // Marks the statements that may score; the others cannot reach 40.
  void MarkCandidates();
  void MarkPostings(const StatementIndex::Postings& postings);
  void MarkSource(const Source& source);
  template <typename Visit>
  void VisitPostings(const Source& source, Visit&& visit) const;
  // What each candidate can reach at most, from the words the index says
  // it holds: `first` is the first of the sources that mark candidates.
  // It marks the candidates of the sources it visits, and says which in
  // sourceMarked_.
  void BoundStatements(const std::vector<Source>& sources, std::size_t first);
  // False when a bound does not fit.
  bool BoundSubjects();
  // True when the statement cannot be accepted, whatever its words, with
  // at most `subjectMost` from its subject.
  bool CannotScore(std::size_t entryIndex, double subjectMost) const;
  // True when a subject of several words is not in the statement and the
  // rest cannot make it; read from the statement's own bytes, before
  // spaced_ holds it.
  bool CannotScoreWithoutPhrase(std::size_t entryIndex) const;
  std::vector<Source> Sources();
  std::span<const std::pair<std::uint32_t, double>> RowBounds(const Source& source) const {
    return std::span<const std::pair<std::uint32_t, double>>(rowBounds_).subspan(source.firstBound, source.boundCount);
  }
  void FindHits();
  // `within`: the form is known to stand in spaced_ before this.
  void AddHit(std::uint32_t formId, std::size_t within = TextView::npos);
  void MarkSubject(std::uint32_t mark, bool wholeWord);
  // One statement; returns false when the walk ends here.
  bool Score(std::size_t entryIndex);
  double SubjectBonus(const Text& scored);
  bool StandsIn(TextView needle, std::size_t from, bool wordEnd) const;
  // Puts the statement into spaced_ with a space on each side, folded, as
  // the scorer reads it, in one pass over the packed bytes.
  void ReadStatement(const StatementIndex::Entry& entry);
  // From the second form looked for in a statement on, where each letter
  // a-z first stands in spaced_, and from each place where the next of the
  // same letter stands, so that the rest are found without a scan each.
  bool UseLetterPlaces() const;
  // FirstAt(spaced_.substr(0, limit), part) for a part not empty; or, after
  // `after`, where it stood, where it stands next.
  std::size_t FindInSpaced(TextView part, std::size_t limit, std::size_t after = TextView::npos) const;
  // The most SubjectBonus can give the statement in spaced_: a subject
  // bonus needs the subject, or a form of its row, somewhere in it.
  double SubjectBonusMost() const;
  StatementSubjects::Subject StatementSubject(const Text& scored);
  double StatementSubjectBonus(const Text& scored);
  void Rank();
  long long CursorBefore(std::size_t entryIndex) const;

  ConversationState& conversation_;
  RelevanceSearch& state_;
  SearchResults& found_;
  const bool repeat_;
  MemoryStore& memory_;
  const StatementIndex* index_ = nullptr;

  Text question_;
  bool plainQuestion_ = false;
  Text topic_;
  bool nameCheck_ = false;
  double weightSum_ = 1;
  int subjectRow_ = -1;
  Text subject_;
  Text subjectPattern_;
  std::vector<Text> subjectWordPatterns_;
  std::vector<Text> subjectStartPatterns_;
  // Folded, to look for in spaced_; empty where the text is a pattern of
  // its own and so may match without being there.
  Text subjectFolded_;
  std::vector<Text> subjectFormsFolded_;
  // Whether the word walk looks for the subject and for each form, and
  // what it saw of them in the statement in spaced_: the subject as a
  // word, the form at the start of one.
  bool subjectByWord_ = false;
  std::vector<char> formByWord_;
  bool subjectSeen_ = false;
  std::vector<char> formSeen_;
  // What a form of the subject's row can give at most where it stands, the
  // most of those the walk saw, and the forms it does not look for.
  std::vector<double> formMost_;
  double formSeenMost_ = 0;
  std::vector<std::size_t> formsNotWalked_;
  // The most the subject can add to a score.
  double subjectMost_ = 0;
  // The least match sum that a statement needs to be accepted.
  double matchNeeded_ = kLeast;

  std::vector<DistinctForm> forms_;
  // The keys of the forms, letter by letter, each with its forms.
  KeyTrie keys_;
  std::vector<std::uint32_t> unindexedForms_;
  std::vector<std::pair<std::uint32_t, double>> rowBounds_;
  std::vector<FormSlot> formSlots_;
  std::span<const FormSlot> SlotsOf(const DistinctForm& form) const {
    return std::span<const FormSlot>(formSlots_).subspan(form.firstSlot, form.slotCount);
  }
  std::vector<std::uint64_t> candidates_;
  std::vector<char> sourceMarked_;
  // Per statement: the most the marking sources can add to its match sum,
  // and the most its subject can add; unused unless statementBounds_.
  bool statementBounds_ = false;
  // In tenths, which every weight is a whole number of, rounded up.
  std::vector<std::uint16_t> matchMost_;
  // What CannotScore asks of every candidate, worked out once.
  struct {
    double rows = 0;        // the most a match sum can be
    double leastMatch = 0;  // the least it has to be
    double score = 0;       // 100 / weightSum_
    double position = 0;    // 100 / the memory's length
  } boundScale_;
  double lightMost_ = 0;
  std::vector<std::uint16_t> subjectMostOf_;
  // For a subject of several words, the most its forms can add, which is
  // all there is to add where the subject itself is not.
  bool subjectPhrase_ = false;
  std::vector<std::uint16_t> formsMostOf_;
  std::vector<Hit> hits_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t seenMark_ = 0;
  Text spaced_;
  static constexpr std::uint32_t kNoPlace = 0xFFFFFFFF;
  mutable bool letterPlacesKept_ = false;
  mutable bool lookedOnce_ = false;
  mutable std::array<std::uint32_t, 26> letterFirst_{};
  mutable std::vector<std::uint32_t> letterNext_;
  std::pair<Text, Text> lastSubject_;
  std::vector<std::uint32_t> bestColumn_;
  std::vector<double> bestWeight_;
  std::vector<std::uint32_t> bestForm_;

  // Lets pending events run; false when the user has committed a new line.
  EventGate gate_;
};

void Search::Run(TextView question) {
  found_.FoundCount = 0;
  question_ = Text(question);
  ConvertToBotPerspective(conversation_, question_);
  topic_ = CutTopic(question_);
  if (topic_.empty()) return;
  Prepare();

  index_ = &memory_.Statements();
  memory_.MemoryCursor = static_cast<long long>(memory_.Length());
  if (!gate_.LetEventsRun()) return;
  MarkCandidates();

  const std::size_t between = std::max<std::size_t>(state_.pacing.statementsBetweenPauses, 1);
  // The walk has let events run just before its first statement, so the
  // first pause comes at the first multiple of `between` after it.
  std::size_t untilPause = between == 1 ? 2 : between;
  for (std::size_t block = candidates_.size(); block-- > 0;) {
    for (std::uint64_t bits = candidates_[block]; bits != 0;) {
      const int top = 63 - std::countl_zero(bits);
      bits &= ~(std::uint64_t{1} << top);
      const std::size_t k = block * 64 + static_cast<std::size_t>(top);
      if (--untilPause == 0) {
        untilPause = between;
        if (!gate_.Pass()) {
          memory_.MemoryCursor = CursorBefore(k);
          return;
        }
      }
      if (statementBounds_ && CannotScore(k, subjectMostOf_[k])) continue;
      if (CannotScoreWithoutPhrase(k)) continue;
      ReadStatement(index_->Entries()[k]);
      FindHits();
      if (hits_.empty()) continue;
      if (!Score(k)) return;
      if (found_.FoundCount >= kMaxResults) return Rank();
    }
  }
  memory_.MemoryCursor = index_->EndCursor();
  Rank();
}

void Search::Prepare() {
  const ConversationState& conversation = conversation_;
  nameCheck_ = MatchesPattern(U" " + topic_, U"*[!a-z]" + conversation.UserName + U"[!a-z]*");
  ExpandQueryWords(memory_, state_.words, topic_);
  question_ = Lower(question_);
  plainQuestion_ = question_.find_first_of(U"*[") == Text::npos;

  const auto& rows = state_.words.WordForms;
  weightSum_ = 1;
  for (const auto& row : rows) weightSum_ += MatchesAny(row[0], kStopWords) ? 0.2 : 1;

  subject_ = conversation.CurrentSubject;
  subjectRow_ = -1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].size() > 1 && MatchesPattern(rows[r][0], subject_)) {
      subjectRow_ = static_cast<int>(r);
      break;
    }
  }
  subjectPattern_ = U"*[!a-z]" + subject_ + U"[!a-z]*";
  subjectWordPatterns_.clear();
  subjectStartPatterns_.clear();
  subjectFormsFolded_.clear();
  subjectFolded_ = IsPlain(subject_) ? Lower(subject_) : Text();
  subjectMost_ = subject_.empty() ? 0 : 30;
  if (subjectRow_ >= 0) {
    for (const Text& form : rows[static_cast<std::size_t>(subjectRow_)]) {
      // Only a form that is a pattern of its own is matched as one.
      const bool plain = IsPlain(form);
      subjectWordPatterns_.push_back(plain ? Text() : U"*[!a-z]" + form + U"[!a-z]*");
      subjectStartPatterns_.push_back(plain ? Text() : U"*[!a-z]" + form + U"*");
      subjectFormsFolded_.push_back(plain ? Lower(form) : Text());
      subjectMost_ = std::max(subjectMost_, static_cast<double>(form.size()) + 3);
    }
  }
  // A score is the match sum over the weights, plus the subject at most;
  // the lengths and the age only take away.
  matchNeeded_ = std::max(kLeast, (40 - subjectMost_) * weightSum_ / 100) - kSpare;
  PrepareForms();
}

void Search::PrepareForms() {
  const auto& rows = state_.words.WordForms;
  forms_.clear();
  keys_.Clear();
  unindexedForms_.clear();
  // Each distinct text once, found again through a table of ids by hash,
  // open and twice as large as the forms can be.
  std::size_t cells = 0;
  for (const auto& row : rows) cells += row.size();
  const std::size_t tableSize = std::bit_ceil(2 * cells + 1);
  constexpr std::uint32_t kNoId = 0xFFFFFFFF;
  std::vector<std::uint32_t> table(tableSize, kNoId);
  std::vector<std::uint32_t> idOfCell;
  idOfCell.reserve(cells);
  forms_.reserve(cells);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const TextView text = rows[r][c];
      // An empty form is never found.
      if (text.empty()) continue;
      std::size_t at = std::hash<TextView>{}(text) & (tableSize - 1);
      while (table[at] != kNoId && forms_[table[at]].text != text) at = (at + 1) & (tableSize - 1);
      if (table[at] == kNoId) {
        table[at] = static_cast<std::uint32_t>(forms_.size());
        DistinctForm& form = forms_.emplace_back();
        form.text = text;
        form.isWhat = text == U"what";
        form.isStop = IsStopWord(text);
        for (std::size_t k = 0; k < text.size() && IsLetter(text[k]); ++k) {
          form.key.push_back(static_cast<char>(FoldCase(text[k])));
        }
        form.allLetters = form.key.size() == text.size();
      }
      idOfCell.push_back(table[at]);
      ++forms_[table[at]].slotCount;
    }
  }
  // Each form's places, in the order of the table.
  std::uint32_t slots = 0;
  for (DistinctForm& form : forms_) {
    form.firstSlot = slots;
    slots += form.slotCount;
    form.slotCount = 0;
  }
  formSlots_.resize(slots);
  std::size_t cell = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].empty()) continue;
      DistinctForm& form = forms_[idOfCell[cell++]];
      formSlots_[form.firstSlot + form.slotCount++] = {static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
    }
  }
  for (std::uint32_t id = 0; id < forms_.size(); ++id) {
    const DistinctForm& form = forms_[id];
    if (form.key.empty()) {
      unindexedForms_.push_back(id);
      continue;
    }
    keys_.Add(form.key, id);
  }
  // The subject and its forms go into the same walk, with marks past the
  // forms' ids.
  const auto formCount = static_cast<std::uint32_t>(forms_.size());
  subjectByWord_ = IsKey(subjectFolded_);
  if (subjectByWord_) keys_.Add(KeyOf(subjectFolded_), formCount);
  formByWord_.assign(subjectFormsFolded_.size(), 0);
  formSeen_.assign(subjectFormsFolded_.size(), 0);
  formMost_.assign(subjectFormsFolded_.size(), 0);
  formsNotWalked_.clear();
  for (std::size_t c = 0; c < subjectFormsFolded_.size(); ++c) {
    // A form as a word gives 9 and the statement's own subject 10 at most;
    // at the start of a word, its length and 3.
    formMost_[c] = std::max(19.0, static_cast<double>(rows[static_cast<std::size_t>(subjectRow_)][c].size()) + 3);
    formByWord_[c] = IsKey(subjectFormsFolded_[c]);
    if (formByWord_[c]) keys_.Add(KeyOf(subjectFormsFolded_[c]), formCount + 1 + static_cast<std::uint32_t>(c));
    else formsNotWalked_.push_back(c);
  }
  keys_.Finish();
  seen_.assign(forms_.size(), 0);
  seenMark_ = 0;
  bestColumn_.assign(rows.size(), kNoColumn);
  bestWeight_.assign(rows.size(), 0);
  bestForm_.assign(rows.size(), 0);
}

// The sources of the forms, with what each can weigh in each row: a stop
// word a fifth, "what" nothing, a related form a tenth less, and a short
// form at the start of a longer word a tenth a letter.
std::vector<Source> Search::Sources() {
  std::vector<Source> sources;
  rowBounds_.clear();
  const auto add = [&](std::uint32_t id, SourceKind kind, double weight) {
    Source source{id, kind, static_cast<std::uint32_t>(rowBounds_.size()), 0, 0};
    const DistinctForm& form = forms_[id];
    for (const FormSlot& slot : SlotsOf(form)) {
      double bound = weight - (slot.column != 0 ? 0.1 : 0);
      if (form.isStop) bound = 0.2;
      if (form.isWhat) bound = 0;
      const auto rows = rowBounds_.begin() + source.firstBound;
      auto row = std::find_if(rows, rowBounds_.end(), [&](const auto& rb) { return rb.first == slot.row; });
      if (row == rowBounds_.end()) rowBounds_.emplace_back(slot.row, bound);
      else row->second = std::max(row->second, bound);
      source.bound = std::max(source.bound, bound);
    }
    source.boundCount = static_cast<std::uint32_t>(rowBounds_.size() - source.firstBound);
    sources.push_back(source);
  };
  for (std::uint32_t id = 0; id < forms_.size(); ++id) {
    const DistinctForm& form = forms_[id];
    if (form.key.empty()) {
      add(id, SourceKind::Anywhere, 1);
      continue;
    }
    add(id, SourceKind::Word, 1);
    if (form.allLetters) add(id, SourceKind::LongerWord, form.text.size() > 4 ? 1 : static_cast<double>(form.text.size()) / 10);
  }
  return sources;
}

void Search::MarkPostings(const StatementIndex::Postings& postings) {
  // The statements come in order, so the bits of one word of candidates_
  // are gathered before it is written: a write after each would wait for
  // the one before.
  if (postings.empty()) return;
  std::size_t block = postings.front() / 64;
  std::uint64_t bits = 0;
  for (std::uint32_t k : postings) {
    if (k / 64 != block) {
      candidates_[block] |= bits;
      block = k / 64;
      bits = 0;
    }
    bits |= std::uint64_t{1} << (k % 64);
  }
  candidates_[block] |= bits;
}

template <typename Visit>
void Search::VisitPostings(const Source& source, Visit&& visit) const {
  if (source.kind == SourceKind::Name) {
    index_->ForEachWordStartingWith("you", [&](std::string_view, const StatementIndex::Postings& postings) {
      visit(postings);
    });
    return;
  }
  const DistinctForm& form = forms_[source.form];
  switch (source.kind) {
    case SourceKind::Word:
      if (const auto* postings = index_->StatementsWith(form.key)) visit(*postings);
      return;
    case SourceKind::LongerWord:
      index_->ForEachWordStartingWith(form.key, [&](std::string_view word, const StatementIndex::Postings& postings) {
        if (word.size() > form.key.size()) visit(postings);
      });
      return;
    case SourceKind::Anywhere:
    case SourceKind::Name:
      return;
  }
}

void Search::MarkSource(const Source& source) {
  if (source.kind == SourceKind::Anywhere) {
    std::fill(candidates_.begin(), candidates_.end(), ~std::uint64_t{0});
    return;
  }
  VisitPostings(source, [&](const StatementIndex::Postings& postings) { MarkPostings(postings); });
}

// A row counts once, with its best form: so each statement gets, row by
// row, the most any source that holds it can weigh there.
void Search::BoundStatements(const std::vector<Source>& sources, std::size_t first) {
  statementBounds_ = false;
  for (std::size_t k = first; k < sources.size(); ++k) {
    if (sources[k].kind == SourceKind::Anywhere) return;
  }
  const std::size_t count = index_->Entries().size();
  const std::size_t rowCount = state_.words.WordForms.size() + 1;
  if (rowCount >= 0xFF) return;
  // The light sources count too, each where the index finds it, but one
  // that may stand anywhere counts in every statement.
  std::vector<std::vector<std::pair<std::size_t, double>>> byRow(rowCount);
  std::vector<double> everywhere(rowCount, 0);
  for (std::size_t k = 0; k < sources.size(); ++k) {
    for (const auto& [row, bound] : RowBounds(sources[k])) {
      if (bound <= 0) continue;
      if (sources[k].kind == SourceKind::Anywhere) everywhere[row] = std::max(everywhere[row], bound);
      else byRow[row].emplace_back(k, bound);
    }
  }
  lightMost_ = 0;
  for (double bound : everywhere) lightMost_ += bound;
  boundScale_ = {static_cast<double>(state_.words.WordForms.size()), std::max(kLeast, matchNeeded_), 100 / weightSum_,
                 100 / static_cast<double>(memory_.Length())};
  // Visited best first, so the first bound a statement gets in a row is
  // the row's; the mark says which row it last got one in.
  matchMost_.assign(count, 0);
  std::vector<std::uint8_t> rowMark(count, 0xFF);
  for (std::size_t r = 0; r < rowCount; ++r) {
    auto& row = byRow[r];
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [k, bound] : row) {
      const auto tenths = static_cast<std::uint16_t>(std::ceil(bound * 10 - 1e-6));
      const bool marks = k >= first && !sourceMarked_[k];
      if (marks) sourceMarked_[k] = 1;
      VisitPostings(sources[k], [&](const StatementIndex::Postings& postings) {
        if (marks) MarkPostings(postings);
        for (std::uint32_t statement : postings) {
          if (rowMark[statement] == r) continue;
          rowMark[statement] = static_cast<std::uint8_t>(r);
          matchMost_[statement] = static_cast<std::uint16_t>(matchMost_[statement] + tenths);
        }
      });
    }
  }
  statementBounds_ = BoundSubjects();
}

// A word that every statement holding the folded subject, or a folded form
// of its row, holds: the text itself when it is letters alone, else a run
// of letters in it after some other character, which begins a word
// wherever the text stands and is the whole word when more follows it.
// False when there is none.
bool WordOfSubject(TextView folded, bool byWord, std::string& word, bool& whole) {
  if (byWord) {
    word = KeyOf(folded);
    whole = true;
    return true;
  }
  bool found = false;
  for (std::size_t k = 1; k < folded.size(); ++k) {
    if (IsWordLetter(folded[k - 1]) || !IsWordLetter(folded[k])) continue;
    std::size_t end = k;
    while (end < folded.size() && IsWordLetter(folded[end])) ++end;
    word = KeyOf(folded.substr(k, end - k));
    whole = end < folded.size();
    found = true;
    if (whole) return true;
    k = end;
  }
  return found;
}

// As SubjectBonusMost reads the word walk, from the words of the index.
bool Search::BoundSubjects() {
  const std::size_t count = index_->Entries().size();
  if (subject_.empty()) {
    subjectMostOf_.assign(count, 0);
    return true;
  }
  std::string subjectWord;
  bool whole = false;
  const bool subjectByIndex =
      !subjectFolded_.empty() && WordOfSubject(subjectFolded_, subjectByWord_, subjectWord, whole);
  std::size_t anywhere = subjectByIndex ? 0 : 30;
  // A form of letters alone is walked as the start of a word; any other
  // plain form is looked for in the statement, which then holds a word of
  // it. Only a form that is a pattern of its own may give its most anywhere.
  struct FormWord {
    std::string word;
    bool whole;
    std::size_t most;
  };
  std::vector<FormWord> byWord;
  if (subjectRow_ >= 0) {
    const auto& forms = state_.words.WordForms[static_cast<std::size_t>(subjectRow_)];
    for (std::size_t c = 0; c < forms.size(); ++c) {
      const std::size_t most = std::max<std::size_t>(19, forms[c].size() + 3);
      if (most > 0xFFFF) return false;
      std::string word;
      bool wholeWord = false;
      if (formByWord_[c]) byWord.push_back({KeyOf(subjectFormsFolded_[c]), false, most});
      else if (!subjectFormsFolded_[c].empty() && WordOfSubject(subjectFormsFolded_[c], false, word, wholeWord)) {
        byWord.push_back({std::move(word), wholeWord, most});
      } else {
        anywhere = std::max(anywhere, most);
      }
    }
  }
  subjectMostOf_.assign(count, static_cast<std::uint16_t>(anywhere));
  const auto raise = [&](const StatementIndex::Postings& postings, std::size_t most) {
    for (std::uint32_t statement : postings) {
      subjectMostOf_[statement] = std::max(subjectMostOf_[statement], static_cast<std::uint16_t>(most));
    }
  };
  // The statements that hold the word, or, when it need not be whole, a
  // word it begins.
  const auto raiseWord = [&](const std::string& word, bool wholeWord, std::size_t most) {
    if (wholeWord) {
      if (const auto* postings = index_->StatementsWith(word)) raise(*postings, most);
      return;
    }
    index_->ForEachWordStartingWith(word, [&](std::string_view, const StatementIndex::Postings& postings) {
      raise(postings, most);
    });
  };
  for (const FormWord& form : byWord) raiseWord(form.word, form.whole, form.most);
  if (!subjectByIndex) return true;
  subjectPhrase_ = !subjectByWord_;
  if (subjectPhrase_) formsMostOf_ = subjectMostOf_;
  raiseWord(subjectWord, whole, 30);
  return true;
}

bool Search::CannotScoreWithoutPhrase(std::size_t entryIndex) const {
  if (!statementBounds_ || !subjectPhrase_) return false;
  if (!CannotScore(entryIndex, formsMostOf_[entryIndex])) return false;
  // The subject counts only where it stands in the scored part with a
  // character of spaced_ before it, so it is looked for in the part alone.
  // It is folded already, and folding it again changes nothing, so a
  // search that folds both sides finds what a search of spaced_ would.
  const StatementIndex::Entry& entry = index_->Entries()[entryIndex];
  const std::size_t from = entry.scoredStart - 1;
  return memory_.Packed().Find(subjectFolded_, from, true, from + entry.scoredLength) == PackedText::npos;
}

// Score's own tests, on the bounds: with no more than these, Score would
// leave the statement out.
bool Search::CannotScore(std::size_t entryIndex, double subjectMost) const {
  const StatementIndex::Entry& entry = index_->Entries()[entryIndex];
  // Tenths, rounded up, with room for their own rounding.
  const double m = std::min(matchMost_[entryIndex] * 0.1 + 1e-5 + lightMost_, boundScale_.rows);
  if (m + kSpare < boundScale_.leastMatch) return true;
  // Multiplied where Score divides: what that rounds differently is far
  // below the room kSpare leaves.
  double score = m * boundScale_.score;
  if (entry.scoredLength > topic_.size()) {
    score -= static_cast<double>(entry.scoredLength - topic_.size()) * 0.005;
  }
  const double age = (100 - static_cast<double>(entry.start) * boundScale_.position) * 0.001;
  const double best = std::min(score + subjectMost, 100.0) + kSpare;
  if (repeat_ && best > 95) return false;
  return best - age < 40 + static_cast<double>(found_.FoundCount) / 2;
}

// A statement scores only with the forms it holds. The sources that can
// weigh least, taken together, stay below what a statement needs; so a
// statement with none of the other sources cannot be accepted, and only
// the statements of those others are looked at.
void Search::MarkCandidates() {
  const std::size_t count = index_->Entries().size();
  candidates_.assign((count + 63) / 64, 0);
  if (!state_.useWordIndex) {
    std::fill(candidates_.begin(), candidates_.end(), ~std::uint64_t{0});
  } else {
    std::vector<Source> sources = Sources();
    if (nameCheck_) {
      // "you" at the start of a word gains 0.7, in a row of its own.
      const auto nameRow = static_cast<std::uint32_t>(state_.words.WordForms.size());
      sources.push_back({0, SourceKind::Name, static_cast<std::uint32_t>(rowBounds_.size()), 1, 0.7});
      rowBounds_.emplace_back(nameRow, 0.7);
    }
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.bound < b.bound; });
    std::vector<double> rowMost(state_.words.WordForms.size() + 1, 0);
    double light = 0;
    std::size_t first = 0;
    for (; first < sources.size(); ++first) {
      double grown = light;
      const auto rowBounds = RowBounds(sources[first]);
      for (const auto& [row, bound] : rowBounds) grown += std::max(0.0, bound - rowMost[row]);
      if (grown >= matchNeeded_) break;
      for (const auto& [row, bound] : rowBounds) rowMost[row] = std::max(rowMost[row], bound);
      light = grown;
    }
    sourceMarked_.assign(sources.size(), 0);
    BoundStatements(sources, first);
    for (std::size_t k = first; k < sources.size(); ++k) {
      if (!sourceMarked_[k]) MarkSource(sources[k]);
    }
  }
  if (count % 64 != 0) candidates_.back() &= (std::uint64_t{1} << (count % 64)) - 1;
}

void Search::AddHit(std::uint32_t formId, std::size_t within) {
  if (seen_[formId] == seenMark_) return;
  seen_[formId] = seenMark_;
  const TextView form = forms_[formId].text;
  const double weight = FirstOccurrenceWeight(spaced_, form, form.empty() ? 0 : FindInSpaced(form, within));
  if (weight >= 0) hits_.push_back({formId, weight});
}

// The forms the statement in spaced_ holds, each with the weight of its first
// occurrence. Through the index, only the forms that begin one of its
// words, and those the index cannot find, are looked for.
void Search::FindHits() {
  hits_.clear();
  if (++seenMark_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    seenMark_ = 1;
  }
  if (!state_.useWordIndex) {
    for (std::uint32_t id = 0; id < forms_.size(); ++id) AddHit(id);
    return;
  }
  subjectSeen_ = false;
  std::fill(formSeen_.begin(), formSeen_.end(), 0);
  formSeenMost_ = 0;
  const auto formCount = static_cast<std::uint32_t>(forms_.size());
  for (std::uint32_t id : unindexedForms_) AddHit(id);
  // A form of letters alone is found where its key begins a word; any
  // other where the word is its key.
  // spaced_ ends in a space, so a word never runs to its end.
  const std::size_t size = spaced_.size();
  for (std::size_t k = 0; k < size;) {
    if (!IsWordLetter(spaced_[k])) {
      ++k;
      continue;
    }
    std::size_t i = k;
    for (std::int32_t node = 0; IsWordLetter(spaced_[i]); ++i) {
      node = keys_.Next(node, spaced_[i]);
      if (node < 0) break;
      const auto ids = keys_.FormsAt(node);
      if (ids.empty()) continue;
      const bool wordEnds = !IsWordLetter(spaced_[i + 1]);
      for (std::uint32_t id : ids) {
        if (id >= formCount) MarkSubject(id - formCount, wordEnds);
        else if (forms_[id].allLetters) AddHit(id, k + forms_[id].text.size());
        else if (wordEnds) AddHit(id);
      }
    }
    // The rest of a word no key goes on into.
    while (IsWordLetter(spaced_[i])) ++i;
    k = i;
  }
}

long long Search::CursorBefore(std::size_t entryIndex) const {
  const auto& entries = index_->Entries();
  if (entryIndex + 1 < entries.size()) return entries[entryIndex + 1].start;
  return static_cast<long long>(memory_.Length());
}

// Nouns are only ever added, at the end of the list. The subject finder
// asks the list only about words of the statement, pieces of it without
// line breaks; so what it said stays true of every statement that holds
// no piece of the nouns added since.
void ForgetSubjectsOfNewNouns(StatementSubjects& subjects, const NounList& nouns) {
  const TextView added = TextView(nouns.ListText()).substr(subjects.nounsSize);
  subjects.nounsSize = nouns.ListText().size();
  std::vector<TextView> pieces;
  for (std::size_t at = 0; at < added.size();) {
    const std::size_t end = std::min(added.find_first_of(U"\r\n", at), added.size());
    if (end > at) pieces.push_back(added.substr(at, end - at));
    at = end + 1;
  }
  subjects.ForgetHolding(pieces);
}

// The statement's subject and subject word, as ExtractSubject finds them.
StatementSubjects::Subject Search::StatementSubject(const Text& scored) {
  StatementSubjects& subjects = state_.subjects;
  const NounList& nouns = conversation_.Nouns;
  if (subjects.nouns != &nouns || subjects.nounsSize > nouns.ListText().size()) {
    subjects.Clear();
    subjects.nouns = &nouns;
    subjects.nounsSize = nouns.ListText().size();
  }
  if (subjects.nounsSize < nouns.ListText().size()) ForgetSubjectsOfNewNouns(subjects, nouns);
  if (const auto kept = subjects.Find(scored)) return *kept;
  ConversationState& conversation = conversation_;
  const Text keptSubject = conversation.CurrentSubject;
  const Text keptWord = conversation.SubjectWord;
  ExtractSubject(conversation_, scored);
  // An empty statement leaves the subject as it was, which is no answer
  // of the statement's own, so it is not kept. What Keep gives back is
  // its own copy, which outlives the conversation's being put back.
  StatementSubjects::Subject found;
  if (scored.empty()) {
    lastSubject_ = {conversation.CurrentSubject, conversation.SubjectWord};
    found = {lastSubject_.first, lastSubject_.second};
  } else {
    found = subjects.Keep(scored, conversation.CurrentSubject, conversation.SubjectWord);
  }
  conversation.CurrentSubject = keptSubject;
  conversation.SubjectWord = keptWord;
  return found;
}

double Search::StatementSubjectBonus(const Text& scored) {
  const auto [statementSubject, statementWord] = StatementSubject(scored);
  if (statementWord.empty()) return 0;
  if (MatchesPattern(statementSubject, subject_)) return 10;
  if (subjectRow_ < 0) return 0;
  for (const Text& form : state_.words.WordForms[static_cast<std::size_t>(subjectRow_)]) {
    if (EqualNoCase(form, statementSubject)) return 8;
  }
  return 0;
}

void Search::MarkSubject(std::uint32_t mark, bool wholeWord) {
  if (mark == 0) {
    subjectSeen_ = subjectSeen_ || wholeWord;
    return;
  }
  formSeen_[mark - 1] = 1;
  formSeenMost_ = std::max(formSeenMost_, formMost_[mark - 1]);
}

double Search::SubjectBonusMost() const {
  if (subject_.empty()) return 0;
  if (!state_.useWordIndex) return subjectMost_;
  // spaced_ without its last space holds " " and the scored text, folded.
  const auto holds = [&](const Text& text) {
    return text.empty() || FindInSpaced(text, spaced_.size() - 1) != TextView::npos;
  };
  if (subjectByWord_ ? subjectSeen_ : holds(subjectFolded_)) return 30;
  if (subjectRow_ < 0) return 0;
  double most = formSeenMost_;
  for (std::size_t c : formsNotWalked_) {
    if (holds(subjectFormsFolded_[c])) most = std::max(most, formMost_[c]);
  }
  return most;
}

// "*[!a-z]" + needle + "[!a-z]*" (or "*" at the end, when `wordEnd` is
// false) on the text from `from` of spaced_, for a folded needle that is
// no pattern: it stands with a character before it that is no letter,
// and one after it that is none.
bool Search::StandsIn(TextView needle, std::size_t from, bool wordEnd) const {
  const TextView folded = TextView(spaced_).substr(0, spaced_.size() - 1);
  for (std::size_t at = FindInSpaced(needle, folded.size()); at != TextView::npos;
       at = FindInSpaced(needle, folded.size(), at)) {
    const std::size_t after = at + needle.size();
    const bool startOk = at >= from + 1 && !IsWordLetter(folded[at - 1]);
    if (startOk && (!wordEnd || (after < folded.size() && !IsWordLetter(folded[after])))) return true;
  }
  return false;
}

void Search::ReadStatement(const StatementIndex::Entry& entry) {
  spaced_.assign(1, U' ');
  memory_.Packed().AppendFoldedSliceTo(spaced_, entry.scoredStart - 1, entry.scoredLength);
  spaced_.push_back(U' ');
  letterPlacesKept_ = false;
  lookedOnce_ = false;
}

bool Search::UseLetterPlaces() const {
  if (letterPlacesKept_) return true;
  if (!lookedOnce_) {
    lookedOnce_ = true;
    return false;
  }
  letterFirst_.fill(kNoPlace);
  letterNext_.resize(spaced_.size());
  for (std::size_t k = spaced_.size(); k-- > 0;) {
    const char32_t letter = spaced_[k] - U'a';
    if (letter >= 26) continue;
    letterNext_[k] = letterFirst_[letter];
    letterFirst_[letter] = static_cast<std::uint32_t>(k);
  }
  letterPlacesKept_ = true;
  return true;
}

std::size_t Search::FindInSpaced(TextView part, std::size_t limit, std::size_t after) const {
  const TextView text = TextView(spaced_).substr(0, limit);
  const char32_t letter = part[0] - U'a';
  // A search that goes on from a place found by letter goes on by letter.
  const bool byLetter = letter < 26 && (after == TextView::npos ? UseLetterPlaces() : letterPlacesKept_);
  if (!byLetter) {
    if (after == TextView::npos) return FirstAt(text, part);
    const std::size_t next = FirstAt(text.substr(after + 1), part);
    return next == TextView::npos ? next : after + 1 + next;
  }
  if (part.size() > text.size()) return TextView::npos;
  const std::size_t last = text.size() - part.size();
  const auto rest = part.substr(1);
  for (std::uint32_t at = after == TextView::npos ? letterFirst_[letter] : letterNext_[after];
       at != kNoPlace && at <= last; at = letterNext_[at]) {
    if (SameCharacters(rest.data(), text.data() + at + 1, rest.size())) return at;
  }
  return TextView::npos;
}

double Search::SubjectBonus(const Text& scored) {
  if (subject_.empty()) return 0;
  // What the word walk did not see, the patterns cannot match.
  const bool walked = state_.useWordIndex;
  const bool subjectThere = !walked || !subjectByWord_ || subjectSeen_;
  // spaced_ holds " " and the scored text, folded: the subject's pattern
  // reads from its first character, the forms' from the second.
  const auto subjectStands = [&] {
    return subjectFolded_.empty() ? MatchesPattern(U" " + scored, subjectPattern_) : StandsIn(subjectFolded_, 0, true);
  };
  if (subjectThere && subjectStands()) return 20 + StatementSubjectBonus(scored);
  if (subjectRow_ < 0) return 0;
  const auto& forms = state_.words.WordForms[static_cast<std::size_t>(subjectRow_)];
  for (std::size_t c = 0; c < forms.size(); ++c) {
    if (walked && formByWord_[c] && !formSeen_[c]) continue;
    const Text& folded = subjectFormsFolded_[c];
    if (folded.empty() ? MatchesPattern(scored, subjectWordPatterns_[c]) : StandsIn(folded, 1, true)) {
      return 9 + StatementSubjectBonus(scored);
    }
    if (folded.empty() ? MatchesPattern(scored, subjectStartPatterns_[c]) : StandsIn(folded, 1, false)) {
      return static_cast<double>(forms[c].size()) + 3;
    }
  }
  return 0;
}

bool Search::Score(std::size_t entryIndex) {
  const StatementIndex::Entry& entry = index_->Entries()[entryIndex];
  const auto& rows = state_.words.WordForms;

  // Each query word counts with the first of its forms, in column order,
  // that the statement holds.
  std::fill(bestColumn_.begin(), bestColumn_.end(), kNoColumn);
  for (const Hit& hit : hits_) {
    const DistinctForm& form = forms_[hit.form];
    for (const FormSlot& slot : SlotsOf(form)) {
      if (slot.column >= bestColumn_[slot.row]) continue;
      bestColumn_[slot.row] = slot.column;
      bestWeight_[slot.row] = hit.weight;
      bestForm_[slot.row] = hit.form;
    }
  }
  double m = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (bestColumn_[r] == kNoColumn) continue;
    const DistinctForm& form = forms_[bestForm_[r]];
    double weight = bestWeight_[r];
    if (bestColumn_[r] != 0) weight -= 0.1;
    if (form.isWhat) continue;
    if (form.isStop) weight = 0.2;
    m += weight;
  }

  if (nameCheck_) {
    const TextView scoredLower = TextView(spaced_).substr(1, entry.scoredLength);
    for (std::size_t at = scoredLower.find(U"you"); at != TextView::npos; at = scoredLower.find(U"you", at + 1)) {
      if (at == 0 || !IsWordLetter(scoredLower[at - 1])) {
        m += 0.7;
        break;
      }
    }
  }
  if (m < 1) return true;
  const double wordCount = static_cast<double>(rows.size());
  if (m > wordCount) m = wordCount;
  if (m < matchNeeded_) return true;

  double score = m * 100 / weightSum_;
  if (entry.scoredLength > topic_.size()) {
    score -= static_cast<double>(entry.scoredLength - topic_.size()) / 200;
  }
  if (score < 0) return true;
  // Even the most the subject could add would not make it: the statement
  // is not taken, whatever the subject finder would say of it.
  const double position = static_cast<double>(entry.start) * 100 / static_cast<double>(memory_.Length());
  const double age = (100 - position) / 1000;
  const auto cannotMakeIt = [&](double subjectMost) {
    const double best = std::min(score + subjectMost, 100.0);
    return !(repeat_ && best > 95) && best - age < 40 + static_cast<double>(found_.FoundCount) / 2;
  };
  if (cannotMakeIt(subjectMost_) || cannotMakeIt(SubjectBonusMost())) return true;

  if (entry.skip) return true;
  // The statement is read into the first free result, whose room is kept
  // from search to search; it is only counted once it is taken.
  const PackedText& text = memory_.Packed();
  const auto n = static_cast<std::size_t>(found_.FoundCount);
  Text& statement = found_.FoundStatements[n];
  statement.clear();
  text.AppendSliceTo(statement, entry.start - 1, entry.length);
  if (MatchesQuestion(statement, question_, plainQuestion_)) return true;
  // Most statements are scored whole.
  const bool whole = entry.scoredStart == entry.start && entry.scoredLength == entry.length;
  const Text part = whole ? Text() : text.Slice(entry.scoredStart - 1, entry.scoredLength);
  const Text& scored = whole ? statement : part;
  score += SubjectBonus(scored);
  score = std::clamp(score, 0.0, 100.0);

  if (repeat_ && score > 95) {
    found_.FoundOrder[n] = found_.FoundOrder[0];
    found_.FoundScores[n] = found_.FoundScores[0];
    found_.FoundOrder[0] = static_cast<int>(n);
    found_.FoundScores[0] = score;
    ++found_.FoundCount;
    memory_.MemoryCursor = entry.start;
    return false;
  }

  score -= age;
  if (score < 40 + static_cast<double>(found_.FoundCount) / 2) return true;
  found_.FoundScores[n] = score;
  found_.FoundOrder[n] = static_cast<int>(n);
  ++found_.FoundCount;
  if (found_.FoundCount >= kMaxResults) memory_.MemoryCursor = entry.start;
  return true;
}

void Search::Rank() {
  const auto count = static_cast<std::size_t>(found_.FoundCount);
  if (count < 2) return;
  // Highest score first; equal scores keep the order they were found in.
  std::vector<std::pair<double, int>> ranks(count);
  for (std::size_t i = 0; i < count; ++i) ranks[i] = {found_.FoundScores[i], found_.FoundOrder[i]};
  std::stable_sort(ranks.begin(), ranks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < count; ++i) {
    found_.FoundScores[i] = ranks[i].first;
    found_.FoundOrder[i] = ranks[i].second;
  }
}

}  // namespace

void FindRelevantStatements(const SearchScope& scope, RelevanceSearch& search, SearchResults& found,
                            TextView question, bool repeat) {
  Search(scope, search, found, repeat).Run(question);
}

}  // namespace zerelda
