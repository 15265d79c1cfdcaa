# The NDK build: android/app/jni/CMakeLists.txt adds the libraries from their
# source trees before this project; here their targets get the names the
# desktop build takes from pkg-config and find_package, so the rest of the
# build is the same on both.
function(whiskbot_android_name name)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

whiskbot_android_name(PkgConfig::SDL2 SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
whiskbot_android_name(PkgConfig::BOX2D box2d)
whiskbot_android_name(PkgConfig::QRENCODE qrencode)
whiskbot_android_name(CURL::libcurl libcurl)
whiskbot_android_name(PNG::PNG png_static)
whiskbot_android_name(SQLite::SQLite3 sqlite3)
whiskbot_android_name(OpenSSL::Crypto whiskbot_android_crypto)
find_package(Threads REQUIRED)
