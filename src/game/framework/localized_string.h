#pragma once

#include <cstdint>
#include <string>

#include "engine/text/text_hooks.h"
#include "game/framework/game_controller.h"

namespace lodestone {

/// The game controller's language; English before there is one.
GameController::Language GameLanguage();

/// A localisation term and its translation, looked up again when the term or the language changes.
/// Content writes the term alone, without "~": `ScanMessage: ACT1/MURAL`.
class LocalizedString final : public TextTerm {
 public:
  /// A text that starts with this is a term.
  static constexpr char kTermMark = '~';

  LocalizedString() = default;
  explicit LocalizedString(std::string messageID) : MessageID(std::move(messageID)) {}
  void Read(const Node& node, Reader& reader);

  /// The term of a text that was given as "~TERM", or null.
  static LocalizedString* Of(const TextRenderer& text);

  bool IsEmpty() const { return MessageID.empty(); }
  bool IsUpToDate() const;
  /// For a term that the tables lack, a sentence that says so.
  const std::string& Text() override;
  const std::string& ToString() { return Text(); }
  void CacheLocalString();
  void Clear();

  std::string MessageID;

 private:
  int32_t messageHash = 0;
  std::string localStr;
  bool cached = false;
  GameController::Language langauge = GameController::Language::kEnglish;
};

}  // namespace lodestone
