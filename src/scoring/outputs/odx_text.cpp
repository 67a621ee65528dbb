// A log's ODX in words: the results keep the contact and its km, the texts are found here.
#include "scoring/outputs/odx_text.h"

#include <algorithm>

#include "checking/text/shown_text.h"

namespace logwer {

std::optional<TOdxText> OdxOf(const TResults& results, const TLogScore& score) {
  const TContestDefinition& definition = results.Definition;
  const std::optional<TLogScore::TOdx>& odx = score.Odx;
  if (!definition.Distance || !odx) {
    return std::nullopt;
  }
  const TContactList& list = results.Logs[odx->Log].Contacts;
  const TContact& contact = list.Contacts[odx->Contact];
  const std::vector<std::size_t>& received = definition.Layout.Received;
  const std::size_t slot = definition.Layout.Sent.size() +
                           static_cast<std::size_t>(std::find(received.begin(), received.end(),
                                                              definition.Distance->Field) -
                                                    received.begin());
  TOdxText text;
  text.Call = ShownUtf8FromCp1250(results.Text(contact.WorkedCall));
  text.Locator = ShownUtf8FromCp1250(results.Text(list.KeysOf(odx->Contact)[slot]));
  text.Km = static_cast<std::uint64_t>(odx->Km);
  text.Line = contact.Line;
  text.Log = odx->Log;
  return text;
}

std::string OdxLine(const TOdxText& odx) {
  return odx.Call + " " + odx.Locator + ", " + std::to_string(odx.Km) + " km";
}

}  // namespace logwer
