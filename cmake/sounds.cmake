# The six named sounds as files: each program ships them beside itself.
set(KOMAYUKI_SOUND_NAMES 駒打音 その他 禁止 オオォ 残念 ポーズ)

# komayuki_copy_sounds(TARGET FOLDER): copies the WAVs into FOLDER before
# TARGET builds; a sound missing from assets/sounds is left out (silent).
function(komayuki_copy_sounds target folder)
  set(copies "")
  foreach(name ${KOMAYUKI_SOUND_NAMES})
    set(source ${PROJECT_SOURCE_DIR}/assets/sounds/${name}.wav)
    if(NOT EXISTS ${source})
      continue()
    endif()
    add_custom_command(
      OUTPUT ${folder}/${name}.wav
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${folder}/${name}.wav
      DEPENDS ${source}
      VERBATIM)
    list(APPEND copies ${folder}/${name}.wav)
  endforeach()
  add_custom_target(${target}_sounds DEPENDS ${copies})
  add_dependencies(${target} ${target}_sounds)
endfunction()
