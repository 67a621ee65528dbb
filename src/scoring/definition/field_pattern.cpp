// The pattern compiler: parsed into positions, then built into a deterministic automaton of
// bounded size.
#include "scoring/definition/field_pattern.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <map>
#include <optional>
#include <utility>

#include "checking/text/byte_text.h"

namespace logwer {

namespace {

using TByteSet = std::bitset<256>;

// A set of positions of the pattern (the places where one character is matched), one bit each.
class TPositions {
 public:
  explicit TPositions(std::size_t count = 0) : words_((count + 63) / 64) {}
  void Add(std::size_t p) { words_[p / 64] |= std::uint64_t{1} << (p % 64); }
  bool Has(std::size_t p) const { return (words_[p / 64] >> (p % 64)) & 1; }
  void AddAll(const TPositions& other) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      words_[i] |= other.words_[i];
    }
  }
  bool Empty() const {
    for (const std::uint64_t word : words_) {
      if (word != 0) {
        return false;
      }
    }
    return true;
  }
  template <typename TVisit>
  void ForEach(TVisit visit) const {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      for (std::uint64_t word = words_[i]; word != 0; word &= word - 1) {
        visit(i * 64 + static_cast<std::size_t>(std::countr_zero(word)));
      }
    }
  }
  friend bool operator<(const TPositions& a, const TPositions& b) { return a.words_ < b.words_; }

 private:
  std::vector<std::uint64_t> words_;
};

// The parsed pattern as a tree. Children always come before their parent in the node list, so
// one pass in list order sees every child first.
struct TNode {
  enum TKind { kSet, kEmpty, kConcat, kAlternative, kStar };
  TKind Kind = kEmpty;
  std::size_t Left = 0;
  std::size_t Right = 0;
  TByteSet Bytes;  // kSet: the bytes this position matches
};

constexpr std::size_t kMaxPositions = 1024;
constexpr std::size_t kMaxNodes = 8 * kMaxPositions;

TByteSet ByteRange(unsigned char first, unsigned char last) {
  TByteSet set;
  for (unsigned c = first; c <= last; ++c) {
    set.set(c);
  }
  return set;
}

const TByteSet kDigits = ByteRange('0', '9');

// Letters stand for themselves in either case: a log's values are compared with the pattern as
// a contester reads them.
TByteSet BothCases(TByteSet set) {
  for (unsigned c = 'A'; c <= 'Z'; ++c) {
    if (set.test(c) || set.test(c + 32)) {
      set.set(c);
      set.set(c + 32);
    }
  }
  return set;
}

class TPatternParser {
 public:
  explicit TPatternParser(std::string_view text) : text_(text) {}

  std::vector<TNode> Parse() {
    root_ = ParseAlternatives();
    if (at_ != text_.size()) {
      Fail("a ')' without its '('");  // the only byte that stops the top level early
    }
    return std::move(nodes_);
  }
  std::size_t Root() const { return root_; }

 private:
  [[noreturn]] void Fail(const std::string& message) const { throw EPatternError(at_, message); }
  [[noreturn]] void FailAt(std::size_t offset, const std::string& message) const {
    throw EPatternError(offset, message);
  }

  bool AtEnd() const { return at_ == text_.size(); }
  char Peek() const { return text_[at_]; }

  std::size_t Add(TNode node) {
    if (node.Kind == TNode::kSet && ++positions_ > kMaxPositions) {
      Fail("the pattern is too long");
    }
    if (nodes_.size() == kMaxNodes) {
      Fail("the pattern is too long");
    }
    nodes_.push_back(node);
    return nodes_.size() - 1;
  }
  std::size_t Join(TNode::TKind kind, std::size_t left, std::size_t right) {
    TNode node;
    node.Kind = kind;
    node.Left = left;
    node.Right = right;
    return Add(node);
  }
  std::size_t Empty() { return Add(TNode{}); }
  std::size_t Set(const TByteSet& bytes) {
    TNode node;
    node.Kind = TNode::kSet;
    node.Bytes = bytes;
    return Add(node);
  }

