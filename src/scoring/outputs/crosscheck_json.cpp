// crosscheck.json's text: its strings escaped, each log's entry written into a buffer sized for it.
#include "scoring/outputs/crosscheck_json.h"

#include <algorithm>
#include <cstring>

#include "checking/text/cp1250.h"
#include "checking/text/utf8_text.h"

namespace logwer {

namespace {

std::string_view RejectionName(TRejection rejection) {
  switch (rejection) {
    case TRejection::kNone:
      break;
    case TRejection::kEmpty:
      return "empty";
    case TRejection::kBinary:
      return "binary";
    case TRejection::kAdif:
      return "adif";
    case TRejection::kNotCabrillo:
      return "not-cabrillo";
    case TRejection::kNoEdiMapping:
      return "edi";
    case TRejection::kNoAdifMapping:
      return "adif";
  }
  return {};
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const std::string utf8 = IsUtf8(text) ? std::string(text) : cp1250::ToUtf8(text);
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

TCrossCheckJson::TCrossCheckJson(const TContestDefinition& definition,
                                 const std::vector<TParsedLog>& logs,
                                 const std::vector<std::string>& fileNames,
                                 const TCrossCheck& check)
    : definition_(definition), logs_(logs), check_(check) {
  for (const std::string& name : fileNames) {
    names_.emplace_back();
    AppendJsonString(names_.back(), name);
    longestName_ = std::max(longestName_, names_.back().size());
  }
  for (int c = 0; c < kContactClassCount; ++c) {
    classes_[static_cast<std::size_t>(c)] = ",\"class\":\"";
    classes_[static_cast<std::size_t>(c)] += ContactClassName(static_cast<TContactClass>(c));
    classes_[static_cast<std::size_t>(c)] += '"';
  }
}

std::string TCrossCheckJson::Start() const {
  std::string out = "{\"contest\":";
  AppendJsonString(out, definition_.Name);
  out += ",\"logs\":[\n";
  return out;
}

// Writes into a buffer made large enough beforehand: crosscheck.json is as long as the logs,
// and made a byte at a time through a string's appends it would take longer than all the rest.
class TCrossCheckJson::TCursor {
 public:
  explicit TCursor(char* at) : at_(at) {}
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Put(char c) { *at_++ = c; }
  void Number(std::uint32_t number) {
    char digits[10];
    int from = sizeof digits;
    do {
      digits[--from] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number != 0);
    Put(std::string_view(digits + from, sizeof digits - static_cast<std::size_t>(from)));
  }
  char* At() const { return at_; }

 private:
  char* at_;
};

std::size_t TCrossCheckJson::LongestReading() const {
  std::size_t longestClass = 0;
  for (const std::string& name : classes_) {
    longestClass = std::max(longestClass, name.size());
  }
  // The class, then ,"matched":{"file":NAME,"line":NUMBER}.
  return longestClass + 19 + longestName_ + 8 + 10 + 1;
}

void TCrossCheckJson::PutReading(TCursor& out, TContactClass contactClass, TContactIndex partner,
                                 std::uint32_t partnerLine, bool afterComma) const {
  out.Put(std::string_view(classes_[static_cast<std::size_t>(contactClass)])
              .substr(afterComma ? 0 : 1));
  if (partner != kNoContact) {
    const std::size_t log = check_.LogOf(partner);
    out.Put(",\"matched\":{\"file\":");
    out.Put(names_[log]);
    out.Put(",\"line\":");
    out.Number(partnerLine);
    out.Put('}');
  }
}

void TCrossCheckJson::AppendLog(std::string& out, std::size_t log, bool first) const {
  const TParsedLog& parsed = logs_[log];
  if (!first) {
    out += ",\n";
  }
  out += "{\"file\":";
  out += names_[log];
  if (parsed.Rejection != TRejection::kNone) {
    out += ",\"rejected\":\"";
    out += RejectionName(parsed.Rejection);
    out += "\",\"contacts\":[]}";
    return;
  }
  out += ",\"call\":";
  AppendJsonString(out, parsed.Call);
  if (parsed.SupersededBy != TParsedLog::kNotSuperseded) {
    out += ",\"superseded-by\":";
    out += names_[parsed.SupersededBy];
    out += ",\"contacts\":[]}";
    return;
  }
  if (const std::int32_t offset = check_.ClockOffsets[log]; offset != 0) {
    out += ",\"clock-offset-minutes\":";
    out += std::to_string(offset);
  }
  out += ",\"contacts\":[";
  const std::vector<TContact>& contacts = parsed.Contacts.Contacts;
  // Room for every contact at its longest, readings aside, which are few.
  const std::size_t start = out.size();
  std::size_t room = contacts.size() * (24 + LongestReading()) + 2;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const TContactIndex contact = check_.IndexOf(log, i);
    if (check_.Marked(contact, TCrossCheck::kContested)) {
      room += 64 + check_.Readings.at(contact).size() * (4 + LongestReading());
    }
    if (check_.Marked(contact, TCrossCheck::kLostToMiscopy)) {
      room += 16;
    }
  }
  out.resize(start + room);
  TCursor cursor(out.data() + start);
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const TContactIndex contact = check_.IndexOf(log, i);
    cursor.Put(i == 0 ? "\n{\"line\":" : ",\n{\"line\":");
    cursor.Number(contacts[i].Line);
    PutReading(cursor, check_.Classes[contact], check_.Partners[contact],
               check_.PartnerLines[contact], true);
    if (check_.Marked(contact, TCrossCheck::kLostToMiscopy)) {
      cursor.Put(",\"counts\":false");
    }
    if (check_.Marked(contact, TCrossCheck::kContested)) {
      cursor.Put(",\"undecidable\":true,\"readings\":[");
      const std::vector<TReading>& readings = check_.Readings.at(contact);
      for (std::size_t r = 0; r < readings.size(); ++r) {
        cursor.Put(r == 0 ? "{" : ",{");
        const TReading& reading = readings[r];
        const std::uint32_t line =
            reading.Partner == kNoContact ? 0 : check_.ContactOf(logs_, reading.Partner).Line;
        PutReading(cursor, reading.Class, reading.Partner, line, false);
        cursor.Put('}');
      }
      cursor.Put(']');
      if (const auto more = check_.ReadingsLeftOut.find(contact);
          more != check_.ReadingsLeftOut.end()) {
        cursor.Put(",\"more-readings\":");
        cursor.Number(more->second);
      }
    }
    cursor.Put('}');
  }
  cursor.Put("]}");
  out.resize(static_cast<std::size_t>(cursor.At() - out.data()));
}

}  // namespace logwer
