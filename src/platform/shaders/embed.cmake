# Writes the shader sources of this folder into one C++ file as strings, so the program carries
# them and needs no files beside it to draw. Run by the build: cmake -DOUT=file.cpp
# -DSHADERS="name=path;..." -P embed.cmake
set(text "// Made by the build from src/platform/shaders; edit those files, not this one.\n")
string(APPEND text "#include \"platform/shader_sources.h\"\n\nnamespace crosstap::shaders {\n")
foreach(pair IN LISTS SHADERS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  file(READ "${path}" source)
  if(source MATCHES "\\)glsl\"")
    message(FATAL_ERROR "${path} holds the string's closing mark")
  endif()
  string(APPEND text "\nconst char* const ${name} = R\"glsl(${source})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace crosstap::shaders\n")
file(WRITE "${OUT}" "${text}")
