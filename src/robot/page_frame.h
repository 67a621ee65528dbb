// What every page of the robot has around its content: the document's head, the contest's name,
// the links to the form and to the logs received, the link to the page in the other language, and
// the one stylesheet of them all. Pages hold no script.
#pragma once

#include <string>
#include <string_view>

#include "scoring/outputs/finding_text.h"

namespace logwer {

// What a page needs to know of the request it answers.
struct TPageContext {
  TLanguage Language = TLanguage::kPolish;
  std::string ContestName;
  std::string Path;  // of the page, for the link to it in the other language
};

// A page: title and content (HTML, escaped already) in the frame.
std::string FramedPage(const TPageContext& context, std::string_view title,
                       std::string_view content);
// A link within the robot in the page's language: "/logs?lang=en".
std::string LocalLink(const TPageContext& context, std::string_view path);

// The stylesheet every page links to (/style.css).
std::string_view PageStyle();

}  // namespace logwer
