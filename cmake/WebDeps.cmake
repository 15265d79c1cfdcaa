# The WebAssembly build: tools/web/build-deps builds the libraries from
# Debian's sources into WHISKBOT_WEB_PREFIX; here they get the names the
# desktop build takes from pkg-config and find_package, so the rest of the
# build is the same. HTTP goes through the browser's fetch and MD5 is our own,
# so neither libcurl nor OpenSSL is linked.
if(NOT WHISKBOT_WEB_PREFIX)
  message(FATAL_ERROR "WHISKBOT_WEB_PREFIX: the folder tools/web/build-deps installed into")
endif()
set(p ${WHISKBOT_WEB_PREFIX})
# Standard headers the toolchain's library lacks (tools/web/include).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
function(whiskbot_web_name name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} INTERFACE ${p}/include)
  target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

whiskbot_web_name(PkgConfig::SDL2
  ${p}/lib/libSDL2_image.a ${p}/lib/libSDL2_ttf.a ${p}/lib/libSDL2_mixer.a ${p}/lib/libSDL2.a
  ${p}/lib/libfreetype.a ${p}/lib/libpng16.a ${p}/lib/libz.a)
target_include_directories(PkgConfig::SDL2 INTERFACE ${p}/include/SDL2)
whiskbot_web_name(PkgConfig::BOX2D ${p}/lib/libbox2d.a)
whiskbot_web_name(PkgConfig::QRENCODE ${p}/lib/libqrencode.a)
whiskbot_web_name(PNG::PNG ${p}/lib/libpng16.a ${p}/lib/libz.a)
whiskbot_web_name(SQLite::SQLite3 ${p}/lib/libsqlite3.a)
whiskbot_web_name(CURL::libcurl)
whiskbot_web_name(OpenSSL::Crypto)
whiskbot_web_name(Threads::Threads)
# Header-only: build-deps copies the system's headers into the prefix (the
# system include folder itself must not reach the WebAssembly compiler).
whiskbot_web_name(nlohmann_json::nlohmann_json)
