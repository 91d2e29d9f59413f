#pragma once

#include <string>

#include "engine/content/scenes.h"
#include "engine/core/component.h"

namespace lodestone {

/// Lets an authored event ask the streamer for a blocking load.
class QVLoadScene final : public Component {
 public:
  static void Describe(Type<QVLoadScene>& type);

  void LoadScene() const;

  std::string SceneToLoad;
  lodestone::LoadMode LoadMode = lodestone::LoadMode::kSingle;
  bool LoadEntsFirst = false;
};

}  // namespace lodestone
