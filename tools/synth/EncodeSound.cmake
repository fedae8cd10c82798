# cmake -DWAV=<rendered.wav> -DOUT=<resources/Sound/name> -DOGGENC=<oggenc> -P EncodeSound.cmake
# Long sounds (over about a second of audio) ship as Ogg Vorbis, short ones as the WAV itself,
# which the mixer plays without decoding. The other form is removed so a stale file never wins.
file(SIZE "${WAV}" bytes)
if(bytes GREATER 100000)
  execute_process(COMMAND "${OGGENC}" -Q -q 4 -o "${OUT}.ogg" "${WAV}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc could not encode ${WAV}")
  endif()
  file(REMOVE "${OUT}.wav")
else()
  file(COPY_FILE "${WAV}" "${OUT}.wav")
  file(REMOVE "${OUT}.ogg")
endif()
