// One pass over a definition's text: its bytes, its nesting, and its copy in ASCII.
#include "scoring/definition/definition_text_check.h"

#include <cstdint>
#include <vector>

#include "scoring/data_files/source_error.h"

namespace logwer {

namespace {

bool IsBareKeyByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

std::string Hex(unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  if (value > 0xFF) {
    text += kDigits[value >> 12 & 15];
    text += kDigits[value >> 8 & 15];
  }
  text += kDigits[value >> 4 & 15];
  text += kDigits[value & 15];
  return text;
}

// One pass over the text that knows just enough TOML to tell texts in quotes and comments from
// keys, and to count how deep each value stands, copying it as it goes into the ASCII text the
// TOML reader is given. Whatever else it meets it steps over: the TOML reader refuses it
// afterwards with its own message.
class TDefinitionScanner {
 public:
  TDefinitionScanner(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  std::string Run() {
    out_.reserve(text_.size() + text_.size() / 4);
    if (text_.starts_with("\xEF\xBB\xBF")) {
      at_ = 3;
    }
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\r') {
        Copy(1);
      } else if (c == '\n') {
        Step(TWhere::kOutside);
        if (frames_.empty()) {
          expect_ = TExpect::kKey;
        }
      } else if (c == '#') {
        SkipComment();
      } else {
        switch (expect_) {
          case TExpect::kKey:
            OnKey(c);
            break;
          case TExpect::kValue:
            OnValue(c);
            break;
          case TExpect::kAfter:
            OnAfterValue(c);
            break;
        }
      }
    }
    return std::move(out_);
  }

 private:
  // What may come next: a key (at a line's start, in an inline table), a value (after '=', in a
  // list), or the end of a value.
  enum class TExpect { kKey, kValue, kAfter };
  // Where a character stands, for how it is copied: outside quotes (as it is), in double quotes
  // (beyond ASCII as an escape), in single quotes made double ones (a backslash and a double
  // quote escaped too), in a comment (beyond ASCII as '?').
  enum class TWhere { kOutside, kBasic, kLiteral, kComment };
  // A list or an inline table that is open, and how deep its values stand.
  struct TFrame {
    bool Inline = false;
    std::size_t Depth = 0;
  };

  [[noreturn]] void Fail(const std::string& message) const {
    throw ESourceError(file_, line_, message);
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  void Copy(std::size_t count) {
    out_.append(text_.substr(at_, count));
    at_ += count;
  }
  bool At(char c) const { return !AtEnd() && text_[at_] == c; }

  void CheckDepth(std::size_t depth) const {
    if (depth > kMaxDefinitionDepth) {
      Fail("a value nested more than " + std::to_string(kMaxDefinitionDepth) +
           " deep (the parts of its table's name and of its key, and the lists and inline tables "
           "around it); a contest definition needs a few");
    }
  }

  // Checks the character at at_ (UTF-8, no control character but tab, CR and LF, nothing beyond
  // ASCII outside quotes and comments), copies it as where says and steps over it.
  void Step(TWhere where) {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    if (lead < 0x80) {
      if ((lead < 0x20 && lead != '\t' && lead != '\r' && lead != '\n') || lead == 0x7F) {
        Fail("a control character (" + Hex(lead) +
             "): a contest definition holds no control characters but tabs and line ends");
      }
      if (where == TWhere::kLiteral && (lead == '\\' || lead == '"')) {
        out_ += '\\';
      }
      Copy(1);
      if (lead == '\n') {
        ++line_;
      }
      return;
    }
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    bool valid = length != 0 && at_ + length <= text_.size();
    std::uint32_t code = valid ? lead & (0x7F >> length) : 0;
    for (std::size_t i = 1; valid && i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text_[at_ + i]);
      valid = i == 1 ? byte >= low && byte <= high : byte >= 0x80 && byte <= 0xBF;
      code = code << 6 | (byte & 0x3F);
    }
    if (!valid) {
      Fail("not UTF-8 text: the byte " + Hex(lead) +
           " cannot stand there; save the definition as UTF-8");
    }
    if (code <= 0x9F) {
      Fail("a control character (U+00" + Hex(code).substr(2) +
           "): a contest definition holds no control characters but tabs and line ends");
    }
    switch (where) {
      case TWhere::kOutside:
        Fail(
            "a character beyond ASCII outside quotes: TOML takes them only in texts in quotes and "
            "in comments");
      case TWhere::kComment:
        out_ += '?';
        break;
      case TWhere::kBasic:
      case TWhere::kLiteral:
        out_ += Escape(code);
        break;
    }
    at_ += length;
  }

  static std::string Escape(std::uint32_t code) {
    std::string escape = code > 0xFFFF ? "\\U" : "\\u";
    for (int shift = code > 0xFFFF ? 28 : 12; shift >= 0; shift -= 4) {
      escape += "0123456789ABCDEF"[code >> shift & 15];
    }
    return escape;
  }

  void SkipComment() {
    while (!AtEnd() && text_[at_] != '\n') {
      Step(TWhere::kComment);
    }
  }

