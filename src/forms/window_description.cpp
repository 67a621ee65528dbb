// The look-ups a front end makes in a description: a control by name, and the Tab key's order.
#include "forms/window_description.h"

#include <algorithm>

namespace logwer {

namespace {

bool TakesFocus(TControlKind kind) {
  return kind != TControlKind::ckLabel && kind != TControlKind::ckGroupBox &&
         kind != TControlKind::ckProgressBar;
}

void AppendTabOrder(const TWindowDescription& window, std::string_view parent,
                    std::vector<const TControlDescription*>& order) {
  std::vector<const TControlDescription*> children;
  for (const TControlDescription& control : window.Controls) {
    if (control.Parent == parent && control.TabIndex != kNoTabStop) {
      children.push_back(&control);
    }
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const TControlDescription* a, const TControlDescription* b) {
                     return a->TabIndex < b->TabIndex;
                   });
  for (const TControlDescription* child : children) {
    if (child->Kind == TControlKind::ckGroupBox) {
      AppendTabOrder(window, child->Name, order);
    } else if (TakesFocus(child->Kind)) {
      order.push_back(child);
    }
  }
}

}  // namespace

const TControlDescription* FindControl(const TWindowDescription& window, std::string_view name) {
  for (const TControlDescription& control : window.Controls) {
    if (control.Name == name) {
      return &control;
    }
  }
  return nullptr;
}

std::vector<const TControlDescription*> TabOrder(const TWindowDescription& window) {
  std::vector<const TControlDescription*> order;
  AppendTabOrder(window, "", order);
  return order;
}

std::vector<const TControlDescription*> RadioButtonsOf(const TWindowDescription& window,
                                                       std::string_view groupBox) {
  std::vector<const TControlDescription*> buttons;
  for (const TControlDescription& control : window.Controls) {
    if (control.Parent == groupBox && control.Kind == TControlKind::ckRadioButton) {
      buttons.push_back(&control);
    }
  }
  return buttons;
}

}  // namespace logwer
