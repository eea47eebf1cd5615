#include "knowledge/Search.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "knowledge/EventGate.h"
#include "knowledge/MemoryCursor.h"
#include "knowledge/PointOfView.h"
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

bool IsStopWord(TextView word) {
  for (TextView stop : kStopWords) {
    if (EqualNoCase(word, stop)) return true;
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
  Text text;
  std::vector<FormSlot> slots;
  bool isWhat = false;
  bool isStop = false;
  // A form that begins or ends with a space can take in the spaces put
  // around each statement; it is looked for statement by statement.
  bool atEdges = false;
};

struct Hit {
  std::uint32_t statement;  // index in the slice
  std::uint32_t form;
  double weight;
};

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
  // Returns false when the walk has to end without ranking.
  bool WalkSlice(std::size_t lo, std::size_t hi, bool first);
  void FindHits(std::size_t lo, std::size_t hi);
  void FindHitsAtEdges(std::size_t lo, std::size_t hi, std::uint32_t formId, const DistinctForm& form);
  // One statement; returns false when the walk ends here.
  bool Score(std::size_t entryIndex, const Hit* hits, std::size_t hitCount);
  double SubjectBonus(const Text& scored);
  double StatementSubjectBonus(const Text& scored);
  void Rank();
  long long CursorBefore(std::size_t entryIndex) const;

  ConversationState& conversation_;
  RelevanceSearch& state_;
  SearchResults& found_;
  const bool repeat_;
  MemoryStore& memory_;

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

  std::vector<DistinctForm> forms_;
  std::vector<Hit> hits_;
  std::vector<Hit> byStatement_;
  std::vector<std::uint32_t> firstHit_;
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

  state_.index.CatchUp(memory_);
  const auto& entries = state_.index.Entries();
  memory_.MemoryCursor = static_cast<long long>(memory_.Length());
  if (!gate_.LetEventsRun()) return;

  std::size_t hi = entries.size();
  while (hi > 0) {
    std::size_t lo = hi - 1;
    std::size_t characters = entries[lo].length;
    while (lo > 0 && characters < state_.pacing.sliceCharacters) {
      --lo;
      characters += entries[lo].length;
    }
    if (!WalkSlice(lo, hi, hi == entries.size())) return;
    if (found_.FoundCount >= kMaxResults) return Rank();
    hi = lo;
  }
  memory_.MemoryCursor = state_.index.EndCursor();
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
  if (subjectRow_ >= 0) {
    for (const Text& form : rows[static_cast<std::size_t>(subjectRow_)]) {
      subjectWordPatterns_.push_back(U"*[!a-z]" + form + U"[!a-z]*");
      subjectStartPatterns_.push_back(U"*[!a-z]" + form + U"*");
    }
  }

  forms_.clear();
  std::unordered_map<Text, std::uint32_t> ids;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const Text& text = rows[r][c];
      // An empty form is never found.
      if (text.empty()) continue;
      auto [it, added] = ids.try_emplace(text, static_cast<std::uint32_t>(forms_.size()));
      if (added) {
        DistinctForm form;
        form.text = text;
        form.isWhat = text == U"what";
        form.isStop = IsStopWord(text);
        form.atEdges = text.front() == U' ' || text.back() == U' ';
        forms_.push_back(std::move(form));
      }
      forms_[it->second].slots.push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)});
    }
  }
  bestColumn_.assign(rows.size(), kNoColumn);
  bestWeight_.assign(rows.size(), 0);
  bestForm_.assign(rows.size(), 0);
}

long long Search::CursorBefore(std::size_t entryIndex) const {
  const auto& entries = state_.index.Entries();
  if (entryIndex + 1 < entries.size()) return entries[entryIndex + 1].start;
  return static_cast<long long>(memory_.Length());
}

