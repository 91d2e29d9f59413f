#include "engine/text/text_renderer.h"
#include "game/framework/localized_string.h"

namespace lodestone {

/// Makes the text on its object show the Gear VR variant of its term.
class GEARVR_TEXT_HACK final : public Component {
 public:
  static void Describe(Type<GEARVR_TEXT_HACK>& type) {
    type.Field("text", &GEARVR_TEXT_HACK::text);
  }

 private:
  void Awake() override {
    if (!text) text = GetComponent<TextRenderer>();
    if (LocalizedString* term = LocalizedString::Of(*text)) {
      term->MessageID += "_GEARVR";
      term->CacheLocalString();
    }
  }

  Handle<TextRenderer> text;
};

LODESTONE_REGISTER(GEARVR_TEXT_HACK);

}  // namespace lodestone
