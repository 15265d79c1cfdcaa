# The game as a page: whiskbot.js, whiskbot.wasm and whiskbot.data (the
# assets and the font, preloaded into the page's file system at /assets and
# /fonts). tools/web/build lays them out with the page in build/web/.
foreach(v WHISKBOT_WEB_ASSETS WHISKBOT_WEB_FONT)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set (tools/web/build sets it)")
  endif()
endforeach()
set_target_properties(whiskbot PROPERTIES SUFFIX ".js")
target_link_options(whiskbot PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
  -sFETCH=1 -lidbfs.js ${WHISKBOT_WEB_DEBUG_FLAGS} -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # SDL reaches these library functions from its own script (a list in a
  # file: their names start with a dollar sign).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  "SHELL:-s EXPORTED_FUNCTIONS=[_main,_app_state,_app_locate,_app_query,_app_busy_ms,_malloc,_free]"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${WHISKBOT_WEB_ASSETS}@/assets"
  "SHELL:--preload-file ${WHISKBOT_WEB_FONT}@/fonts/default.ttf")
set_property(TARGET whiskbot APPEND PROPERTY LINK_DEPENDS ${WHISKBOT_WEB_FONT})