// The first occurrence of each form in each statement of the slice, found
// across the whole slice at once.
void Search::FindHits(std::size_t lo, std::size_t hi) {
  const auto& entries = state_.index.Entries();
  const Text& lower = memory_.LowerText();
  const std::size_t sliceEnd = entries[hi - 1].scoredStart - 1 + entries[hi - 1].scoredLength;
  const TextView view(lower.data(), sliceEnd);
  hits_.clear();
  for (std::uint32_t id = 0; id < forms_.size(); ++id) {
    const DistinctForm& form = forms_[id];
    if (form.atEdges) {
      FindHitsAtEdges(lo, hi, id, form);
      continue;
    }
    const std::size_t length = form.text.size();
    std::size_t k = lo;
    std::size_t from = entries[lo].scoredStart - 1;
    while (k < hi) {
      const std::size_t at = view.find(form.text, from);
      if (at == TextView::npos) break;
      while (k < hi && entries[k].scoredStart - 1 + entries[k].scoredLength <= at) ++k;
      if (k >= hi) break;
      const std::size_t begin = entries[k].scoredStart - 1;
      const std::size_t end = begin + entries[k].scoredLength;
      if (at < begin) {
        from = begin;
        continue;
      }
      from = end;
      const std::size_t k0 = k++;
      // Only the first occurrence in a statement counts, found or not.
      if (at + length > end) continue;
      if (at > begin && IsLetter(lower[at - 1])) continue;
      const bool wholeWord = at + length == end || !IsLetter(lower[at + length]);
      const double weight = wholeWord || length > 4 ? 1.0 : static_cast<double>(length) / 10;
      hits_.push_back({static_cast<std::uint32_t>(k0 - lo), id, weight});
    }
  }
}

void Search::FindHitsAtEdges(std::size_t lo, std::size_t hi, std::uint32_t formId, const DistinctForm& form) {
  const auto& entries = state_.index.Entries();
  const Text& lower = memory_.LowerText();
  const TextView f = form.text;
  for (std::size_t k = lo; k < hi; ++k) {
    const std::size_t begin = entries[k].scoredStart - 1;
    const std::size_t inner = entries[k].scoredLength;
    const std::size_t spacedLength = inner + 2;
    // The statement with a space on each side, as the scorer sees it.
    const auto at = [&](std::size_t i) { return i == 0 || i == spacedLength - 1 ? U' ' : lower[begin + i - 1]; };
    if (f.size() > spacedLength) continue;
    for (std::size_t i = 0; i + f.size() <= spacedLength; ++i) {
      std::size_t n = 0;
      while (n < f.size() && at(i + n) == f[n]) ++n;
      if (n < f.size()) continue;
      if (i > 0 && IsLetter(at(i - 1))) break;
      const std::size_t after = i + f.size();
      const bool wholeWord = after >= spacedLength || !IsLetter(at(after));
      const double weight = wholeWord || f.size() > 4 ? 1.0 : static_cast<double>(f.size()) / 10;
      hits_.push_back({static_cast<std::uint32_t>(k - lo), formId, weight});
      break;
    }
  }
}

bool Search::WalkSlice(std::size_t lo, std::size_t hi, bool firstSlice) {
  // The walk has let events run just before its first slice.
  if (!firstSlice && !gate_.Pass()) {
    memory_.MemoryCursor = CursorBefore(hi - 1);
    return false;
  }
  FindHits(lo, hi);
  if (hits_.empty()) return true;

  // Group the hits by statement, keeping each statement's hits in form order.
  const std::size_t count = hi - lo;
  firstHit_.assign(count + 1, 0);
  for (const Hit& hit : hits_) ++firstHit_[hit.statement + 1];
  std::partial_sum(firstHit_.begin(), firstHit_.end(), firstHit_.begin());
  byStatement_.resize(hits_.size());
  std::vector<std::uint32_t> fill(firstHit_.begin(), firstHit_.end() - 1);
  for (const Hit& hit : hits_) byStatement_[fill[hit.statement]++] = hit;

  std::size_t scored = 0;
  for (std::size_t k = count; k-- > 0;) {
    const std::uint32_t first = firstHit_[k];
    const std::uint32_t last = firstHit_[k + 1];
    if (first == last) continue;
    if (++scored % 64 == 0 && !gate_.Pass()) {
      memory_.MemoryCursor = CursorBefore(lo + k);
      return false;
    }
    if (!Score(lo + k, byStatement_.data() + first, last - first)) return false;
    if (found_.FoundCount >= kMaxResults) return true;
  }
  return true;
}

