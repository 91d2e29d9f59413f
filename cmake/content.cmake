# The build plays the store. Beside the program it lays out
#   boot/       what the installed application holds: the settings and the boot scene
#   generated/  content that tools make; the pack and the tests see it merged with content/
#   storage/    the phone's external storage, with all content packed as the expansion file
set(content_dir ${PROJECT_SOURCE_DIR}/content)
set(generated_dir ${PROJECT_BINARY_DIR}/generated)
set(pack ${PROJECT_BINARY_DIR}/storage/Android/obb/org.lodestone.game/main.1.org.lodestone.game.obb)
file(MAKE_DIRECTORY ${generated_dir})

# Files that stand for generated content: the pack is made after them.
set(generated_stamps "")

pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
file(GLOB sound_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/sounds/*.cpp)
add_executable(make_sounds ${sound_sources})
target_link_libraries(make_sounds PRIVATE PkgConfig::SNDFILE Threads::Threads)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/sounds.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${generated_dir}/sounds
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}/sounds
  COMMAND make_sounds ${generated_dir}/sounds
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/sounds.stamp
  DEPENDS make_sounds
  COMMENT "Synthesising the sounds")
list(APPEND generated_stamps ${PROJECT_BINARY_DIR}/sounds.stamp)

file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${content_dir}/*)
# Rewritten only when the list changes, so that removing a file also repacks.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/content_files.txt CONTENT "${content_files}")

add_custom_command(
  OUTPUT ${pack}
  COMMAND ${CMAKE_COMMAND} -DCONTENT=${content_dir} -DGENERATED=${generated_dir} -DPACK=${pack}
          -DBUILD=${PROJECT_BINARY_DIR} -P ${PROJECT_SOURCE_DIR}/cmake/pack.cmake
  DEPENDS ${content_files} ${generated_stamps} ${PROJECT_BINARY_DIR}/content_files.txt
          ${PROJECT_SOURCE_DIR}/cmake/pack.cmake
  COMMENT "Packing the content")
add_custom_target(lodestone_content DEPENDS ${pack})
