# Generated art and sound: tools/assetgen draws and synthesises them into
# <build>/assets, then the files under assets/ are laid over the result (an
# artist's file replaces the generated one of the same path) and manifest.txt
# lists the merged tree, because RWops cannot list folders inside a package.

file(GLOB ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
add_executable(assetgen ${ASSETGEN_SOURCES})
target_link_libraries(assetgen PRIVATE PkgConfig::CAIRO PNG::PNG Threads::Threads)
# A build-time tool: optimised and without sanitizers even in checked builds,
# so generation stays within a few seconds.
set_property(TARGET assetgen PROPERTY COMPILE_OPTIONS ${WHISKBOT_WARNINGS} -O2)
set_property(TARGET assetgen PROPERTY LINK_OPTIONS "")

set(WHISKBOT_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(WHISKBOT_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
file(GLOB_RECURSE WHISKBOT_ASSET_OVERRIDES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)

add_custom_command(OUTPUT ${WHISKBOT_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WHISKBOT_ASSET_OUT}
  COMMAND assetgen ${WHISKBOT_ASSET_OUT}
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/assets -DDST=${WHISKBOT_ASSET_OUT}
          -P ${CMAKE_SOURCE_DIR}/cmake/OverlayAssets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${WHISKBOT_ASSET_STAMP}
  DEPENDS assetgen ${WHISKBOT_ASSET_OVERRIDES} ${CMAKE_SOURCE_DIR}/cmake/OverlayAssets.cmake
  COMMENT "Generating art and sound into ${WHISKBOT_ASSET_OUT}"
  VERBATIM)
add_custom_target(assets ALL DEPENDS ${WHISKBOT_ASSET_STAMP})

# Everything that runs reads the assets, so they are built first.
add_dependencies(engine_assets assets)
target_compile_definitions(engine_assets PRIVATE
  WHISKBOT_BUILD_ASSETS="${WHISKBOT_ASSET_OUT}"
  WHISKBOT_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