  // A copy of the subtree at index, for the repeats written with counts. A subtree may be as deep
  // as the pattern is long (A???...), so it is walked with a stack of its own, children first.
  std::size_t Copy(std::size_t index) {
    struct TStep {
      std::size_t Node;
      bool ChildrenDone;
    };
    std::vector<TStep> steps{{index, false}};
    std::vector<std::size_t> copies;  // of the subtrees done, the last on top
    while (!steps.empty()) {
      const TStep step = steps.back();
      steps.pop_back();
      const TNode node = nodes_[step.Node];
      const bool two = node.Kind == TNode::kConcat || node.Kind == TNode::kAlternative;
      if (!step.ChildrenDone && (two || node.Kind == TNode::kStar)) {
        steps.push_back({step.Node, true});
        if (two) {
          steps.push_back({node.Right, false});
        }
        steps.push_back({node.Left, false});
        continue;
      }
      switch (node.Kind) {
        case TNode::kSet:
          copies.push_back(Set(node.Bytes));
          break;
        case TNode::kEmpty:
          copies.push_back(Empty());
          break;
        case TNode::kStar: {
          const std::size_t left = copies.back();
          copies.back() = Join(TNode::kStar, left, 0);
          break;
        }
        case TNode::kConcat:
        case TNode::kAlternative: {
          const std::size_t right = copies.back();
          copies.pop_back();
          copies.back() = Join(node.Kind, copies.back(), right);
          break;
        }
      }
    }
    return copies.back();
  }

  std::size_t ParseAlternatives() {
    std::size_t node = ParseSequence();
    while (!AtEnd() && Peek() == '|') {
      ++at_;
      node = Join(TNode::kAlternative, node, ParseSequence());
    }
    return node;
  }

