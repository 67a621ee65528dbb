// The keys of logwer.ini, the Windows program's own, and the criteria and folder loaded from them
// and saved into them.
#include "settings/settings_store.h"

#include <system_error>

#include "checking/rules/integer_conversion.h"
#include "settings/ini_file_error.h"
#include "settings/profile_file.h"
#include "settings/settings_location.h"
#include "settings/settings_path.h"
#include "settings/stored_folder.h"
#include "settings/whole_file.h"

namespace logwer {

namespace {

// Section and key names are the Windows program's own, in Windows-1250.
constexpr const char* kCriteriaSection = "Kryteria";
constexpr const char* kSentGroupSection = "Grupa nadawana";
constexpr const char* kReceivedGroupSection = "Grupa odebrana";
constexpr const char* kParametersSection = "Parametry";
constexpr const char* kDateKey = "Data";
constexpr const char* kStartTimeKey = "Pocz\xB9tek";
constexpr const char* kEndTimeKey = "Koniec";
constexpr const char* kFolderKey = "Katalog";

struct TSwitchKey {
  const char* Key;
  bool TCheckCriteria::*Field;
};

// The rule switches of "Kryteria", in the order they are written.
constexpr TSwitchKey kRuleSwitches[] = {
    {"Data", &TCheckCriteria::CheckDate},
    {"Czas", &TCheckCriteria::CheckTime},
    {"Pasmo", &TCheckCriteria::CheckBand},
    {"Raporty", &TCheckCriteria::CheckReports},
    {"Kategoria", &TCheckCriteria::CheckCategory},
    {"Grupa nadawana", &TCheckCriteria::CheckSentGroup},
    {"Grupa odebrana", &TCheckCriteria::CheckReceivedGroup},
};

struct TGroupButton {
  const char* Key;
  TGroupKind Kind;
};

// The three radio buttons of a group, in the order they are read and written.
constexpr TGroupButton kGroupButtons[] = {
    {"Cyfry", TGroupKind::gkDigits},
    {"Litery", TGroupKind::gkLetters},
    {"Cyfry/Litery", TGroupKind::gkDigitsLetters},
};

// Reading never fails: a file that cannot be read gives every key its default.
TProfileFile ReadProfile(const std::string& path) {
  try {
    return TProfileFile(ReadWholeFile(path).value_or(""));
  } catch (const std::system_error&) {
    return TProfileFile();
  }
}

// Any integer the conversion accepts: non-zero is on; a value it refuses counts as missing.
bool ReadBool(const TProfileFile& profile, const char* section, const char* key, bool current) {
  const auto value = ConvertToInteger(profile.ReadString(section, key, ""));
  return value ? *value != 0 : current;
}

void WriteBool(TProfileFile& profile, const char* section, const char* key, bool on) {
  profile.WriteString(section, key, on ? "1" : "0");
}

// The buttons are set one after another: one read on selects its kind (clearing the others),
// one read off clears its kind if it was selected. The last button stored on wins.
TGroupKind ReadGroup(const TProfileFile& profile, const char* section, TGroupKind kind) {
  for (const TGroupButton& button : kGroupButtons) {
    if (ReadBool(profile, section, button.Key, kind == button.Kind)) {
      kind = button.Kind;
    } else if (kind == button.Kind) {
      kind = TGroupKind::gkNone;
    }
  }
  return kind;
}

void WriteGroup(TProfileFile& profile, const char* section, TGroupKind kind) {
  for (const TGroupButton& button : kGroupButtons) {
    WriteBool(profile, section, button.Key, kind == button.Kind);
  }
}

// A text with a line break would split its line and change what the rest of the file means:
// it is stored empty.
std::string StorableText(const std::string& text) {
  return FitsOnOneLine(text) ? text : std::string();
}

}  // namespace

bool SettingsFileExists(const std::string& path) {
  return FileStandsAt(path);
}

void LoadRules(const std::string& path, TCheckCriteria& criteria, const TSettingsEnvironment& env) {
  const TProfileFile profile = ReadProfile(path);
  for (const TSwitchKey& rule : kRuleSwitches) {
    criteria.*rule.Field = ReadBool(profile, kCriteriaSection, rule.Key, criteria.*rule.Field);
  }
  criteria.SentGroupKind = ReadGroup(profile, kSentGroupSection, criteria.SentGroupKind);
  criteria.ReceivedGroupKind =
      ReadGroup(profile, kReceivedGroupSection, criteria.ReceivedGroupKind);

  const std::string dateText = profile.ReadString(
      kParametersSection, kDateKey, FormatShortDate(criteria.ContestDate, env.DateFormat));
  const auto date = ParseShortDate(dateText, env.DateFormat, env.Today.Year);
  const bool pickerHoldsIt = date && *date >= kEarliestPickerDate && *date <= kLatestPickerDate;
  criteria.ContestDate = pickerHoldsIt ? *date : env.Today;

  criteria.StartTime = profile.ReadString(kParametersSection, kStartTimeKey, criteria.StartTime);
  criteria.EndTime = profile.ReadString(kParametersSection, kEndTimeKey, criteria.EndTime);
  for (std::size_t i = 0; i < kBandCount; ++i) {
    const auto band = static_cast<TBand>(i);
    criteria.Bands.Set(
        band, ReadBool(profile, kParametersSection, kBandNames[i], criteria.Bands.Contains(band)));
  }
}

std::string LoadFolder(const std::string& path, const std::string& currentFolder) {
  // A line break stands in no stored value: read back, it tells that the key is missing.
  const std::string text = ReadProfile(path).ReadString(kParametersSection, kFolderKey, "\n");
  return text == "\n" ? currentFolder : FolderFromStoredText(text);
}

void SaveAll(const std::string& path, const TCheckCriteria& criteria, const std::string& folder,
             const TShortDateFormat& dateFormat) {
  // Every line of the old file that Logwer does not own is kept, so a file that cannot be read
  // cannot be replaced either.
  std::optional<std::string> old;
  try {
    old = ReadWholeFile(path);
  } catch (const std::system_error& error) {
    throw EIniFileError(AbsolutePath(path), error.code());
  }

  TProfileFile profile(old.value_or(""));
  for (const TSwitchKey& rule : kRuleSwitches) {
    WriteBool(profile, kCriteriaSection, rule.Key, criteria.*rule.Field);
  }
  WriteGroup(profile, kSentGroupSection, criteria.SentGroupKind);
  WriteGroup(profile, kReceivedGroupSection, criteria.ReceivedGroupKind);
  profile.WriteString(kParametersSection, kDateKey,
                      StorableText(FormatShortDate(criteria.ContestDate, dateFormat)));
  profile.WriteString(kParametersSection, kStartTimeKey, StorableText(criteria.StartTime));
  profile.WriteString(kParametersSection, kEndTimeKey, StorableText(criteria.EndTime));
  for (std::size_t i = 0; i < kBandCount; ++i) {
    WriteBool(profile, kParametersSection, kBandNames[i],
              criteria.Bands.Contains(static_cast<TBand>(i)));
  }
  // The folder must read back as the very same path, or a later run would judge another folder;
  // one that no value can carry is stored empty, so that the user chooses it again.
  const std::optional<std::string> stored = StoredFolderText(folder);
  profile.WriteString(kParametersSection, kFolderKey,
                      (stored ? ValueReadingBackAs(*stored) : std::nullopt).value_or(""));

  try {
    MakeUserSettingsFolder(path, ThisMachine());
    ReplaceWholeFile(path, profile.Bytes());
  } catch (const std::system_error& error) {
    throw EIniFileError(AbsolutePath(path), error.code());
  }
}

}  // namespace logwer
