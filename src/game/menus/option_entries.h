#pragma once

#include <string>
#include <utility>

namespace lodestone {

class VFSBool;
class VFSDirectory;
class VFSEnum;

/// The choice of helmet mode, under any label.
VFSEnum& AddHelmetChoice(VFSDirectory& page, std::string label);
/// The helmet and reticle rows of the main and the in-game menu.
std::pair<VFSEnum*, VFSBool*> AddPlayerOptions(VFSDirectory& page);

}  // namespace lodestone
