// The robot's words in Polish and English, and its sentences of refusals and results.
#include "robot/robot_texts.h"

namespace logwer {

namespace {

constexpr TRobotWords kPolish = {
    "pl",
    "Przyjmowanie logów",
    "Znak wywoławczy",
    "Adres e-mail",
    "Plik logu (Cabrillo)",
    "Wyślij log",
    "Log jest sprawdzany od razu. Jeśli coś w nim jest nie tak, popraw go i wyślij ponownie: "
    "liczy się ostatnio wysłany.",
    "Logi przyjmujemy do",
    "Termin nadsyłania logów minął",
    "Odebrane logi",
    "Wróć do formularza",
    "English",
    "Log przyjęty",
    "Potwierdzenie nr",
    "Stacja",
    "Zawody",
    "Odebrano",
    "Wiersze QSO",
    "Deklarowany wynik",
    "brak",
    "Kategoria",
    "brak",
    "Rozmiar",
    "bajtów",
    "Uwagi",
    "Brak uwag: log jest w porządku.",
    "Popraw log i wyślij go ponownie, jeśli trzeba: liczy się ostatnio wysłany.",
    "wiersz",
    "Log nie został przyjęty",
    "Nie odebrano jeszcze żadnego logu.",
    "Wysłano razy",
    "Ostatnio odebrano",
    "Strona organizatora",
    "Wyniki",
    "Oblicz wyniki",
    "Otwórz wyniki",
    "Wyników jeszcze nie obliczono.",
    "Wyniki nie zostały obliczone:",
    "Poszukiwane logi",
    "Stacje, które pokazują co najmniej trzy odebrane logi, a które nie przysłały swojego.",
    "Brak poszukiwanych logów.",
    "Pokazują ją logi",
    "Wszystkie wysyłki",
    "Nie było jeszcze żadnej wysyłki.",
    "Nr",
    "Adres",
    "Błąd",
};

constexpr TRobotWords kEnglish = {
    "en",
    "Log upload",
    "Call sign",
    "E-mail address",
    "Log file (Cabrillo)",
    "Send the log",
    "The log is checked at once. Should anything be wrong with it, mend it and send it again: the "
    "last one sent counts.",
    "Logs are accepted until",
    "The deadline for logs has passed:",
    "Logs received",
    "Back to the form",
    "Polski",
    "Log accepted",
    "Receipt no.",
    "Station",
    "Contest",
    "Received",
    "QSO lines",
    "Claimed score",
    "none",
    "Category",
    "none",
    "Size",
    "bytes",
    "Findings",
    "No findings: the log is in order.",
    "Mend the log and send it again if need be: the last one sent counts.",
    "line",
    "The log was not accepted",
    "No log received yet.",
    "Times sent",
    "Last received",
    "Organiser's page",
    "Results",
    "Make the results",
    "Open the results",
    "The results have not been made yet.",
    "The results were not made:",
    "Logs wanted",
    "Stations that at least three logs received show, but that sent none.",
    "No logs wanted.",
    "Logs showing it",
    "Every submission",
    "No submission yet.",
    "No.",
    "Address",
    "Error",
};

}  // namespace

const TRobotWords& WordsOf(TLanguage language) {
  return language == TLanguage::kPolish ? kPolish : kEnglish;
}

std::string RefusalText(const TUploadJudgement& judgement, std::uint64_t maxLogSize,
                        TLanguage language) {
  const bool polish = language == TLanguage::kPolish;
  switch (judgement.Refusal) {
    case TRefusal::kNone:
      break;
    case TRefusal::kBadCall:
      return polish ? "„" + judgement.Call + "” nie jest znakiem wywoławczym."
                    : "\"" + judgement.Call + "\" is not a call sign.";
    case TRefusal::kBadEmail:
      return polish ? "„" + judgement.Email + "” nie jest adresem e-mail."
                    : "\"" + judgement.Email + "\" is not an e-mail address.";
    case TRefusal::kNoFile:
      return polish ? "Nie wybrano pliku logu albo plik jest pusty."
                    : "No log file was chosen, or the file is empty.";
    case TRefusal::kTooLarge:
      return RefusedRequestText(TRefusedRequest::kTooLarge, std::to_string(maxLogSize), language);
    case TRefusal::kNotALog:
      return (polish ? "Plik " : "The file was ") +
             RejectionMessage(judgement.Rejection, language) + ".";
    case TRefusal::kNoCall:
      return polish ? "Log nie podaje znaku stacji (CALLSIGN:)."
                    : "The log names no station (CALLSIGN:).";
    case TRefusal::kOtherCall:
      return polish ? "Log jest stacji " + judgement.LogCall + " (CALLSIGN:), a nie " +
                          judgement.Call + "."
                    : "The log is " + judgement.LogCall + "'s (CALLSIGN:), not " + judgement.Call +
                          "'s.";
  }
  return {};
}

std::string ResultsSummaryText(std::size_t logs, std::size_t rejected, std::uint64_t contacts,
                               std::uint64_t counted, TLanguage language) {
  if (language == TLanguage::kPolish) {
    return "Wyniki zapisane. Logi: " + std::to_string(logs) +
           ", odrzucone: " + std::to_string(rejected) + ", łączności: " + std::to_string(contacts) +
           ", zaliczone: " + std::to_string(counted) + ".";
  }
  return "The results are written. Logs: " + std::to_string(logs) +
         ", rejected: " + std::to_string(rejected) + ", contacts: " + std::to_string(contacts) +
         ", counted: " + std::to_string(counted) + ".";
}

int StatusOf(TRefusedRequest refused) {
  switch (refused) {
    case TRefusedRequest::kClosed:
    case TRefusedRequest::kForm:
      return 403;
    case TRefusedRequest::kTooManyUploads:
    case TRefusedRequest::kTooManyLogins:
      return 429;
    case TRefusedRequest::kBusy:
      return 503;
    case TRefusedRequest::kTooSlow:
      return 408;
    case TRefusedRequest::kTooLarge:
      return 413;
    case TRefusedRequest::kNotFound:
    case TRefusedRequest::kAdminOff:
      return 404;
    case TRefusedRequest::kBadRequest:
      return 400;
    case TRefusedRequest::kNeedPassword:
      return 401;
    case TRefusedRequest::kServerError:
      break;
  }
  return 500;
}

std::string RefusedRequestText(TRefusedRequest refused, const std::string& detail,
                               TLanguage language) {
  const bool polish = language == TLanguage::kPolish;
  switch (refused) {
    case TRefusedRequest::kClosed:
      return polish ? "Termin nadsyłania logów minął " + detail + ". Logi nie są już przyjmowane."
                    : "The deadline for logs, " + detail +
                          ", has passed: logs are no longer "
                          "accepted.";
    case TRefusedRequest::kForm:
      return polish ? "Formularz wygasł albo nie pochodzi z tej strony. Otwórz go ponownie i "
                      "wyślij log jeszcze raz."
                    : "The form has expired or does not come from this site. Open it again and "
                      "send the log once more.";
    case TRefusedRequest::kTooManyUploads:
      return polish ? "Za dużo wysyłek z tego adresu: najwyżej " + detail +
                          " na minutę. Spróbuj ponownie za chwilę."
                    : "Too many uploads from this address: at most " + detail +
                          " a minute. Try again in a moment.";
    case TRefusedRequest::kTooManyLogins:
      return polish ? "Za dużo nieudanych prób logowania z tego adresu. Spróbuj ponownie za "
                      "minutę."
                    : "Too many failed logins from this address. Try again in a minute.";
    case TRefusedRequest::kBusy:
      return polish ? "Serwer jest teraz zajęty. Spróbuj ponownie za chwilę."
                    : "The server is busy. Try again in a moment.";
    case TRefusedRequest::kTooSlow:
      return polish ? "Przesyłanie trwało za długo (dłużej niż " + detail + " s). Spróbuj ponownie."
                    : "The request took too long (over " + detail + " s). Try again.";
    case TRefusedRequest::kTooLarge:
      return polish ? "Plik jest za duży: przyjmujemy najwyżej " + detail + " bajtów."
                    : "The file is too large: at most " + detail + " bytes are accepted.";
    case TRefusedRequest::kNotFound:
      return polish ? "Nie ma takiej strony." : "No such page.";
    case TRefusedRequest::kBadRequest:
      return polish ? "Nieprawidłowe żądanie." : "Bad request.";
    case TRefusedRequest::kNeedPassword:
      return polish ? "Strona organizatora wymaga hasła."
                    : "The organiser's page needs the "
                      "password.";
    case TRefusedRequest::kAdminOff:
      return polish ? "Strona organizatora jest wyłączona: robot nie dostał pliku hasła "
                      "(--admin-password-file)."
                    : "The organiser's page is off: the robot was given no password file "
                      "(--admin-password-file).";
    case TRefusedRequest::kServerError:
      return polish ? "Błąd serwera: " + detail + ". Spróbuj ponownie za chwilę."
                    : "Server error: " + detail + ". Try again in a moment.";
  }
  return {};
}

}  // namespace logwer