  // A text in quotes, from its opening quote: "...", '...', or either tripled for several lines;
  // one in single quotes is copied in double ones.
  void SkipString() {
    const char quote = text_[at_];
    const bool lines = text_.substr(at_, 3) == std::string(3, quote);
    const TWhere where = quote == '"' ? TWhere::kBasic : TWhere::kLiteral;
    const std::size_t delimiter = lines ? 3 : 1;
    out_.append(delimiter, '"');
    at_ += delimiter;
    while (!AtEnd()) {
      const char c = text_[at_];
      if (c == quote) {
        std::size_t run = 1;
        while (lines && at_ + run < text_.size() && text_[at_ + run] == quote) {
          ++run;
        }
        // Of a run of quotes the last three close a text of several lines, those before them
        // are its own; one closes the other.
        if (!lines || run >= 3) {
          for (std::size_t own = 0; own < run - delimiter; ++own) {
            Step(where);
          }
          out_.append(delimiter, '"');
          at_ += delimiter;
          return;
        }
        for (std::size_t own = 0; own < run; ++own) {
          Step(where);
        }
      } else if (c == '\n' && !lines) {
        return;  // a text in quotes ends with its line; the TOML reader says what is missing
      } else if (c == '\\' && where == TWhere::kBasic) {
        Copy(1);
        // An escape of a character beyond ASCII is none: a '?' keeps it wrong for the reader.
        if (!AtEnd() && static_cast<unsigned char>(text_[at_]) >= 0x80) {
          const std::size_t before = out_.size();
          Step(where);
          out_.resize(before);
          out_ += '?';
        } else if (!AtEnd()) {
          Step(where);
        }
      } else {
        Step(where);
      }
    }
  }

  // A key, its parts separated by dots, each bare or in quotes; stops before what follows it.
  std::size_t KeyParts() {
    std::size_t parts = 0;
    for (;;) {
      while (At(' ') || At('\t')) {
        Copy(1);
      }
      if (At('"') || At('\'')) {
        SkipString();
      } else if (!AtEnd() && IsBareKeyByte(text_[at_])) {
        while (!AtEnd() && IsBareKeyByte(text_[at_])) {
          Copy(1);
        }
      } else {
        return parts;
      }
      CheckDepth(++parts);
      while (At(' ') || At('\t')) {
        Copy(1);
      }
      if (!At('.')) {
        return parts;
      }
      Copy(1);
    }
  }

  void OnKey(char c) {
    if (c == '[' && frames_.empty()) {
      // A table's name: [a.b] or [[a.b]], in force for the keys after it.
      Copy(1);
      if (At('[')) {
        Copy(1);
      }
      table_ = KeyParts();
      expect_ = TExpect::kAfter;
      return;
    }
    if (c == '}' && !frames_.empty() && frames_.back().Inline) {
      Copy(1);
      frames_.pop_back();
      expect_ = TExpect::kAfter;
      return;
    }
    const std::size_t base = frames_.empty() ? table_ : frames_.back().Depth;
    const std::size_t parts = KeyParts();
    if (parts == 0) {
      Step(TWhere::kOutside);  // no key; the TOML reader says so
      return;
    }
    valueDepth_ = base + parts;
    CheckDepth(valueDepth_);
    while (At(' ') || At('\t')) {
      Copy(1);
    }
    if (At('=')) {
      Copy(1);
      expect_ = TExpect::kValue;
    } else {
      expect_ = TExpect::kAfter;
    }
  }

  void Open(bool isInline) {
    Copy(1);
    frames_.push_back({isInline, valueDepth_ + 1});
    CheckDepth(valueDepth_ + 1);
    valueDepth_ += 1;
    expect_ = isInline ? TExpect::kKey : TExpect::kValue;
  }

  void Close(bool isInline) {
    Copy(1);
    if (!frames_.empty() && frames_.back().Inline == isInline) {
      frames_.pop_back();
    }
    expect_ = TExpect::kAfter;
  }

  void OnValue(char c) {
    if (c == '"' || c == '\'') {
      SkipString();
      expect_ = TExpect::kAfter;
    } else if (c == '[' || c == '{') {
      Open(c == '{');
    } else if (c == ']' || c == '}') {
      Close(c == '}');  // an empty list, or one that ends in a comma
    } else {
      // A number, a date or a time, true or false: ASCII without blanks.
      const std::size_t start = at_;
      while (!AtEnd()) {
        const auto byte = static_cast<unsigned char>(text_[at_]);
        if (byte <= ' ' || byte >= 0x7F || byte == ',' || byte == ']' || byte == '}' ||
            byte == '#' || byte == '"' || byte == '\'' || byte == '[' || byte == '{') {
          break;
        }
        Copy(1);
      }
      if (at_ == start) {
        Step(TWhere::kOutside);
      }
      expect_ = TExpect::kAfter;
    }
  }

  void OnAfterValue(char c) {
    if (c == ',') {
      Copy(1);
      if (!frames_.empty()) {
        expect_ = frames_.back().Inline ? TExpect::kKey : TExpect::kValue;
        valueDepth_ = frames_.back().Depth;
      }
    } else if (c == ']' || c == '}') {
      Close(c == '}');
    } else if (c == '"' || c == '\'') {
      SkipString();
    } else {
      Step(TWhere::kOutside);
    }
  }

  std::string_view text_;
  const std::string& file_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  TExpect expect_ = TExpect::kKey;
  std::size_t table_ = 0;  // the parts of the table name in force
  std::size_t valueDepth_ = 0;
  std::vector<TFrame> frames_;
  std::string out_;
};

}  // namespace

std::string CheckedDefinitionText(std::string_view text, const std::string& fileName) {
  return TDefinitionScanner(text, fileName).Run();
}

}  // namespace logwer