  std::size_t ParseSequence() {
    std::optional<std::size_t> node;
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      const std::size_t piece = ParseRepeat();
      node = node ? Join(TNode::kConcat, *node, piece) : piece;
    }
    return node ? *node : Empty();
  }

  int ParseCount() {
    const std::size_t start = at_;
    int value = 0;
    while (!AtEnd() && IsDecimalDigit(Peek())) {
      value = value * 10 + (Peek() - '0');
      ++at_;
      if (value > TFieldPattern::kMaxRepeat) {
        FailAt(start, "a repeat count above " + std::to_string(TFieldPattern::kMaxRepeat));
      }
    }
    if (at_ == start) {
      Fail("a repeat count must be a number, as in {2} or {1,4}");
    }
    return value;
  }

  std::size_t ParseRepeat() {
    std::size_t node = ParseAtom();
    while (!AtEnd()) {
      const char c = Peek();
      if (c == '*') {
        ++at_;
        node = Join(TNode::kStar, node, 0);
      } else if (c == '+') {
        ++at_;
        node = Join(TNode::kConcat, node, Join(TNode::kStar, Copy(node), 0));
      } else if (c == '?') {
        ++at_;
        node = Join(TNode::kAlternative, node, Empty());
      } else if (c == '{') {
        const std::size_t start = at_;
        ++at_;
        const int least = ParseCount();
        int most = least;
        bool unbounded = false;
        if (!AtEnd() && Peek() == ',') {
          ++at_;
          if (!AtEnd() && Peek() == '}') {
            unbounded = true;
          } else {
            most = ParseCount();
          }
        }
        if (AtEnd() || Peek() != '}') {
          FailAt(start, "a '{' without its '}'");
        }
        ++at_;
        if (most < least) {
          FailAt(start, "the repeat {" + std::to_string(least) + "," + std::to_string(most) +
                            "} allows fewer than it demands");
        }
        node = Counted(node, least, most, unbounded);
      } else {
        break;
      }
    }
    return node;
  }

  // x{least,most}: least copies of x, then most - least optional ones, each inside the one
  // before (x x (x (x)?)?), or x* after them when there is no upper bound.
  std::size_t Counted(std::size_t node, int least, int most, bool unbounded) {
    std::optional<std::size_t> result;
    auto append = [&](std::size_t piece) {
      result = result ? Join(TNode::kConcat, *result, piece) : piece;
    };
    for (int i = 0; i < least; ++i) {
      append(i == 0 ? node : Copy(node));
    }
    if (unbounded) {
      append(Join(TNode::kStar, least == 0 ? node : Copy(node), 0));
    } else if (most > least) {
      std::size_t tail = Join(TNode::kAlternative, least == 0 ? node : Copy(node), Empty());
      for (int i = least + 1; i < most; ++i) {
        tail = Join(TNode::kAlternative, Join(TNode::kConcat, Copy(node), tail), Empty());
      }
      append(tail);
    }
    return result ? *result : Empty();
  }

  // A character the pattern may name: printable ASCII, and never a blank, which always ends a
  // field in the log.
  unsigned char PlainCharacter() {
    const auto c = static_cast<unsigned char>(Peek());
    if (c == ' ') {
      Fail("a field never holds a blank");
    }
    if (c < 33 || c > 126) {
      Fail("patterns hold ASCII characters only");
    }
    ++at_;
    return c;
  }

  // After a backslash: \d, or a character that is not a letter or a digit taken as itself.
  TByteSet Escape() {
    ++at_;
    if (AtEnd()) {
      Fail("a '\\' at the end of the pattern");
    }
    if (Peek() == 'd') {
      ++at_;
      return kDigits;
    }
    if (IsDecimalDigit(Peek()) || IsAsciiUpperLetter(AsciiUpper(Peek()))) {
      Fail(std::string("unknown escape \\") + Peek());
    }
    TByteSet set;
    set.set(PlainCharacter());
    return set;
  }

  TByteSet ParseClass() {
    const std::size_t start = at_;
    ++at_;
    bool negated = false;
    if (!AtEnd() && Peek() == '^') {
      negated = true;
      ++at_;
    }
    TByteSet set;
    bool any = false;
    while (!AtEnd() && Peek() != ']') {
      if (Peek() == '\\') {
        set |= Escape();
        any = true;
        continue;
      }
      const std::size_t itemStart = at_;
      const unsigned char first = PlainCharacter();
      unsigned char last = first;
      if (at_ + 1 < text_.size() && Peek() == '-' && text_[at_ + 1] != ']') {
        ++at_;
        last = PlainCharacter();
        if (last < first) {
          FailAt(itemStart, std::string("the range ") + static_cast<char>(first) + "-" +
                                static_cast<char>(last) + " runs backwards");
        }
      }
      set |= ByteRange(first, last);
      any = true;
    }
    if (AtEnd()) {
      FailAt(start, "a '[' without its ']'");
    }
    ++at_;
    if (!any) {
      FailAt(start, "an empty set []");
    }
    return negated ? ~BothCases(set) : set;
  }

  std::size_t ParseAtom() {
    const char c = Peek();
    switch (c) {
      case '(': {
        const std::size_t start = at_;
        // Each level is a few calls deep; the bound keeps them far from the end of any stack.
        if (++depth_ > TFieldPattern::kMaxNesting) {
          Fail("parentheses nested more than " + std::to_string(TFieldPattern::kMaxNesting) +
               " deep");
        }
        ++at_;
        const std::size_t inner = ParseAlternatives();
        if (AtEnd()) {
          FailAt(start, "a '(' without its ')'");
        }
        ++at_;
        --depth_;
        return inner;
      }
      case '[':
        return Set(BothCases(ParseClass()));
      case '.':
        ++at_;
        return Set(TByteSet().set());
      case '\\':
        return Set(BothCases(Escape()));
      case '*':
      case '+':
      case '?':
      case '{':
        Fail(std::string("nothing before the '") + c + "' to repeat");
      case ']':
      case '}':
        Fail(std::string("a '") + c + "' without its opening bracket");
      default: {
        TByteSet set;
        set.set(PlainCharacter());
        return Set(BothCases(set));
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t positions_ = 0;
  std::size_t depth_ = 0;  // of the parentheses open
  std::size_t root_ = 0;
  std::vector<TNode> nodes_;
};

}  // namespace

void TPatternBudget::Spend(std::uint64_t work, std::uint64_t bytes) {
  work_ += work;
  bytes_ += bytes;
  if (work_ > kMaxWork || bytes_ > kMaxBytes) {
    throw EPatternError(0,
                        "the definition's patterns are too large together (their automata "
                        "would take more than " +
                            std::to_string(kMaxBytes / (1024 * 1024)) +
                            " MB or too long to build); make them simpler or fewer");
  }
}

TFieldPattern::TFieldPattern(std::string_view text) : TFieldPattern(text, TPatternBudget()) {}

TFieldPattern::TFieldPattern(std::string_view text, TPatternBudget&& alone)
    : TFieldPattern(text, alone) {}

TFieldPattern::TFieldPattern(std::string_view text, TPatternBudget& budget) : text_(text) {
  TPatternParser parser(text);
  std::vector<TNode> nodes = parser.Parse();

  // The positions: one per character set, and one more that marks the end of a match.
  std::vector<std::size_t> positionOf(nodes.size());
  std::vector<TByteSet> positionBytes;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].Kind == TNode::kSet) {
      positionOf[i] = positionBytes.size();
      positionBytes.push_back(nodes[i].Bytes);
    }
  }
  const std::size_t end = positionBytes.size();
  const std::size_t positionCount = end + 1;
  // Every set of positions handled costs a step for each of its words.
  const std::uint64_t setCost = (positionCount + 63) / 64;
  budget.Spend(setCost * (2 * nodes.size() + positionCount), 0);

  // Which positions may come first and last in a match of each node, and which may follow which
  // (the Glushkov construction).
  std::vector<bool> nullable(nodes.size());
  std::vector<TPositions> first(nodes.size(), TPositions(positionCount));
  std::vector<TPositions> last(nodes.size(), TPositions(positionCount));
  std::vector<TPositions> follow(positionCount, TPositions(positionCount));
  std::uint64_t work = 0;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const TNode& node = nodes[i];
    switch (node.Kind) {
      case TNode::kSet:
        first[i].Add(positionOf[i]);
        last[i].Add(positionOf[i]);
        break;
      case TNode::kEmpty:
        nullable[i] = true;
        break;
      case TNode::kAlternative:
        nullable[i] = nullable[node.Left] || nullable[node.Right];
        first[i] = first[node.Left];
        first[i].AddAll(first[node.Right]);
        last[i] = last[node.Left];
        last[i].AddAll(last[node.Right]);
        break;
      case TNode::kConcat:
        nullable[i] = nullable[node.Left] && nullable[node.Right];
        first[i] = first[node.Left];
        if (nullable[node.Left]) {
          first[i].AddAll(first[node.Right]);
        }
        last[i] = last[node.Right];
        if (nullable[node.Right]) {
          last[i].AddAll(last[node.Left]);
        }
        last[node.Left].ForEach([&](std::size_t p) {
          follow[p].AddAll(first[node.Right]);
          work += setCost;
        });
        break;
      case TNode::kStar:
        nullable[i] = true;
        first[i] = first[node.Left];
        last[i] = last[node.Left];
        last[node.Left].ForEach([&](std::size_t p) {
          follow[p].AddAll(first[node.Left]);
          work += setCost;
        });
        break;
    }
    work += 4 * setCost;
    if (work > setCost * 1024) {
      budget.Spend(work, 0);
      work = 0;
    }
  }
  const std::size_t root = parser.Root();
  last[root].ForEach([&](std::size_t p) { follow[p].Add(end); });
  TPositions start = first[root];
  if (nullable[root]) {
    start.Add(end);
  }

  for (const TByteSet& bytes : positionBytes) {
    if ((bytes & ~kDigits).any()) {
      digitsOnly_ = false;
    }
  }

  // Bytes that every position treats alike form one class; the automaton's table has a column
  // per class instead of per byte.
  std::map<std::vector<bool>, std::uint8_t> classes;
  std::vector<unsigned char> classByte;  // a byte of each class
  for (unsigned b = 0; b < 256; ++b) {
    std::vector<bool> signature(end);
    for (std::size_t p = 0; p < end; ++p) {
      signature[p] = positionBytes[p].test(b);
    }
    const auto [found, added] =
        classes.emplace(std::move(signature), static_cast<std::uint8_t>(classes.size()));
    byteClass_[b] = found->second;
    if (added) {
      classByte.push_back(static_cast<unsigned char>(b));
    }
  }
  classCount_ = classByte.size();
  work += 256 * setCost * 8;
  // The classes each position matches, so that a state's moves are found in one pass over it.
  std::vector<std::vector<std::uint8_t>> classesOf(end);
  for (std::size_t p = 0; p < end; ++p) {
    for (std::size_t c = 0; c < classCount_; ++c) {
      if (positionBytes[p].test(classByte[c])) {
        classesOf[p].push_back(static_cast<std::uint8_t>(c));
      }
    }
  }

  // The positions kept for going backwards: by class, those that take it, and by position,
  // those it may follow.
  words_ = (end + 63) / 64;
  firstPositions_.assign(words_, 0);
  lastPositions_.assign(words_, 0);
  classPositions_.assign(classCount_ * words_, 0);
  before_.assign(end * words_, 0);
  budget.Spend(work + (classCount_ + end) * words_, 8 * (classCount_ + end + 2) * words_);
  work = 0;
  auto mark = [](std::uint64_t* set, std::size_t p) {
    set[p / 64] |= std::uint64_t{1} << (p % 64);
  };
  for (std::size_t p = 0; p < end; ++p) {
    if (start.Has(p)) {
      mark(firstPositions_.data(), p);
    }
    follow[p].ForEach([&](std::size_t q) {
      if (q == end) {
        mark(lastPositions_.data(), p);
      } else {
        mark(before_.data() + q * words_, p);
      }
    });
    for (const std::uint8_t c : classesOf[p]) {
      mark(classPositions_.data() + c * words_, p);
    }
  }

  // The subset construction: each state of the automaton is the set of positions a prefix may
  // have reached. State 0 is the dead one (no position), state 1 the start.
  std::map<TPositions, std::uint16_t> stateOf;
  std::vector<TPositions> states;
  auto stateFor = [&](const TPositions& positions) -> std::uint16_t {
    work += setCost * 16;  // a search of the map
    const auto found = stateOf.find(positions);
    if (found != stateOf.end()) {
      return found->second;
    }
    if (states.size() == kMaxStates) {
      throw EPatternError(0, "the pattern is too complex");
    }
    const auto state = static_cast<std::uint16_t>(states.size());
    stateOf.emplace(positions, state);
    states.push_back(positions);
    return state;
  };
  stateFor(TPositions(positionCount));
  stateFor(start);
  for (std::size_t s = 0; s < states.size(); ++s) {
    std::vector<TPositions> moves(classCount_, TPositions(positionCount));
    work += classCount_ * setCost;
    states[s].ForEach([&](std::size_t p) {
      if (p == end) {
        return;
      }
      for (const std::uint8_t c : classesOf[p]) {
        moves[c].AddAll(follow[p]);
      }
      work += classesOf[p].size() * setCost;
    });
    const TPositions here = states[s];  // states grows below
    accepting_.push_back(here.Has(end) ? 1 : 0);
    for (std::size_t c = 0; c < classCount_; ++c) {
      transitions_.push_back(static_cast<std::uint32_t>(stateFor(moves[c]) * classCount_));
    }
    // The state's row of the table.
    budget.Spend(work, 4 * classCount_ + 1);
    work = 0;
  }
}

