/*
 * Lets content start a scene load with the settings stored on this component, by passing them to
 * the WadLoader; without a loader the call does nothing.
 */
#include "game/framework/qv_load_scene.h"

#include "game/framework/wad_loader.h"

namespace lodestone {

LODESTONE_REGISTER(QVLoadScene);

void QVLoadScene::Describe(Type<QVLoadScene>& type) {
  type.Field("SceneToLoad", &QVLoadScene::SceneToLoad);
  type.Field("LoadMode", &QVLoadScene::LoadMode);
  type.Field("LoadEntsFirst", &QVLoadScene::LoadEntsFirst);
  type.Method("LoadScene", &QVLoadScene::LoadScene);
}

void QVLoadScene::LoadScene() const {
  if (WadLoader::Instance) WadLoader::Instance->LoadScene(SceneToLoad, LoadMode, LoadEntsFirst);
}

}  // namespace lodestone
