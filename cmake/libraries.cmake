find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(ENGINE_PACKAGES REQUIRED IMPORTED_TARGET
  bullet epoxy freetype2 harfbuzz openal physfs sndfile stb tinygltf yaml-cpp)
pkg_check_modules(DESKTOP_PACKAGES REQUIRED IMPORTED_TARGET sdl2)
find_library(RECAST Recast REQUIRED)
find_library(DETOUR Detour REQUIRED)
find_library(DETOUR_CROWD DetourCrowd REQUIRED)

# What every source file is compiled with.
add_library(lodestone_base INTERFACE)
target_include_directories(lodestone_base INTERFACE ${PROJECT_SOURCE_DIR}/src)
# SDL asks for _REENTRANT, and a precompiled header fits only if everything agrees.
target_compile_definitions(lodestone_base INTERFACE
  GLM_FORCE_LEFT_HANDED GLM_FORCE_CTOR_INIT _REENTRANT)
target_link_libraries(lodestone_base INTERFACE fmt::fmt glm::glm Threads::Threads)

add_library(lodestone_engine_libraries INTERFACE)
target_link_libraries(lodestone_engine_libraries INTERFACE
  PkgConfig::ENGINE_PACKAGES ${RECAST} ${DETOUR} ${DETOUR_CROWD})

add_library(lodestone_desktop_libraries INTERFACE)
target_link_libraries(lodestone_desktop_libraries INTERFACE
  PkgConfig::DESKTOP_PACKAGES nlohmann_json::nlohmann_json)

set(LODESTONE_COMMON_HEADERS
  <algorithm> <array> <bitset> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
  <optional> <span> <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h>
  <glm/gtc/quaternion.hpp> <glm/mat4x4.hpp>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
add_library(lodestone_pch OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
target_link_libraries(lodestone_pch PRIVATE lodestone_base)
target_precompile_headers(lodestone_pch PRIVATE ${LODESTONE_COMMON_HEADERS})
