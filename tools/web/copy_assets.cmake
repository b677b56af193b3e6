# cmake -DFROM=DIR -DTO=DIR -P copy_assets.cmake: copies the pictures and sounds that the
# native build painted (every .bmp and .wav file of FROM) to TO, when they changed.
file(GLOB assets ${FROM}/*.bmp ${FROM}/*.wav)
if(NOT assets)
  message(FATAL_ERROR "no pictures or sounds in ${FROM}: build the native game first (make build)")
endif()
foreach(asset ${assets})
  file(COPY ${asset} DESTINATION ${TO})
endforeach()