double Search::StatementSubjectBonus(const Text& scored) {
  ConversationState& conversation = conversation_;
  const Text keptSubject = conversation.CurrentSubject;
  const Text keptWord = conversation.SubjectWord;
  ExtractSubject(conversation_, scored);
  const Text statementSubject = conversation.CurrentSubject;
  const Text statementWord = conversation.SubjectWord;
  conversation.CurrentSubject = keptSubject;
  conversation.SubjectWord = keptWord;
  if (statementWord.empty()) return 0;
  if (MatchesPattern(statementSubject, subject_)) return 10;
  if (subjectRow_ < 0) return 0;
  for (const Text& form : state_.words.WordForms[static_cast<std::size_t>(subjectRow_)]) {
    if (EqualNoCase(form, statementSubject)) return 8;
  }
  return 0;
}

double Search::SubjectBonus(const Text& scored) {
  if (subject_.empty()) return 0;
  if (MatchesPattern(U" " + scored, subjectPattern_)) return 20 + StatementSubjectBonus(scored);
  if (subjectRow_ < 0) return 0;
  const auto& forms = state_.words.WordForms[static_cast<std::size_t>(subjectRow_)];
  for (std::size_t c = 0; c < forms.size(); ++c) {
    if (MatchesPattern(scored, subjectWordPatterns_[c])) return 9 + StatementSubjectBonus(scored);
    if (MatchesPattern(scored, subjectStartPatterns_[c])) return static_cast<double>(forms[c].size()) + 3;
  }
  return 0;
}

bool Search::Score(std::size_t entryIndex, const Hit* hits, std::size_t hitCount) {
  const StatementIndex::Entry& entry = state_.index.Entries()[entryIndex];
  const auto& rows = state_.words.WordForms;
  const Text& lower = memory_.LowerText();

  // Each query word counts with the first of its forms, in column order,
  // that the statement holds.
  std::fill(bestColumn_.begin(), bestColumn_.end(), kNoColumn);
  for (std::size_t h = 0; h < hitCount; ++h) {
    const DistinctForm& form = forms_[hits[h].form];
    for (const FormSlot& slot : form.slots) {
      if (slot.column >= bestColumn_[slot.row]) continue;
      bestColumn_[slot.row] = slot.column;
      bestWeight_[slot.row] = hits[h].weight;
      bestForm_[slot.row] = hits[h].form;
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

  const std::size_t begin = entry.scoredStart - 1;
  if (nameCheck_) {
    const TextView scoredLower = TextView(lower).substr(begin, entry.scoredLength);
    for (std::size_t at = scoredLower.find(U"you"); at != TextView::npos; at = scoredLower.find(U"you", at + 1)) {
      if (at == 0 || !IsLetter(scoredLower[at - 1])) {
        m += 0.7;
        break;
      }
    }
  }
  if (m < 1) return true;
  const double wordCount = static_cast<double>(rows.size());
  if (m > wordCount) m = wordCount;

  const TextView statement = TextView(memory_.MemoryText()).substr(entry.start - 1, entry.length);
  if (entry.skip || MatchesQuestion(statement, question_, plainQuestion_)) return true;

  double score = m * 100 / weightSum_;
  if (entry.scoredLength > topic_.size()) {
    score -= static_cast<double>(entry.scoredLength - topic_.size()) / 200;
  }
  if (score < 0) return true;
  const Text scored(TextView(memory_.MemoryText()).substr(begin, entry.scoredLength));
  score += SubjectBonus(scored);
  score = std::clamp(score, 0.0, 100.0);

  if (repeat_ && score > 95) {
    const auto n = static_cast<std::size_t>(found_.FoundCount);
    found_.FoundStatements[n] = Text(statement);
    found_.FoundOrder[n] = found_.FoundOrder[0];
    found_.FoundScores[n] = found_.FoundScores[0];
    found_.FoundOrder[0] = static_cast<int>(n);
    found_.FoundScores[0] = score;
    ++found_.FoundCount;
    memory_.MemoryCursor = entry.start;
    return false;
  }

  const double position = static_cast<double>(entry.start) * 100 / static_cast<double>(memory_.Length());
  score -= (100 - position) / 1000;
  if (score < 40 + static_cast<double>(found_.FoundCount) / 2) return true;
  const auto n = static_cast<std::size_t>(found_.FoundCount);
  found_.FoundStatements[n] = Text(statement);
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