bool TFieldPattern::Matches(std::string_view value) const {
  const std::uint32_t dead = kDead;  // row 0
  std::uint32_t row = kStart * static_cast<std::uint32_t>(classCount_);
  for (const char c : value) {
    row = Next(row, c);
    if (row == dead) {
      return false;
    }
  }
  return Accepting(row);
}

void TFieldPattern::MatchingPrefixes(std::string_view value,
                                     std::vector<std::size_t>& lengths) const {
  lengths.clear();
  std::uint32_t row = kStart * static_cast<std::uint32_t>(classCount_);
  if (Accepting(row)) {
    lengths.push_back(0);
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    row = Next(row, value[i]);
    if (row == kDead) {
      break;
    }
    if (Accepting(row)) {
      lengths.push_back(i + 1);
    }
  }
  std::reverse(lengths.begin(), lengths.end());
}

// Going backwards through text, active holds the positions that may take the byte at p and be
// followed, to the end of a part, by what comes after it: by positions active at p + 1, or by
// an end that ends marks at p + 1.
void TFieldPattern::MarkMatchStarts(std::string_view text, const std::vector<std::uint8_t>& ends,
                                    std::vector<std::uint8_t>& starts) const {
  std::vector<std::uint64_t> active(words_);
  std::vector<std::uint64_t> next(words_);
  for (std::size_t p = text.size(); p-- > 0;) {
    if (ends[p + 1] != 0) {
      next = lastPositions_;
    } else {
      std::fill(next.begin(), next.end(), 0);
    }
    for (std::size_t w = 0; w < words_; ++w) {
      for (std::uint64_t word = active[w]; word != 0; word &= word - 1) {
        const std::size_t q = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        const std::uint64_t* before = before_.data() + q * words_;
        for (std::size_t v = 0; v < words_; ++v) {
          next[v] |= before[v];
        }
      }
    }
    const std::uint64_t* takes =
        classPositions_.data() + byteClass_[static_cast<unsigned char>(text[p])] * words_;
    bool begins = false;
    for (std::size_t w = 0; w < words_; ++w) {
      next[w] &= takes[w];
      begins = begins || (next[w] & firstPositions_[w]) != 0;
    }
    active.swap(next);
    if (begins) {
      starts[p] = 1;
    }
  }
}

}  // namespace logwer
